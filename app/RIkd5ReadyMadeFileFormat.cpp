/*
 * Saves and opens projects that carry ready-made info. Saving fills m_Info from the dialog, then
 * SaveWithInfo writes the file, during which WriteData puts the info ahead of the project data,
 * and finally adds a line to the index.
 */
#include "app/RIkd5ReadyMadeFileFormat.h"

#include "app/CSaveAsReadyMadeDialog.h"
#include "app/RCorvaneDocument.h"
#include "framework/application/RCursor.h"
#include "framework/core/StringSource.h"
#include "framework/storage/RChunkStorage.h"

namespace
{

RFileType ReadyMadeType()
{
    return RFileType(LoadFrameworkString(RIkd5ReadyMadeFileFormat::kDescriptionStringId),
                     {LoadFrameworkString(RIkd5ReadyMadeFileFormat::kExtensionsStringId)});
}

} // namespace

RIkd5ReadyMadeFileFormat::RIkd5ReadyMadeFileFormat(RStandaloneDocument* document)
    : RIkd5FileFormat(document, ReadyMadeType())
{
}

void RIkd5ReadyMadeFileFormat::GetLoadFileTypes(RFileTypeCollection& collection) const
{
    collection.Merge(GetFileType());
}

bool RIkd5ReadyMadeFileFormat::CheckFile(const RMBCString& path) const
{
    return IsReadyMadeFile(path);
}

void RIkd5ReadyMadeFileFormat::Read(RStandaloneDocument& document, const RMBCString& path)
{
    {
        // The info is read into a temporary and dropped; if that throws, the document is still
        // untouched. The block closes the storage before the base class opens the path.
        RChunkStorage storage(path, 0);
        RReadyMadeInfo().Read(storage);
    }
    m_ReadMode = 0;
    // Calling the native Read directly bypasses RIkd5FileFormat::Read, so the file does not enter
    // the recent-file list.
    RNativeFileFormat::Read(document, path);
}

void RIkd5ReadyMadeFileFormat::WriteData(const RStandaloneDocument& document, RChunkStorage& storage,
                                         EWriteReason reason)
{
    m_Info.Write(storage);
    RIkd5FileFormat::WriteData(document, storage, reason);
}

void RIkd5ReadyMadeFileFormat::SaveWithInfo(const RMBCString& path)
{
    // Refused before anything is written: an index named like the file.
    const RMBCString indexPath = GetReadyMadeIndexPath(path);
    if (m_pDocument == nullptr)
        ThrowException(kObjectNotCreated);
    // The qualified call avoids this class's own Write and its dialog. The index line follows, so
    // a save that throws adds no entry.
    RIkd5FileFormat::Write(*m_pDocument, path, kWriteReadyMade);
    m_Info.WriteIndexLine(indexPath);
}

void RIkd5ReadyMadeFileFormat::Write(const RStandaloneDocument&, const RMBCString& path)
{
    RWaitCursor wait;
    CSaveAsReadyMadeDialog dialog(dynamic_cast<RCorvaneDocument*>(m_pDocument));
    if (dialog.DoModal() != IDOK)
        return;
    m_Info = dialog.GetReadyMadeInfo();
    SaveWithInfo(path);
}

void RIkd5ReadyMadeFileFormat::SaveReadyMade(const RMBCString& path)
{
    CSaveAsReadyMadeDialog dialog(dynamic_cast<RCorvaneDocument*>(m_pDocument));
    m_Info = dialog.GetReadyMadeInfo();
    // The dialog appears just when the info has no category. If it is cancelled, the info taken
    // above stays and the file is still saved.
    if (m_Info.m_CategoryId == RReadyMadeInfo::kNoCategory && dialog.DoModal() == IDOK)
        m_Info = dialog.GetReadyMadeInfo();
    SaveWithInfo(path);
}
