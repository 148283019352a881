// The base of the font face and size boxes: a combo that shows and edits one
// font setting of the components selected in a view. While the user is busy
// in it (the edit lock) the selection's value is not written into it, so
// typed text survives the frame's idle updates.
#pragma once

#include "platform/controls/COwnerDrawWnd.h"

#include <cstdint>
#include <string>

class RCorvaneView;
struct RFontSettings;

class RCorvaneComboBox : public COwnerDrawWnd
{
public:
    explicit RCorvaneComboBox(std::uint32_t settingId) : m_nSettingId(settingId) {}

    // Gives the control the stock interface font; TRUE.
    virtual BOOL Initialize();
    // The view whose selection the box shows and edits; null follows the
    // active view.
    virtual void SetTargetView(RCorvaneView* view) { m_pTargetView = view; }
    // Shows the merged setting of the view's selection, unless the user is
    // editing; with no view at all the box is cleared and disabled.
    virtual void UpdateFromSelection();

    virtual void BeginEdit() { ++m_nEditLock; }
    virtual void EndEdit();
    // A choice from the list is final: it is applied.
    virtual void OnSelectionDone();

    // Only a font face box draws its rows.
    void DrawItem(DRAWITEMSTRUCT*) override {}
    BOOL PreTranslateMessage(MSG* message) override;

    RCorvaneView* GetTargetView() const { return m_pTargetView; }
    int GetEditLock() const { return m_nEditLock; }
    std::uint32_t GetSettingId() const { return m_nSettingId; }

protected:
    // Applies the typed text (when asked for and not empty) or the current
    // entry to the view.
    virtual void ApplySetting(bool useTypedText) = 0;
    // settings: merged over the components that support the setting; null
    // when none does.
    virtual void ShowSetting(const RFontSettings* settings) = 0;

    // The target view, else the active one; null with neither.
    RCorvaneView* GetView() const;
    // What ApplySetting works on; empty when there is nothing.
    std::string GetSettingText(bool useTypedText) const;
    // Selects the entry equal to text in any case, else puts text into the field.
    void ShowText(const std::string& text);
    // Clears the selection and disables the box.
    void ShowNothing();

    LRESULT OnSetFocusNotify(const MSG&);
    LRESULT OnKillFocusNotify(const MSG&);
    LRESULT OnSelEndOkNotify(const MSG&);
    DECLARE_MESSAGE_MAP()

private:
    int m_nEditLock = 0;
    RCorvaneView* m_pTargetView = nullptr;
    std::uint32_t m_nSettingId;
};
