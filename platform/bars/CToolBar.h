// The class library's toolbar: buttons loaded from a toolbar resource (a
// strip of images and a command per button) laid out in rows that wrap at
// the bar's width. A click sends the button's command to the window the bar
// sits in, as a menu command would; check boxes toggle and a check group
// keeps one button of its run down. The idle pass enables and checks the
// buttons from the command updates.
#pragma once

#include "platform/bars/CControlBar.h"

#include <vector>

class CToolBar : public CControlBar
{
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // The images and commands of toolbar resource id; fails when it or its
    // bitmap is missing.
    BOOL LoadToolBar(UINT id);
    // Buttons for ids (0 a separator), each taking the next image.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // The TBSTATE_ bits of the button, 0 for a bad index.
    BYTE GetButtonState(int index) const;

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
    INT_PTR OnToolHitTest(POINT point, TOOLINFO* info) const override;
    void SetButtonState(int index, BYTE state);

protected:
    void DoPaint(HDC dc) override;
    LRESULT OnSetState(const MSG& message);
    LRESULT OnGetState(const MSG& message);
    LRESULT OnLButtonDown(const MSG& message);
    LRESULT OnLButtonUp(const MSG& message);
    LRESULT OnSize(const MSG& message);
    DECLARE_MESSAGE_MAP()

    SIZE m_sizeButton{23, 22};
    SIZE m_sizeImage{16, 15};
    // The width the bar was last given, for bars that size themselves.
    int m_nMRUWidth = 32767;

private:
    struct RButton
    {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        BYTE state = TBSTATE_ENABLED;
        int image = -1;
    };

    int HitButton(POINT point) const;
    void Press(int index);

    std::vector<RButton> m_buttons;
    HBITMAP m_images;
    int m_pressed = -1;
};
