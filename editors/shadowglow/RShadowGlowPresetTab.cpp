/*
 * Fills a grid with either the shadow or the glow presets, as the constructor's flag decides, and
 * turns what the user does there into messages posted to the parent window. OnInitDialog attaches
 * the controls first, then sets the caption and loads the grid. Keys that move the focus are
 * caught before the grid sees them and lead to one of the parent's buttons.
 */
#include "editors/shadowglow/RShadowGlowPresetTab.h"

#include "editors/shadowglow/FocusCycle.h"
#include "editors/shadowglow/ShadowGlowMessages.h"
#include "editors/shadowglow/ShadowGlowPreset.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

BEGIN_MESSAGE_MAP(RShadowGlowPresetTab, RBitmapBackDlg)
ON_CONTROL(LBN_SELCHANGE, kShadowGlowPresetGrid, &RShadowGlowPresetTab::OnGridSelChange)
ON_CONTROL(LBN_DBLCLK, kShadowGlowPresetGrid, &RShadowGlowPresetTab::OnGridDoubleClick)
END_MESSAGE_MAP()

RShadowGlowPresetTab::RShadowGlowPresetTab(bool fShadow, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent), m_fShadow(fShadow)
{
    // A dialog can create a control only if its window class is registered by then, so this
    // happens in the constructor, before the dialog has a window.
    RGridCtrlBase::RegisterWindowClass();
}

void RShadowGlowPresetTab::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kCaptionId, m_Caption);
    DDX_Control(exchange, kShadowGlowPresetGrid, m_Grid);
}

BOOL RShadowGlowPresetTab::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_Caption and m_Grid; the lines below need
    // both attached.
    RBitmapBackDlg::OnInitDialog();
    // The font is a member because a control does not copy the font it is given.
    if (CreateDialogFont(m_Font))
        m_Caption.SetFont(&m_Font);
    if (!m_fShadow)
        m_Caption.SetText(RResourceManager::GetResourceManager().GetResourceString(kGlowCaptionString).c_str());
    m_Grid.SizeCellsToClient(1, 4);
    if (m_fShadow)
        m_Grid.LoadPresets(kShadowPresetFirstId, kShadowPresetLastId);
    else
        m_Grid.LoadPresets(kGlowPresetFirstId, kGlowPresetLastId);
    return TRUE;
}

LRESULT RShadowGlowPresetTab::OnGridSelChange(const MSG&)
{
    // With nothing selected, the -1 becomes a huge unsigned WPARAM, so the receiver must cast it
    // back to a signed number.
    if (CWnd* parent = GetParent())
        parent->PostMessage(UM_SHADOWGLOW_PRESET, static_cast<WPARAM>(m_Grid.GetCurSel()));
    return 0;
}

LRESULT RShadowGlowPresetTab::OnGridDoubleClick(const MSG&)
{
    // Posted messages keep their order, so a preset number posted earlier reaches the parent
    // before this request.
    if (CWnd* parent = GetParent())
        parent->PostMessage(UM_SHADOWGLOW_PRESET_OK);
    return 0;
}

BOOL RShadowGlowPresetTab::PreTranslateMessage(MSG* message)
{
    // An empty answer means the key does not move the focus; true leads to the "none" button,
    // false to the preset button.
    const std::optional<bool> forward = FocusMoveOfKey(*message);
    if (!forward)
        return RBitmapBackDlg::PreTranslateMessage(message);
    CWnd* parent = GetParent();
    CWnd* target =
        parent != nullptr ? parent->GetDlgItem(*forward ? kShadowGlowNoneButton : kShadowGlowPresetButton) : nullptr;
    if (target == nullptr)
        return RBitmapBackDlg::PreTranslateMessage(message);
    target->SetFocus();
    return TRUE;
}
