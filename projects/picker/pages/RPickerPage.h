// What every picker page shares: it moves the picker only by sending page
// codes (UM_PICKER_PAGE) to its parent, puts the focus on its OK button
// when shown, ends itself when destroyed, and moves the focus around a ring
// of control ids with Tab and the arrow keys.
#pragma once

#include "controls/page/RBitmapPPage.h"
#include "framework/controls/RBitmapButton.h"

#include <cstdint>
#include <vector>

inline constexpr UINT UM_PICKER_PAGE = WM_USER + 1000;

class RPickerPage : public RBitmapPPage
{
public:
    using RBitmapPPage::RBitmapPPage;

    // The page's OK and Back handling, also run by the picker's OK and
    // Escape.
    virtual void OnPageOK() = 0;
    virtual void OnPageBack() = 0;

    void SendPageCode(std::uint32_t code, LPARAM lParam = 0) const;

public:
    BOOL PreTranslateMessage(MSG* message) override;
    // Also puts the controls at their template places in pixels.
    BOOL OnInitDialog() override;

protected:
    enum class ELook
    {
        kNext,
        kFinish,
    };
    // The OK button's bitmaps, and its text when withText.
    void SetOkLook(ELook look, bool withText);
    // Of a pair of choice buttons, target is checked and takes the focus;
    // other is cleared, and redrawn when the choice changed.
    static void CheckOneOfPair(RBitmapButton& target, RBitmapButton& other, bool changed);
    void SetBackLook();
    // Subclasses OK and Back; call from OnInitDialog.
    void AttachOkAndBack();

    // The ring the focus moves around; empty for no ring of the page's own.
    virtual std::vector<int> FocusRing() const { return {}; }
    // The ring entry a focused control counts as (an option button counts
    // as its pair's id), and the control that gets the focus for an entry.
    virtual int RingEntryOf(int id) const { return id; }
    virtual int ControlForRingEntry(int entry) const { return entry; }
    // An arrow key on the focused control; true when the page took it.
    virtual bool OnArrowKey(int /*focusedId*/, UINT /*key*/) { return false; }
    // A list, grid or combo keeps its arrow keys: the key goes to it and the
    // page takes it; false when the page has no such control.
    bool PassArrowKey(int controlId, UINT key);
    // Message 2025: the control that has just become the active one.
    virtual void OnButtonFocus(int /*id*/) {}

    void OnOK() override { OnPageOK(); }
    void OnCancel() override { OnPageBack(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void MoveFocus(bool forward);
    int FocusedId() const;

    RBitmapButton m_OkButton;
    RBitmapButton m_BackButton;
    // A double click with key-state bit 0x1000 on the page runs OK.
    bool m_fDoubleClickIsOK = false;
};
