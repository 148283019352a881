/*
 * Connects project files to the framework's open, save and preview steps. CheckFile and
 * GetThumbnail look up chunks by tag and turn failures into false or null, while the reading
 * methods let exceptions through. Read and LoadFromStorage both set m_ReadMode before calling the
 * base class, and ReadData hands it to the document.
 */
#include "app/RIkd5FileFormat.h"

#include "app/RCorvaneDocument.h"
#include "collections/RReadyMadeInfo.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/StringSource.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RBuffer.h"
#include "framework/storage/RChunkStorage.h"
#include "projects/RProject.h"

namespace
{

// Evaluated while the format is constructed, so a project loaded later does not change the type. A
// null document fails the cast and gets the general type with no extensions.
RFileType SaveTypeOf(RStandaloneDocument* document)
{
    auto* project = dynamic_cast<RCorvaneDocument*>(document);
    if (project != nullptr && project->GetProject() != nullptr)
    {
        const RProjInfo& record = project->GetProject()->GetProjInfo();
        return RFileType(record.m_FirstName, {record.m_FileExtension});
    }
    return RFileType(LoadFrameworkString(RIkd5FileFormat::kAllProjectsStringId), {});
}

bool HoldsChunk(const RMBCString& path, YChunkTag tag)
{
    // Opening the storage can throw; CheckFile and IsReadyMadeFile catch that and answer false.
    RChunkStorage storage(path, 0);
    RChunkStorage::RChunkSearcher search = storage.Start(tag, 0);
    return !search.End();
}

} // namespace

RIkd5FileFormat::RIkd5FileFormat(RStandaloneDocument* document)
    : RIkd5FileFormat(document, SaveTypeOf(document))
{
}

RIkd5FileFormat::RIkd5FileFormat(RStandaloneDocument* document, const RFileType& type)
    : RNativeFileFormat(type), m_pDocument(document)
{
}

void RIkd5FileFormat::GetLoadFileTypes(RFileTypeCollection& collection) const
{
    collection.Merge(RFileType(LoadFrameworkString(kAllProjectsStringId),
                               RFileType::SplitExtensions(LoadFrameworkString(kAllProjectsFilterStringId))));
    RProject::AddFileTypes(collection);
}

bool RIkd5FileFormat::CheckFile(const RMBCString& path) const
{
    if (!RNativeFileFormat::CheckFile(path))
        return false;
    try
    {
        // Both tags can occur in one file, since the ready-made format writes its info ahead of
        // the project data. Without the second test both formats would accept it.
        return HoldsChunk(path, RCorvaneDocument::kProjectTag) && !IsReadyMadeFile(path);
    }
    catch (...)
    {
        return false;
    }
}

void RIkd5FileFormat::Read(RStandaloneDocument& document, const RMBCString& path)
{
    // Reset because an earlier LoadFromStorage on this object may have left another mode behind. A
    // failed read throws past the recent-file step, so that file is not listed.
    m_ReadMode = 0;
    RNativeFileFormat::Read(document, path);
    if (auto* application =
            dynamic_cast<RStandaloneApplication*>(RApplication::m_gsApplicationGlobals.m_pApplication))
        application->AddToRecentFileList(path);
}

void RIkd5FileFormat::LoadFromStorage(RStandaloneDocument& document, RChunkStorage& storage,
                                      std::uint32_t readMode)
{
    // ReadData has no parameter for the mode, so it must be in the member before the base Read
    // starts.
    m_ReadMode = readMode;
    RNativeFileFormat::Read(document, storage, kReadFile);
}

void RIkd5FileFormat::ReadData(RStandaloneDocument& document, RChunkStorage& storage, EReadReason reason)
{
    // A document of another type is refused before anything is taken from the storage.
    auto* project = dynamic_cast<RCorvaneDocument*>(&document);
    if (project == nullptr)
        ThrowException(kUnknownFormat);
    project->ReadContents(storage, reason, m_ReadMode);
}

std::unique_ptr<RBitmapImage> RIkd5FileFormat::GetThumbnail(const RMBCString& path) const
{
    try
    {
        RChunkStorage storage(path, 0);
        return GetThumbnail(storage);
    }
    catch (...)
    {
        return nullptr;
    }
}

std::unique_ptr<RBitmapImage> RIkd5FileFormat::GetThumbnail(RChunkStorage& storage) const
{
    try
    {
        // Start selects the chunk that the extraction below then reads, so the search must come
        // first. A damaged picture ends in the catch and gives null, like a file without a
        // thumbnail.
        RChunkStorage::RChunkSearcher search = storage.Start(RCorvaneDocument::kThumbnailTag, 0);
        if (search.End())
            return nullptr;
        RBuffer buffer;
        storage >> buffer;
        return RImageLibrary().ImportImage(buffer, RImageLibrary::kImportClipPath);
    }
    catch (...)
    {
        return nullptr;
    }
}

bool IsReadyMadeFile(const RMBCString& path)
{
    try
    {
        return HoldsChunk(path, RReadyMadeInfo::kReadyMadeTag);
    }
    catch (...)
    {
        return false;
    }
}
