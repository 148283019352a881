/*
 * Carries a project's print settings from setup through the print dialog to storage. Initialize
 * derives the printer, merge list and merge mode from the project's document; RunPrintDialog lets
 * a modal dialog change the settings in place and puts the old ones back on cancel or failure.
 * Write and Read mirror each other field by field, and Read replaces out-of-range values with
 * defaults. Assign copies settings but leaves each object its own pointers.
 */
#include "printing/RPrintPrefs.h"

#include "app/RCorvaneDocument.h"
#include "framework/core/ReportException.h"
#include "framework/merge/RMergeData.h"
#include "framework/printing/RPrintManager.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/dialogs/MessageBox.h"
#include "printing/RGenericPrintDialog.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

// Both bounds are allowed. A value outside them is replaced, not clamped: 500 copies, over the
// limit of 200, become 1.
void KeepInRange(std::int32_t& value, std::int32_t first, std::int32_t last, std::int32_t fallback)
{
    if (value < first || value > last)
        value = fallback;
}

// The merge-list block rides only in chunks new enough to hold it, so that
// what is written always reads back.
bool CarriesMergeBlock(const RArchive& archive)
{
    const auto* storage = dynamic_cast<const RChunkStorage*>(&archive);
    return storage != nullptr &&
           storage->GetCurrentChunkCurrentDataVersion() >= RPrintPrefs::kMergeBlockVersion;
}

} // namespace

RPrintPrefs::RPrintPrefs()
{
    Initialize(nullptr);
}

void RPrintPrefs::Initialize(RProject* project)
{
    m_nPosterPages = 1;
    m_nSide = 0;
    m_nReserved1 = 0;
    m_nCopies = 1;
    m_pProject = project;
    RCorvaneDocument* document = project != nullptr ? project->GetDocument() : nullptr;
    m_pPrinter =
        document != nullptr ? document->GetPrinterA() : RPrintManager::GetPrintManager().GetDefaultPrinter();
    m_nPanelIndex = 0;
    if (project == nullptr)
        return;
    if (document != nullptr)
        m_pMergeData = document->GetMergeData(false);
    // Set before the list is tested, so a project without a merge list ends with mode 0 and not
    // with an earlier mode.
    m_nMergeMode = 0;
    if (m_pMergeData == nullptr)
        return;
    for (int i = 0; i < project->GetPanelCount(); ++i)
    {
        // The first panel with merge fields settles the mode; without one it stays 0 even when a
        // list exists.
        if (project->GetPanel(i)->HasMergeFields())
        {
            m_nMergeMode = m_pMergeData->GetListKind() == 1 ? 1 : 2;
            return;
        }
    }
}

bool RPrintPrefs::RunPrintDialog()
{
    if (m_pProject != nullptr)
    {
        if (RPanel* panel = m_pProject->GetPanel(m_nPanelIndex))
            panel->SetItemCount(1);
    }
    // The dialog writes its choices in as the user makes them; only OK keeps them.
    RPrintPrefs opening;
    // Assign leaves the snapshot its own pointers and, on the way back, leaves this object's, so
    // undoing the settings does not lose m_pDialog, which is still to be deleted.
    opening.Assign(*this);
    m_pDialog = CreatePrintDialog();
    if (m_pDialog == nullptr)
        return false;
    YException failure = kNoError;
    bool print = false;
    try
    {
        if (m_pDialog->DoModal() == IDOK)
        {
            m_pDialog->ApplyToPrintPrefs(*this);
            print = true;
        }
        else
        {
            // Restoring comes first: done after KeepSettingsOnCancel, it would overwrite whatever
            // settings that call puts into this object.
            Assign(opening);
            m_pDialog->KeepSettingsOnCancel(*this);
        }
    }
    catch (YException code)
    {
        failure = code;
    }
    catch (...)
    {
        failure = kUnknownError;
    }
    if (failure != kNoError)
    {
        m_pDialog->EndDialog(IDCANCEL);
        Assign(opening);
    }
    delete m_pDialog;
    m_pDialog = nullptr;
    if (failure != kNoError)
    {
        RPrintManager::GetPrintManager().GetStatus()->EndStatus();
        ReportException(failure);
        return false;
    }
    return print;
}

RGenericPrintDialog* RPrintPrefs::CreatePrintDialog()
{
    m_pDialog = nullptr;
    return nullptr;
}

void RPrintPrefs::OnLayoutPanels(RPrinter*, int)
{
}

void RPrintPrefs::Write(RArchive& archive) const
{
    // The order is the stored format: eleven integers and six bytes, 50 bytes together. A field
    // moved here must move in Read too, and files already stored would then be misread.
    for (std::int32_t value :
         {m_nPosterPages, m_nSide, m_nReserved1, m_nCopies, m_nPanelIndex, m_nPosterSize, m_nReserved2,
          m_nPostCardLayout, m_eFeedPosition, m_nBannerChoice, m_nMergeMode})
        archive << value;
    for (std::uint8_t value :
         {m_bCutMarks, m_bMirror, m_bFeedOption, m_bVerticalBanner, m_bColoringBook, m_bBannerFlag})
        archive << value;
    if (!CarriesMergeBlock(archive))
        return;
    archive << static_cast<std::uint8_t>(m_pMergeData != nullptr ? 1 : 0);
    if (m_pMergeData == nullptr)
        return;
    archive << m_pMergeData->GetFileName();
    archive << static_cast<std::uint32_t>(m_pMergeData->GetMergeListCount());
    for (auto it = m_pMergeData->GetMergeListStart(); it != m_pMergeData->GetMergeListEnd(); ++it)
        archive << static_cast<std::uint8_t>((*it)->IsSelected() ? 1 : 0);
}

void RPrintPrefs::Read(RArchive& archive)
{
    for (std::int32_t* value :
         {&m_nPosterPages, &m_nSide, &m_nReserved1, &m_nCopies, &m_nPanelIndex, &m_nPosterSize, &m_nReserved2,
          &m_nPostCardLayout, &m_eFeedPosition, &m_nBannerChoice, &m_nMergeMode})
        archive >> *value;
    for (std::uint8_t* value :
         {&m_bCutMarks, &m_bMirror, &m_bFeedOption, &m_bVerticalBanner, &m_bColoringBook, &m_bBannerFlag})
        archive >> *value;
    // The numbers come from a file: the feed position indexes tables of 28, the
    // poster pages drive the tile loop; a value out of range gets the default.
    const int tiles = static_cast<int>(std::lround(std::sqrt(std::max(0.0, double(m_nPosterPages)))));
    // Only square counts from 1 to 100 pass: 9 gives a side of 3 and stays; 10 also rounds to 3,
    // but 3 x 3 is not 10, so it becomes 1; 121 gives 11, over the limit of 10.
    if (tiles < 1 || tiles > kLastPosterSize + 1 || tiles * tiles != m_nPosterPages)
        m_nPosterPages = 1;
    KeepInRange(m_nSide, 0, 1, 0);
    KeepInRange(m_nCopies, 1, kMaxCopies, 1);
    KeepInRange(m_nPanelIndex, 0, std::numeric_limits<std::uint16_t>::max(), 0);
    KeepInRange(m_nPosterSize, 0, kLastPosterSize, 0);
    KeepInRange(m_nPostCardLayout, 0, 2, 0);
    KeepInRange(m_eFeedPosition, 0, kLastFeedPosition, kDefaultFeedPosition);
    KeepInRange(m_nBannerChoice, 0, 1, 0);
    KeepInRange(m_nMergeMode, 0, 2, 0);
    for (auto [flag, fallback] : {std::pair{&m_bCutMarks, 0},
                                  {&m_bMirror, 0},
                                  {&m_bFeedOption, 1},
                                  {&m_bVerticalBanner, 0},
                                  {&m_bColoringBook, 0},
                                  {&m_bBannerFlag, 0}})
    {
        if (*flag > 1)
            *flag = static_cast<std::uint8_t>(fallback);
    }
    if (!CarriesMergeBlock(archive))
        return;
    std::uint8_t hasMergeList = 0;
    archive >> hasMergeList;
    if (hasMergeList != 1)
        return;
    RMBCString name;
    archive >> name;
    std::uint32_t count = 0;
    archive >> count;
    // One byte per entry: a count past the bytes left is damage, not a list.
    if (count > archive.GetBytesLeft())
        ThrowException(kDataFormatInvalid);
    if (m_pMergeData != nullptr && !name.IsEmpty())
        (void)m_pMergeData->OpenFile(name, 0);
    // Entries past the stored count stay unselected: with 3 stored bytes and a list of 5, the last
    // two end up off.
    if (m_pMergeData != nullptr)
        m_pMergeData->DeselectAllEntries();
    auto entry = m_pMergeData != nullptr ? m_pMergeData->GetMergeListStart() : RMergeData::YEntryIterator();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint8_t selected = 0;
        archive >> selected;
        // The byte is read before this test, so the archive ends up past the block even when there
        // is no list or it is shorter than the stored one. The null test has to come first, since
        // entry is then an empty iterator.
        if (m_pMergeData == nullptr || entry == m_pMergeData->GetMergeListEnd())
            continue;
        (*entry)->SetSelected(selected != 0);
        ++entry;
    }
}

void RPrintPrefs::Assign(const RPrintPrefs& other)
{
    // The whole-object copy below takes every RPrintPrefs field, so a new setting is carried along
    // without a change here; a new pointer that belongs to one object must be saved and put back
    // like these four.
    RProject* project = m_pProject;
    RGenericPrintDialog* dialog = m_pDialog;
    RPrinter* printer = m_pPrinter;
    RMergeData* mergeData = m_pMergeData;
    *this = other;
    m_pProject = project;
    m_pDialog = dialog;
    m_pPrinter = printer;
    m_pMergeData = mergeData;
}
