/*
 * Searches the ready-made collections, shows the results in a grid and opens the chosen one, or
 * its whole kit, as documents. Fill opens the collections when needed, runs Search and selects the
 * first result, or closes everything and sends the picker to an earlier page. Each new selection
 * passes through OnSelectionChange, which draws the preview and lets ShowKit gather the kit
 * members that OnPageOK later relies on. The grid, the preview and m_pKitResults refer to arrays
 * owned by the two searchers, so they must be detached before the searchers are destroyed.
 */
#include "projects/picker/pages/RCustomizeDlg.h"

#include "app/RCorvaneDocument.h"
#include "app/RIkd5FileFormat.h"
#include "framework/application/RCursor.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/components/interfaces/RContentFitInterface.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "projects/RProjectPickerDlg.h"
#include "projects/picker/RPickerRules.h"

#include <algorithm>

namespace
{
const char kKitFontFace[] = "Fallowmere 2";
// CreatePointFont counts in tenths of a point, so 110 gives 11 points.
constexpr int kKitFontTenthsOfPoints = 110;

RMBCString String(UINT id)
{
    return RResourceManager::GetResourceManager().GetResourceString(id);
}

// Kinds whose kit is looked up. Craft belongs here although Fill shows it no title or check box,
// because OnPageOK needs its member list to open the kit whole.
bool IsKitKind(int kind)
{
    return kind == picker::kGreetingCard || kind == picker::kBirthdayKit || kind == picker::kStationary ||
           kind == picker::kCraft;
}

// Envelopes, stationery and trading cards fit their texts to the frames
// again once on their paper.
bool RefitsContent(int kind)
{
    return kind == picker::kStationary || kind == picker::kTradingCard || kind == picker::kEnvelope;
}

// Every text of the first panel fits its frame again.
void FitFirstPanelContent(RCorvaneDocument& document)
{
    // A document that lacks a project, a first panel or a panel view is left as it is.
    RProject* project = document.GetProject();
    RPanel* panel = project != nullptr ? project->GetPanel(0) : nullptr;
    RPanelView* view = panel != nullptr ? panel->GetPanelView() : nullptr;
    if (view == nullptr)
        return;
    for (const std::unique_ptr<RInterface>& found : view->CreateInterfaceCollection(kContentFitInterfaceId))
        if (auto* fit = dynamic_cast<RContentFitInterface*>(found.get()))
            fit->FitContentToFrame();
}

// The names joined by ", " lose the last separator; a text of one character
// is left as it is.
RMBCString WithoutLastSeparator(std::string text)
{
    if (text.size() > 1 && text.ends_with(", "))
        text.resize(text.size() - 2);
    return RMBCString(text);
}
} // namespace

RCustomizeDlg::~RCustomizeDlg()
{
    // The searchers are declared after the grid and the preview, so they would be destroyed before
    // them. Closing here detaches the controls first and gives back collections that are still
    // open.
    CloseCollections();
}

BOOL RCustomizeDlg::OnInitDialog()
{
    const RWaitCursor wait;
    RPickerPage::OnInitDialog();
    AttachOkAndBack();
    SetOkLook(ELook::kFinish, false);
    SetBackLook();
    // The font is made once and kept, so a later run of this method uses it again.
    if (!m_KitFont.GetSafeHandle())
        m_KitFont.CreatePointFont(kKitFontTenthsOfPoints, kKitFontFace);
    m_KitTitle.SubclassDlgItem(kKitTitleId, this);
    m_KitTitle.SetFont(&GetPageFont());
    m_KitTitle.SetText(String(kKitTitleText).c_str());
    m_KitLine.SubclassDlgItem(kKitLineId, this);
    m_KitLine.SetFont(&m_KitFont);
    m_KitLine.SetText(String(kKitTitleText).c_str());
    m_Grid.SubclassDlgItem(kGridId, this);
    m_Grid.SizeCellsToClient(2, 2);
    m_Preview.SubclassDlgItem(kPreviewId, this);
    // If the collections are already open when the window is made, the controls get the searcher's
    // results here. Otherwise they wait for Fill.
    if (m_pSearcher)
    {
        m_Grid.SetResults(&m_pSearcher->Search(1));
        m_Preview.SetResults(&m_pSearcher->Search(1));
    }
    OnSelectionChange();
    return TRUE;
}

void RCustomizeDlg::ResetKit()
{
    // Without a window there is no check box to clear and no button to dress, and OnInitDialog
    // sets the same looks itself.
    if (!GetSafeHwnd())
        return;
    CheckDlgButton(kWholeKitId, BST_UNCHECKED);
    SetOkLook(ELook::kFinish, false);
    SetBackLook();
}

void RCustomizeDlg::OpenCollections()
{
    // Both searchers work on this one array. CloseCollections drops them before it closes the
    // collections.
    RArray<RChunkStorage*>& collections =
        RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kReadyMadeCollection);
    m_fCollectionsOpen = true;
    m_pSearcher = std::make_unique<RCollectionSearcher<RReadymadeSearchCollection>>(collections);
    m_pKitSearcher = std::make_unique<RCollectionSearcher<RReadymadeKitSearchCollection>>(collections);
}

void RCustomizeDlg::CloseCollections()
{
    m_Grid.SetResults(nullptr);
    m_Preview.SetResults(nullptr);
    // With no selection remembered, the next cell chosen counts as new, whatever its number.
    m_nSelection = -1;
    EmptyKit();
    m_pKitResults = nullptr;
    m_pSearcher.reset();
    m_pKitSearcher.reset();
    // The flag keeps opening and closing in balance: Fill may already have closed the collections
    // when the destructor comes here.
    if (m_fCollectionsOpen)
        RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kReadyMadeCollection);
    m_fCollectionsOpen = false;
}

int RCustomizeDlg::Search()
{
    // Needs an open searcher, which Fill sees to.
    RReadymadeSearchCriteria criteria;
    criteria.m_ProjectType = static_cast<std::uint16_t>(m_eProjectType);
    // The calendar orientation counts from 1 and the criteria from 0, so 1 becomes 0 and 2 becomes
    // 1. Other kinds pass 0xFFFF, which is also what a theme number of -1 turns into below.
    criteria.m_Orientation =
        m_nKind == picker::kCalendar ? static_cast<std::uint16_t>(m_nCalendarOrientation - 1) : 0xFFFF;
    criteria.m_Theme = static_cast<std::uint16_t>(m_nThemeNumber);
    m_SearchTypes.Empty();
    for (const EProjType type : m_Candidates)
        m_SearchTypes.Append(static_cast<std::uint32_t>(type));
    // The criteria hold only the address of the list. The list is a member, so it still exists
    // after this method returns.
    criteria.m_pProjectTypes = &m_SearchTypes;
    m_pSearcher->SetCriteria(criteria);
    RArray<SearchResult>& results = m_pSearcher->Search(0);
    // Grid and preview get the same array, so a cell number from the grid names the same item in
    // the preview.
    m_Grid.SetResults(&results);
    m_Preview.SetResults(&results);
    return results.Count();
}

// The page's first search opens the collections; a search that found
// nothing closed them, so the next choice opens them again.
bool RCustomizeDlg::Fill()
{
    if (!m_pSearcher)
        OpenCollections();
    const int found = m_pSearcher->GetCount() > 0 ? Search() : 0;
    const int shown = m_nKind == picker::kGreetingCard || m_nKind == picker::kBirthdayKit ||
                              m_nKind == picker::kStationary
                          ? SW_SHOW
                          : SW_HIDE;
    m_KitTitle.ShowWindow(shown);
    if (CWnd* wholeKit = GetDlgItem(kWholeKitId))
        wholeKit->ShowWindow(shown);
    if (found > 0)
    {
        // Forgetting the old selection makes OnSelectionChange accept cell 0 as new. If cell 0 had
        // also been selected in the last search, the preview and the kit would otherwise stay
        // those of the old results.
        m_nSelection = -1;
        m_Grid.SetCurSel(0);
        m_Grid.SetFocus();
        OnSelectionChange();
        return true;
    }
    CloseCollections();
    RAlert::AlertUser(kNoReadyMadeAlert);
    if (m_nKind == picker::kBirthdayKit || m_nKind == picker::kPhotoFun || m_nKind == picker::kCraft)
        SendPageCode(picker::kProjectTypePage);
    else
        SendPageCode(picker::kConstructionPage, 0);
    return false;
}

void RCustomizeDlg::OnSelectionChange()
{
    const int selection = m_Grid.GetCurSel();
    // A repeated notice for the same cell is ignored, so it neither searches the kit again nor
    // resets the user's check mark.
    if (selection != -1 && selection != m_nSelection)
    {
        m_nSelection = selection;
        m_Preview.ShowPreview(m_nSelection, PreviewScale());
        ShowKit(m_Grid.GetItemKitId(m_nSelection));
    }
}

void RCustomizeDlg::EmptyKit()
{
    m_KitMembers.clear();
    m_KitNames.clear();
}

// Looks up the kit by its id and fills m_KitMembers and m_KitNames in step, so the same index in
// both means the same member. A result of fewer than two members is no kit: both lists stay empty,
// the check box is disabled and OK opens just the selected item.
void RCustomizeDlg::ShowKit(std::uint16_t kitId)
{
    if (!IsKitKind(m_nKind))
    {
        m_KitLine.ShowWindow(SW_HIDE);
        return;
    }
    if (!m_pKitSearcher)
        return;
    RReadymadeKitSearchCriteria criteria;
    criteria.m_KitId = kitId;
    m_pKitSearcher->SetCriteria(criteria);
    m_pKitResults = &m_pKitSearcher->Search(0);
    CheckDlgButton(kWholeKitId, BST_UNCHECKED);
    // Emptied before the count is tested, so members of the previous selection cannot make
    // OnPageOK open the wrong kit.
    EmptyKit();
    CWnd* wholeKit = GetDlgItem(kWholeKitId);
    if (m_pKitResults->Count() < 2)
    {
        if (wholeKit)
            wholeKit->EnableWindow(FALSE);
        m_KitLine.ShowWindow(SW_HIDE);
        return;
    }
    if (m_nKind == picker::kBirthdayKit)
        CheckDlgButton(kWholeKitId, BST_CHECKED);
    if (wholeKit)
        wholeKit->EnableWindow(TRUE);
    const int ownId = m_Grid.GetItemId(m_nSelection);
    std::string text;
    bool ownPlaced = false;
    // The selected item moves to the front and the others keep their order. With results A, B, C
    // and B selected, the members become 1, 0, 2 and the text grows from "A, " to "B, A, " to "B,
    // A, C, ". Only the first match moves; a second entry with the same id is added at the end.
    for (int i = 0; i < m_pKitResults->Count(); ++i)
    {
        const std::uint32_t memberId = (*m_pKitResults)[i].id;
        const RMBCString name = RProjectPickerDlg::GetProjectListName(memberId);
        if (!ownPlaced && memberId == static_cast<std::uint32_t>(ownId))
        {
            ownPlaced = true;
            m_KitNames.insert(m_KitNames.begin(), name);
            m_KitMembers.insert(m_KitMembers.begin(), i);
            text = name.ToStdString() + ", " + text;
        }
        else
        {
            m_KitNames.push_back(name);
            m_KitMembers.push_back(i);
            text += name.ToStdString() + ", ";
        }
    }
    RMBCString lineText;
    std::uint32_t mode = 3;
    // A greeting card kit of exactly six members gets the same text as a birthday kit. One of
    // five, or of seven, gets the other fixed text, and the remaining kinds list the names.
    if (m_nKind == picker::kBirthdayKit || (m_nKind == picker::kGreetingCard && m_KitMembers.size() == 6))
    {
        lineText = String(kWholeKitText);
        mode = 1;
    }
    else if (m_nKind == picker::kGreetingCard)
    {
        lineText = String(kPartOfKitText);
        mode = 2;
    }
    else
    {
        lineText = WithoutLastSeparator(text);
    }
    if (m_nKind == picker::kCraft)
    {
        // Always opened whole: no line, also after a kind that showed one.
        m_KitLine.ShowWindow(SW_HIDE);
        return;
    }
    // Modes 1 and 2 have fixed texts, set only when the mode changes. The names of mode 3 differ
    // from kit to kit and are set each time.
    if (mode != m_nKitTextMode || mode == 3)
    {
        m_KitLine.SetText(lineText.c_str());
        m_nKitTextMode = mode;
    }
    m_KitLine.ShowWindow(SW_SHOW);
}

bool RCustomizeDlg::IsKitLineVisible() const
{
    return m_KitLine.GetSafeHwnd() && m_KitLine.IsWindowVisible();
}

std::vector<int> RCustomizeDlg::FocusRing() const
{
    std::vector<int> ring{IDOK, IDCANCEL, kGridId};
    // The line is visible just when ShowKit found a kit that the user may choose to open whole, so
    // it also tells whether the check box can take the focus.
    if (IsKitLineVisible())
        ring.push_back(kWholeKitId);
    return ring;
}

bool RCustomizeDlg::OnArrowKey(int focusedId, UINT key)
{
    return focusedId == kGridId && PassArrowKey(kGridId, key);
}

double RCustomizeDlg::PreviewScale() const
{
    return m_nKind == picker::kBanner ? 0.5 : 1.0;
}

void RCustomizeDlg::PaintPage(CDC& dc)
{
    RPickerPage::PaintPage(dc);
    if (m_nSelection >= 0)
        m_Preview.ShowPreview(m_nSelection, PreviewScale());
}

BOOL RCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The grid reports in list box notifications. Those not handled here are still answered with
    // TRUE and do not reach the base page.
    if (LOWORD(wParam) == kGridId)
    {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            OnSelectionChange();
        else if (HIWORD(wParam) == LBN_DBLCLK)
            OnPageOK();
        return TRUE;
    }
    return RPickerPage::OnCommand(wParam, lParam);
}

// Returns null when the application is of another type or gives no suitable document. The storage
// must not be null, since it is read without a test.
RCorvaneDocument* RCustomizeDlg::OpenReadyMade(std::unique_ptr<RChunkStorage> storage, std::int32_t paper) const
{
    auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    if (application == nullptr)
        return nullptr;
    auto* document = dynamic_cast<RCorvaneDocument*>(application->CreateNewDocument(0, false, RMBCString()));
    if (document == nullptr)
        return nullptr;
    try
    {
        RIkd5FileFormat(nullptr).LoadFromStorage(*document, *storage, 2);
    }
    catch (...)
    {
        // The half-loaded document is closed before the error goes on to the caller, which reports
        // it.
        document->OnCloseDocument();
        throw;
    }
    storage.reset();
    // The paper can change only now, because the project comes from the load.
    if (RProject* project = document->GetProject())
        project->ChangePaperSize(paper);
    return document;
}

void RCustomizeDlg::OpenSelected()
{
    // Post cards do not use the paper given to SetPaper but ask ChooseByPaperSet.
    const std::int32_t paper = m_nKind == picker::kPostCard ? ChooseByPaperSet(0, 2) : m_nPaper;
    RCorvaneDocument* document = OpenReadyMade(m_Grid.OpenItemStorage(m_Grid.GetCurSel()), paper);
    if (document == nullptr)
        return;
    if (m_nKind == picker::kCalendar)
        if (const auto* picker = dynamic_cast<const RProjectPickerDlg*>(GetParent()))
            picker->ApplyToDocument(document);
    // Fitting comes after OpenReadyMade has changed the paper, so the texts are measured against
    // the final frames.
    if (RefitsContent(m_nKind))
        FitFirstPanelContent(*document);
    document->SetDefaultTitle();
    document->InitialUpdate();
}

void RCustomizeDlg::OpenWholeKit()
{
    const RWaitCursor wait;
    for (std::size_t member = 0; member < m_KitMembers.size(); ++member)
    {
        try
        {
            // m_KitMembers holds positions in the kit results, not item ids.
            const SearchResult& result = (*m_pKitResults)[m_KitMembers[member]];
            RCorvaneDocument* document = OpenReadyMade(RReadyGridCtrl::OpenResultStorage(result), m_nPaper);
            if (document == nullptr)
                continue;
            FitFirstPanelContent(*document);
            document->InitialUpdate();
            document->SetTitle(m_KitNames[member].c_str());
        }
        catch (YException code)
        {
            // One damaged member leaves the others to open.
            ReportException(code);
        }
    }
    SendPageCode(picker::kFinish);
    // The command is posted, not sent, so the windows are tiled after this method has returned.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->PostMessage(WM_COMMAND, ID_WINDOW_TILE_VERT, 0);
}

void RCustomizeDlg::OnPageOK()
{
    // Craft kits open whole without asking. A kit needs at least two members, the same limit that
    // ShowKit uses.
    if (m_KitMembers.size() > 1 && (IsDlgButtonChecked(kWholeKitId) == BST_CHECKED || m_nKind == picker::kCraft))
    {
        // Opening the kit finishes the picker.
        OpenWholeKit();
        return;
    }
    // With nothing selected, OK opens no document and just finishes the picker. It also finishes
    // after a reported error.
    if (m_Grid.GetSafeHwnd() && m_Grid.GetCurSel() != -1)
    {
        RWaitCursor wait;
        try
        {
            OpenSelected();
        }
        catch (YException code)
        {
            ReportException(code);
        }
    }
    SendPageCode(picker::kFinish);
}

void RCustomizeDlg::OnPageBack()
{
    const std::uint32_t code = picker::BackTarget(picker::kCustomizePage, m_nKind);
    // The construction page gets 1 as second value from here, but 0 when Fill sends the picker
    // there.
    SendPageCode(code, code == picker::kConstructionPage ? 1 : 0);
}
