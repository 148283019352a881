// The native project file: what the document writes into the storage the
// file format hands it, and how it reads it back.
#include "app/RCorvaneDocument.h"

#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/graphics/RFontList.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "framework/storage/RBuffer.h"
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "projects/RProject.h"

#include <memory>
#include <mutex>

namespace
{

// Reads are serialised around the process's font substitution list, so the
// list a read looks at is the one it filled.
std::mutex& ReadLock()
{
    // A local static is constructed on first use, and the language makes that safe between
    // threads. The mutex is not recursive: code running under it must not start another
    // ReadContents on the same thread.
    static std::mutex lock;
    return lock;
}

// Puts the document's printer back unless the read got through.
class RPrinterRestorer
{
public:
    // Remembers the pointer, not a copy of the printer. It may be null, and then null is what the
    // document gets back.
    explicit RPrinterRestorer(RCorvaneDocument& document)
        : m_Document(document), m_pPrinter(document.GetPrinterA())
    {
    }
    ~RPrinterRestorer()
    {
        if (!m_fReleased)
            m_Document.SetPrinterA(m_pPrinter);
    }
    // A copy would set the printer a second time when it was destroyed.
    RPrinterRestorer(const RPrinterRestorer&) = delete;
    RPrinterRestorer& operator=(const RPrinterRestorer&) = delete;

    RPrinter* GetRemembered() const { return m_pPrinter; }
    void Release() { m_fReleased = true; }

private:
    RCorvaneDocument& m_Document;
    RPrinter* m_pPrinter;
    bool m_fReleased = false;
};

} // namespace

void RCorvaneDocument::WriteThumbnail(RChunkStorage& storage, EWriteReason reason) const
{
    if (reason == kWriteNoThumbnail || !m_pProject)
        return;
    // The pointer returned is owned here. No image means no TMBN chunk, and the save goes on.
    std::unique_ptr<RBitmapImage> image(m_pProject->CreateThumbnail(reason == kWriteReadyMade));
    if (image)
        WriteThumbnailImage(storage, *image);
}

void RCorvaneDocument::WriteThumbnailImage(RChunkStorage& storage, const RBitmapImage& image)
{
    RBuffer buffer;
    // An empty preview is worse than none: readers take a missing TMBN as "no preview".
    if (!RImageLibrary().ExportImage(image, buffer, RImageLibrary::kImageFormatPngBuffer) ||
        buffer.GetBufferSize() == 0)
        return;
    // The chunk is opened only after the export has succeeded, so a failure leaves nothing
    // half-written. Selecting the parent afterwards lets Write place IKD5 beside TMBN rather than
    // inside it.
    storage.AddChunk(kThumbnailTag);
    storage << buffer;
    storage.SelectParentChunk();
}

void RCorvaneDocument::WriteMergeDataKind(RChunkStorage& storage) const
{
    // Two bytes, low byte first: kind 2 is written as 02 00. Higher bits are dropped.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(m_MergeDataKind & 0xFF),
                                   static_cast<std::uint8_t>((m_MergeDataKind >> 8) & 0xFF)};
    storage.Write(2, bytes);
}

void RCorvaneDocument::ReadMergeDataKind(RChunkStorage& storage)
{
    std::uint8_t bytes[2] = {};
    storage.Read(2, bytes);
    // The shift binds tighter than the OR, so 02 00 gives 2. Kinds other than 1 and 2 keep their
    // number but make no list.
    m_MergeDataKind = static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8);
    if (m_MergeDataKind == 1)
        SetMergeData(std::make_unique<RAddressMergeData>());
    else if (m_MergeDataKind == 2)
        SetMergeData(std::make_unique<RCustomMergeData>());
}

// The order inside IKD5 is the format: params, printer, merge kind, components, project.
// ReadContents takes them in the same order, so a change here needs its match there.
void RCorvaneDocument::Write(RChunkStorage& storage, EWriteReason reason) const
{
    if (!m_pProject)
        ThrowException(kObjectNotCreated);
    WriteThumbnail(storage, reason);
    storage.AddChunk(kProjectTag);
    // Asked of the project itself rather than taken from m_Params, which holds what CreateProject
    // was given.
    RProjectParams params;
    m_pProject->GetProjectParams(params);
    params.Write(storage);

    RPrinter* printer = GetPrinterA() ? GetPrinterA() : RPrintManager::GetPrintManager().GetDefaultPrinter();
    // The printer is written with the project's paper and orientation preferred, then put back. It
    // may be the shared default printer, so the catch restores it on failure too.
    RPaperPreferenceSaver saver = RPaperPreferenceSaver::Prefer(
        *printer, static_cast<RPrinter::EPaperSize>(m_pProject->GetPaperSize()),
        m_pProject->GetOrientation() != 0 ? RPrinter::kLandscape : RPrinter::kPortrait);
    try
    {
        printer->Write(storage);
    }
    catch (...)
    {
        saver.Restore();
        throw;
    }
    saver.Restore();

    WriteMergeDataKind(storage);
    RStandaloneDocument::Write(storage, reason);
    m_pProject->Write(storage);
    storage.SelectParentChunk();
}

void RCorvaneDocument::Read(RChunkStorage& storage, EReadReason reason)
{
    ReadContents(storage, reason, 0);
}

void RCorvaneDocument::ReadContents(RChunkStorage& storage, EReadReason reason, std::uint32_t readMode)
{
    // This test stands before the try block, so a storage without IKD5 throws while the document
    // is still untouched.
    RChunkStorage::RChunkSearcher search = storage.Start(kProjectTag, 0);
    if (search.End())
        ThrowException(kRequiredDataMissing);

    RPrinterRestorer restorer(*this);
    const std::uint32_t mergeKind = m_MergeDataKind;
    // Outlives the catch below: the document points at it until restored.
    RPrinter stored;
    try
    {
        RProjectParams params;
        params.Read(storage);
        // Nothing from outside reaches a project before it is checked.
        if (!params.IsValid())
            ThrowException(kDataFormatInvalid);

        stored.Read(storage);
        stored.MakeTemplate(RPrinter::kTemplateFromFile);
        // Must come before CreateProject, which lays the project out for the document's current
        // printer.
        SetPrinterA(&stored);

        // Only a non-zero read mode, such as 2 for a ready-made, has the printer asked about the
        // paper.
        CreateProject(params, true, readMode != 0);
        ReadMergeDataKind(storage);

        const std::lock_guard lock(ReadLock());
        // Emptied under the lock, so entries left by earlier reads cannot set off the message
        // below.
        RFontList::ClearFontSubstitutionList();
        m_pProject->PreRead(storage, reason, static_cast<int>(readMode));
        RStandaloneDocument::Read(storage, reason);
        m_pProject->Read(storage, reason, static_cast<int>(readMode));

        // The stored printer is a local object, so the document returns to its remembered one
        // before the choice is made. The user may be asked only on an ordinary open that is not
        // quiet. Release follows, or the destructor would undo the choice.
        SetPrinterA(restorer.GetRemembered());
        ResolveStoredPrinter(&stored, readMode == 0 && reason != kReadQuiet);
        restorer.Release();
        FollowPrinterInPrintPrefs();

        if (reason != kReadQuiet && readMode == 0 && !RFontList::GetFontSubstitutionList().empty())
            RAlert::InformUser(kFontsSubstitutedStringId);
        RFontList::ClearFontSubstitutionList();
        storage.SelectParentChunk();
    }
    catch (...)
    {
        // A read fails whole: no half-built project stays behind.
        m_pProject.reset();
        m_Params.reset();
        SetMergeData(nullptr);
        m_MergeDataKind = mergeKind;
        // The project is already gone here, so this clears what the base document had read so far.
        FreeDocumentContents();
        throw;
    }
}
