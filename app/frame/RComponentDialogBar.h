// The component dialog bar down the left edge of the main frame, built from
// template 11421 and painted with bitmap 11421: three buttons add a graphic,
// a headline or a text, three open picture menus of further components.
#pragma once

#include "app/frame/RBitmapDialogBar.h"
#include "controls/menus/RBitmapTextMenu.h"
#include "framework/controls/RFlyoverButton.h"

class CFrameWnd;

class RComponentDialogBar : public RBitmapDialogBar
{
public:
    static constexpr UINT kTemplateId = 11421;
    static constexpr UINT kBarId = AFX_IDW_DIALOGBAR + 1;
    static constexpr std::size_t kButtonCount = 6;

    BOOL Create(CWnd* parent);

    // Opens the picture menu of resource menuId beside control controlId,
    // its bottom level with the control's; builds the menu the first time.
    void ShowPictureMenu(UINT menuId, UINT controlId, RBitmapTextMenu& menu);
    // Fills an empty menu from menu resource menuId; a built one stays.
    static void BuildPictureMenu(RBitmapTextMenu& menu, UINT menuId);
    // The column break a picture menu keeps of a resource item's state: a
    // break with any other state bit (a check mark) keeps none.
    static UINT PictureMenuBreak(UINT state);

protected:
    LRESULT OnRelayCommand(const MSG& message);
    LRESULT OnGraphicsMenu(const MSG& message);
    LRESULT OnTextMenu(const MSG& message);
    LRESULT OnLinesMenu(const MSG& message);
    LRESULT OnUpdateActiveObject(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OpenPictureMenu(UINT controlId, UINT menuId, RBitmapTextMenu& menu);

    CFrameWnd* m_pFrame = nullptr;
    RBitmapTextMenu m_GraphicsMenu;
    RBitmapTextMenu m_TextMenu;
    RBitmapTextMenu m_LinesMenu;
    RFlyoverButton m_Buttons[kButtonCount];
};
