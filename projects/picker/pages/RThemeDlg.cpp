/*
 * Lets the user pick a theme from a picture grid with a larger preview, on one page for the chosen
 * project kind and on another for photos. The shared base loads a resource text and puts one group
 * of its entries in the grid. A selection is a position within that group, so lookups add the
 * group's start. The window must exist before a page's FillGrid runs, and on the kind page SetKind
 * comes first because the kind picks the group. Selection changes arrive through OnCommand, which
 * updates the preview and then lets the page record its number.
 */
#include "projects/picker/pages/RThemeDlg.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "projects/picker/RPickerPageRules.h"
#include "projects/picker/RPickerRules.h"

namespace
{
const char kThemeFontFace[] = "Fallowmere 2";

std::uint32_t FlagWord()
{
    return RApplication::m_gsApplicationGlobals.m_uFlags;
}

RMBCString String(UINT id)
{
    return RResourceManager::GetResourceManager().GetResourceString(id);
}
} // namespace

RThemePageBase::RThemePageBase(UINT templateId, UINT textId, std::size_t groupCount, int gridId,
                               int previewId, UINT gridBase, UINT previewBase)
    : RPickerPage(templateId, 215), m_nGridId(gridId), m_nTextId(textId), m_nGroupCount(groupCount),
      m_nPreviewId(previewId), m_nGridBase(gridBase), m_nPreviewBase(previewBase)
{
    // An inherited member, so it cannot be set in the initializer list.
    m_nSelection = 0;
}

BOOL RThemePageBase::OnInitDialog()
{
    const RWaitCursor wait;
    RPickerPage::OnInitDialog();
    // Attached before anything below can fail, so a failed page still has its OK and Back buttons.
    AttachOkAndBack();
    m_Grid.SubclassDlgItem(static_cast<UINT>(m_nGridId), this);
    m_Preview.SubclassDlgItem(static_cast<UINT>(m_nPreviewId), this);
    try
    {
        LoadThemes();
        // The size is in tenths of a point, so 110 is 11 points. A font that already exists is
        // kept.
        if (!m_ThemeFont.GetSafeHandle() && !m_ThemeFont.CreatePointFont(110, kThemeFontFace))
            ThrowException(kObjectNotCreated);
    }
    catch (YException code)
    {
        // Reported here: nothing thrown may leave the dialog's initialisation.
        m_fFailed = true;
        // The dialog still opens after a failure; the derived pages test HasFailed before they
        // size the grid.
        ReportException(code);
        return TRUE;
    }
    m_Grid.SetNameFont(&m_ThemeFont);
    m_Preview.SetTransparent(TRUE);
    return TRUE;
}

void RThemePageBase::LoadThemes()
{
    const std::span<const std::byte> text =
        RResourceManager::GetResourceManager().GetResource(PackResourceType("PATH"), m_nTextId);
    if (text.empty())
        ThrowException(kObjectNotCreated);
    // The grid keeps a pointer into this object's entries, so after a reload FillGroup must run
    // again before the grid looks up a name.
    m_pThemes = std::make_unique<RThemeText>(text, m_nGroupCount);
}

void RThemePageBase::FillGroup(std::size_t group)
{
    m_nGroup = group;
    if (!m_pThemes)
        return;
    const std::size_t start = m_pThemes->GroupStart(group);
    const std::size_t end = m_pThemes->GroupEnd(group);
    const int count = static_cast<int>(end - start);
    // On failure the grid is left with no cells, so no pictures are added.
    if (m_Grid.InitImages(count, m_nGridBase))
        for (std::size_t i = start; i < end; ++i)
            m_Grid.AddImage(m_nGridBase + static_cast<UINT>(m_pThemes->Entries()[i].PictureNumber()));
    m_Grid.SetNames(&m_pThemes->Entries(), start);
    // A selection kept from an earlier group may not fit this one: 7 in a group of 5 becomes 0. An
    // empty group also gives 0, which is why the lookups still check the group's end.
    if (m_nSelection < 0 || m_nSelection >= count)
        m_nSelection = 0;
}

int RThemePageBase::EntryNumber(std::int32_t selection) const
{
    const std::size_t index = m_pThemes->GroupStart(m_nGroup) + static_cast<std::size_t>(selection);
    // Needs a loaded text. The group's end is the limit, so a selection past it gives 0 instead of
    // an entry of the next group.
    return index < m_pThemes->GroupEnd(m_nGroup) ? m_pThemes->Entries()[index].ThemeNumber() : 0;
}

void RThemePageBase::DrawPreview()
{
    if (!m_pThemes)
        return;
    const std::size_t index = m_pThemes->GroupStart(m_nGroup) + static_cast<std::size_t>(m_nSelection);
    if (index >= m_pThemes->GroupEnd(m_nGroup))
        return;
    // One picture number serves both sizes from two bases: on the kind page, number 3 is 25383 in
    // the grid and 25439 in the preview.
    m_nPreviewBitmap = m_nPreviewBase + static_cast<UINT>(m_pThemes->Entries()[index].PictureNumber());
    m_Preview.SetBitmap(m_nPreviewBitmap);
    m_Preview.Invalidate();
}

bool RThemePageBase::OnArrowKey(int focusedId, UINT key)
{
    // Arrow keys go to the grid only while it has the focus; from other controls they move around
    // the ring.
    return focusedId == m_nGridId && PassArrowKey(m_nGridId, key);
}

void RThemePageBase::PaintPage(CDC&)
{
    if (m_nSelection >= 0 && m_nPreviewBitmap)
        m_Preview.Invalidate(FALSE);
}

BOOL RThemePageBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == m_nGridId)
    {
        const WORD code = HIWORD(wParam);
        if (code == LBN_SELCHANGE)
        {
            const int selection = m_Grid.GetCurSel();
            // Choosing the same entry again does nothing. The new selection is stored first
            // because both calls below read it.
            if (selection != -1 && selection != m_nSelection)
            {
                m_nSelection = selection;
                DrawPreview();
                OnThemeSelected();
            }
            return TRUE;
        }
        if (code == LBN_DBLCLK)
        {
            OnPageOK();
            return TRUE;
        }
    }
    return RPickerPage::OnCommand(wParam, lParam);
}

RThemeDlg::RThemeDlg() : RThemePageBase(kTemplateId, 213, 15, 1098, 65535, 25380, 25436)
{
}

BOOL RThemeDlg::OnInitDialog()
{
    RThemePageBase::OnInitDialog();
    m_PaperCombo.SubclassDlgItem(kPaperCombo, this);
    m_Title.SubclassDlgItem(1091, this);
    m_Title.SetFont(&GetPageFont());
    if (!HasFailed())
        m_Grid.SizeCellsToClient(2, 3);
    return TRUE;
}

void RThemeDlg::SetKind(int kind)
{
    m_nKind = kind;
    // Emptied on each call, or choosing the post card kind twice would list every paper size
    // twice.
    m_PaperCombo.SendMessage(CB_RESETCONTENT);
    if (kind == picker::kPostCard)
    {
        // The temporary string lives until SendMessage has returned, so the pointer is valid
        // throughout the call.
        for (std::uint32_t id : picker::PaperComboItems(FlagWord()))
            m_PaperCombo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(String(id).c_str()));
        m_PaperCombo.SendMessage(CB_SETCURSEL, 0);
        m_PaperCombo.ShowWindow(SW_SHOW);
        m_Title.SetText(String(27864).c_str());
    }
    else
    {
        m_PaperCombo.ShowWindow(SW_HIDE);
        m_Title.SetText(" ");
    }
}

void RThemeDlg::FillGrid()
{
    // Kinds count from 1 and groups from 0, so kind 15 shows group 14. Kind 0 falls back to the
    // first group.
    FillGroup(m_nKind > 0 ? static_cast<std::size_t>(m_nKind - 1) : 0);
    SetOkLook(ELook::kNext, false);
    SetBackLook();
    DrawPreview();
    m_Grid.SetCurSel(m_nSelection);
    // OnCommand ignores a selection equal to the stored one, so the first entry's number has to be
    // recorded here.
    if (m_nSelection == 0 && m_pThemes)
    {
        m_nThemeNumber = static_cast<std::int16_t>(EntryNumber(0));
        m_Grid.SetTopIndex(0);
    }
    m_Grid.SetFocus();
}

void RThemeDlg::OnThemeSelected()
{
    m_nThemeNumber = static_cast<std::int16_t>(EntryNumber(m_nSelection));
}

std::int32_t RThemeDlg::GetPaperSize() const
{
    // Before the combo has a window, the first item is assumed.
    const int item =
        m_PaperCombo.GetSafeHwnd() ? static_cast<int>(m_PaperCombo.SendMessage(CB_GETCURSEL)) : 0;
    return picker::ThemePaperSize(m_nKind, item, FlagWord());
}

void RThemeDlg::OnPageOK()
{
    SendPageCode(picker::kCustomizePage);
}

void RThemeDlg::OnPageBack()
{
    const std::uint32_t code = picker::ThemeBackPage(m_nKind);
    // The construction page is the only target that gets an lParam of 1.
    SendPageCode(code, code == picker::kConstructionPage ? 1 : 0);
}

bool RThemeDlg::OnArrowKey(int focusedId, UINT key)
{
    if (focusedId == kPaperCombo)
        return PassArrowKey(kPaperCombo, key);
    return RThemePageBase::OnArrowKey(focusedId, key);
}

std::vector<int> RThemeDlg::FocusRing() const
{
    // The combo joins the ring only while it is visible, which SetKind arranges for post cards
    // alone.
    if (m_PaperCombo.GetSafeHwnd() && m_PaperCombo.IsWindowVisible())
        return {IDOK, IDCANCEL, 1098, kPaperCombo};
    return {IDOK, IDCANCEL, 1098};
}

RPhotoThemeDlg::RPhotoThemeDlg() : RThemePageBase(kTemplateId, 214, 1, 1171, 1172, 25338, 25341)
{
}

BOOL RPhotoThemeDlg::OnInitDialog()
{
    RThemePageBase::OnInitDialog();
    if (!HasFailed())
        m_Grid.SizeCellsToClient(2, 2);
    SetOkLook(ELook::kNext, false);
    SetBackLook();
    return TRUE;
}

void RPhotoThemeDlg::FillGrid()
{
    FillGroup(0);
    DrawPreview();
    m_Grid.SetCurSel(m_nSelection);
    // Filling with the first entry selected records -1, not that entry's number. OnThemeSelected
    // stores a real number once the selection changes.
    if (m_nSelection == 0)
    {
        m_nPhotoNumber = -1;
        m_Grid.SetTopIndex(0);
    }
    m_Grid.SetFocus();
}

void RPhotoThemeDlg::OnThemeSelected()
{
    m_nPhotoNumber = static_cast<std::int16_t>(EntryNumber(m_nSelection));
}

void RPhotoThemeDlg::OnPageOK()
{
    SendPageCode(picker::kCustomizePage);
}

void RPhotoThemeDlg::OnPageBack()
{
    SendPageCode(picker::kProjectTypePage, 1);
}
