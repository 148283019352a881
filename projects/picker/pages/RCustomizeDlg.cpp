#include "projects/picker/pages/RCustomizeDlg.h"

#include "app/RCorvaneDocument.h"
#include "app/RIkd5FileFormat.h"
#include "framework/application/RCursor.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "platform/controls/ControlDefs.h"
#include "projects/RProject.h"
#include "projects/picker/RPickerRules.h"

RCustomizeDlg::~RCustomizeDlg()
{
    CloseCollections();
}

BOOL RCustomizeDlg::OnInitDialog()
{
    RPickerPage::OnInitDialog();
    AttachOkAndBack();
    SetOkLook(ELook::kFinish, false);
    SetBackLook();
    m_Grid.SubclassDlgItem(kGridId, this);
    m_Grid.SizeCellsToClient(2, 2);
    m_Preview.SubclassDlgItem(kPreviewId, this);
    if (m_pSearcher)
    {
        m_Grid.SetResults(&m_pSearcher->Search(1));
        m_Preview.SetResults(&m_pSearcher->Search(1));
    }
    return TRUE;
}

void RCustomizeDlg::OpenCollections()
{
    RArray<RChunkStorage*>& collections =
        RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kReadyMadeCollection);
    m_fCollectionsOpen = true;
    m_pSearcher = std::make_unique<RCollectionSearcher<RReadymadeSearchCollection>>(collections);
}

void RCustomizeDlg::CloseCollections()
{
    m_Grid.SetResults(nullptr);
    m_Preview.SetResults(nullptr);
    m_nSelection = -1;
    m_pSearcher.reset();
    if (m_fCollectionsOpen)
        RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kReadyMadeCollection);
    m_fCollectionsOpen = false;
}

int RCustomizeDlg::Search()
{
    RReadymadeSearchCriteria criteria;
    criteria.m_ProjectType = static_cast<std::uint16_t>(m_eProjectType);
    criteria.m_Orientation =
        m_nKind == picker::kCalendar ? static_cast<std::uint16_t>(m_nCalendarOrientation - 1) : 0xFFFF;
    criteria.m_Theme = static_cast<std::uint16_t>(m_nThemeNumber);
    m_SearchTypes.Empty();
    for (const EProjType type : m_Candidates)
        m_SearchTypes.Append(static_cast<std::uint32_t>(type));
    criteria.m_pProjectTypes = &m_SearchTypes;
    m_pSearcher->SetCriteria(criteria);
    RArray<SearchResult>& results = m_pSearcher->Search(0);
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
    if (found > 0)
    {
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
    if (selection != -1 && selection != m_nSelection)
    {
        m_nSelection = selection;
        m_Preview.ShowPreview(m_nSelection, PreviewScale());
    }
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

void RCustomizeDlg::OpenSelected()
{
    auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    if (application == nullptr)
        return;
    const std::unique_ptr<RChunkStorage> storage = m_Grid.OpenItemStorage(m_Grid.GetCurSel());
    auto* document = dynamic_cast<RCorvaneDocument*>(application->CreateNewDocument(0, false, RMBCString()));
    if (document == nullptr)
        return;
    try
    {
        RIkd5FileFormat(nullptr).LoadFromStorage(*document, *storage, 2);
    }
    catch (...)
    {
        document->OnCloseDocument();
        throw;
    }
    const std::int32_t paper = m_nKind == picker::kPostCard ? ChooseByPaperSet(0, 2) : m_nPaper;
    if (RProject* project = document->GetProject())
        project->ChangePaperSize(paper);
    document->SetDefaultTitle();
    document->InitialUpdate();
}

void RCustomizeDlg::OnPageOK()
{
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
    SendPageCode(code, code == picker::kConstructionPage ? 1 : 0);
}
