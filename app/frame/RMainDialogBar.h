// The main dialog bar along the top of the main frame, built from template
// 11420 and painted with bitmap 11420: command buttons that go to the main
// frame, two menu buttons, the style and justification buttons that act on
// the active component and show its state, and the font face and size boxes.
#pragma once

#include "app/frame/RBitmapDialogBar.h"
#include "controls/fonts/RFontComboBox.h"
#include "controls/fonts/RSizeComboBox.h"
#include "framework/controls/RFlyoverButton.h"

class CFrameWnd;

class RMainDialogBar : public RBitmapDialogBar
{
public:
    static constexpr UINT kTemplateId = 11420;
    static constexpr UINT kBarId = AFX_IDW_DIALOGBAR;
    static constexpr std::size_t kButtonCount = 18;
    static constexpr UINT kFontBox = 16060;
    static constexpr UINT kSizeBox = 16062;
    static constexpr int kFontBoxLimit = 64;
    static constexpr int kSizeBoxLimit = 3;
    static constexpr int kFontListWidth = 150;

    RMainDialogBar() : m_FontCombo(true) {}

    BOOL Create(CWnd* parent);
    // The installed fonts changed: the font box and its samples follow.
    void OnFontChange() { m_FontCombo.OnFontChange(); }
    // The size box lists the active view's sizes while a project is active.
    void OnActivateProject() override;
    void OnDeactivateProject() override;
    // No fly-over button stays lit or pushed.
    void ReleaseAllButtons();
    // Shows the button of controlId set when state is positive.
    void SetButtonState(UINT controlId, int state);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    RFontComboBox& GetFontCombo() { return m_FontCombo; }
    RSizeComboBox& GetSizeCombo() { return m_SizeCombo; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnUpdateFontBox(const MSG& message);
    LRESULT OnUpdateSizeBox(const MSG& message);
    LRESULT OnEffectsMenuButton(const MSG& message);
    LRESULT OnPictureMenuButton(const MSG& message);
    LRESULT OnUpdateMenuButton(const MSG& message);
    LRESULT OnRelayCommand(const MSG& message);
    LRESULT UpdateFontButtons(const MSG& message);
    LRESULT UpdateGroupButtons(const MSG& message);
    LRESULT OnUpdateInterface52Command(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void ShowMenu(UINT controlId, UINT menuId);

    CFrameWnd* m_pFrame = nullptr;
    RFlyoverButton m_Buttons[kButtonCount];
    RFontComboBox m_FontCombo;
    RSizeComboBox m_SizeCombo;
    // The command OnRelayCommand is sending, which the bar leaves to others.
    UINT m_uRelaying = 0;
};
