// What the headline attribute pages share: a grid of preset pictures
// (control 1001) from a strip of 42 x 43 cells, the preset records of one
// resource type whose id 100 + i belongs to picture i, and the message that
// tells the parent page's owner of a change.
#pragma once

#include "controls/imagelist/RBitmapImageList.h"
#include "editors/headline/RImageGridCtrl.h"
#include "platform/dialogs/CDialog.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class RColor;
class RWinColorBtn;

class RHeadlinePresetPage : public CDialog
{
public:
    static constexpr int kPresetGrid = 1001;
    static constexpr int kColorButton = 1000;
    static constexpr int kFirstPresetId = 100;
    static constexpr UINT kCellWidth = 42;
    static constexpr UINT kCellHeight = 43;

    RImageGridCtrl& GetGrid() { return m_Grid; }

    // The record of a preset, empty when there is none.
    static std::vector<std::byte> ReadPresetRecord(const char* type, int item);

protected:
    RHeadlinePresetPage(UINT templateId, const char* presetType, UINT message, bool sendMessage);

    void DoDataExchange(CDataExchange* exchange) override;

    // The strip's first count pictures in the grid; false, with an empty
    // grid, when the bitmap is missing.
    bool ShowStrip(UINT bitmapId, int count);
    // Selects the first preset the test accepts; none when no preset does.
    void SelectFirstMatch(const std::function<bool(std::span<const std::byte>)>& matches);
    // Tells the owner that the page changed the headline's description.
    void NotifyChange();
    // The colour dialog with the flags on the colour; true when confirmed.
    bool ChooseColor(RColor& color, unsigned short flags);
    bool HasWindow() const { return GetSafeHwnd() != nullptr; }
    void EnableControl(int id, bool enable) const;

    LRESULT OnGridSelChange(const MSG& message);
    virtual void OnPresetSelected(int item) = 0;

    DECLARE_MESSAGE_MAP()

    RImageGridCtrl m_Grid;
    RBitmapImageList m_Strip;

private:
    const char* m_pPresetType;
    UINT m_Message;
    bool m_fSendMessage;
};
