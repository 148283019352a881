/*
 * Draws menu items made of a picture and a caption into memory targets, without opening a menu. An
 * item's id is also the id of its bitmap, and the next id up can hold a grey picture for the
 * disabled state. The fixture publishes such bitmaps and diverts message boxes into a list, so a
 * test can tell whether a drawing raised an alert. Tests fill in a draw request by hand, pass it
 * to the menu and read back pixels.
 */
#include "controls/menus/RBitmapTextMenu.h"

#include "framework/core/MessageBoxSink.h"
#include "platform/gdi/SysColors.h"
#include "platform/menus/MenuDefs.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace skin_test;

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr UINT kWithGrey = 5000; // 5001 is its grey picture
constexpr UINT kWithoutGrey = 5010;
constexpr UINT kMissing = 5020;
constexpr int kCell = 82;

// Pictures for the menus, and alerts recorded instead of shown.
class PictureMenuTest : public RSkinFixture
{
protected:
    PictureMenuTest()
    {
        AddBitmap(kWithGrey, SolidPng(kCell, kCell, kRed));
        // This is the grey picture of the item before it; it is blue so that a pixel tells which
        // of the two was drawn.
        AddBitmap(kWithGrey + 1, SolidPng(kCell, kCell, kBlue));
        AddBitmap(kWithoutGrey, SolidPng(kCell, kCell, kRed));
        AddString(7513, "DejaVu Sans");
        Publish();
        // The sink answers OK at once, so no box waits for a user. It captures this fixture, which
        // is why the destructor must put the previous sink back.
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Alerts.emplace_back(request.text.c_str());
                return kAlertOk;
            });
    }
    ~PictureMenuTest() override { SetMessageBoxSink(m_PreviousSink); }

    // Builds the request an owner-drawn menu item gets: the action says why it is drawn, the state
    // how it should look.
    static DRAWITEMSTRUCT Item(UINT id, UINT action, UINT state, HDC dc, const RECT& cell)
    {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = id;
        draw.itemAction = action;
        draw.itemState = state;
        draw.hDC = dc;
        draw.rcItem = cell;
        return draw;
    }

    std::vector<std::string> m_Alerts;
    RAlertMessageSink m_PreviousSink;
};

TEST_F(PictureMenuTest, TheTallestColumnOfCaptionedRowsSetsTheHeight)
{
    // The break at item 4 makes columns of 3 and 4 items, so four rows decide the height.
    RBitmapTextMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT id = 1; id <= 7; ++id)
        menu.AppendTextItem(id, RMBCString("Item"), id == 4 ? MF_MENUBREAK : 0);
    // A row is the caption's height plus the 82 pixel picture and 2 more. The caption's height
    // depends on the font, so it is asked from the menu.
    const std::uint32_t row = std::uint32_t(menu.GetCaptionHeight() + kCell + 2);
    EXPECT_GT(menu.GetCaptionHeight(), 0);
    EXPECT_EQ(menu.GetMenuHeight(), 4 * row + 6);
    MEASUREITEMSTRUCT measure;
    menu.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, row);
}

TEST_F(PictureMenuTest, ADisabledItemShowsItsGreyPictureWhenItHasOne)
{
    RBitmapTextMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendTextItem(kWithGrey, RMBCString("Grey"), 0);
    menu.AppendTextItem(kWithoutGrey, RMBCString("Plain"), 0);
    // The cell must fit the wider of picture and caption, as a caption may be wider than 82
    // pixels.
    const int width = std::max(kCell, menu.GetCaptionWidth());
    const RECT cell{0, 0, width, menu.GetCaptionHeight() + kCell + 2};
    const struct
    {
        UINT id;
        COLORREF picture;
    } cases[] = {{kWithGrey, kBlue}, {kWithoutGrey, kRed}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.id);
        RMemoryTarget target(cell.right, cell.bottom, kGreen);
        DRAWITEMSTRUCT draw = Item(test.id, ODA_DRAWENTIRE, ODS_GRAYED, target.dc(), cell);
        menu.DrawItem(&draw);
        // Item 5000 finds its grey picture at 5001 and shows blue; nothing is published at 5011,
        // so item 5010 keeps its normal red one.
        EXPECT_EQ(target.At(width / 2, kCell / 2), test.picture);
        // The caption is grey on the menu's colour.
        const std::set<COLORREF> caption =
            target.ColoursIn(RECT{0, kCell + 2, width, cell.bottom});
        EXPECT_TRUE(caption.contains(GetSysColor(COLOR_GRAYTEXT)));
    }
    // A missing grey picture is an ordinary case and must not raise an alert.
    EXPECT_TRUE(m_Alerts.empty());
}

TEST_F(PictureMenuTest, MovingTheHighlightAwayRedrawsTheFrameInTheMenuColour)
{
    RBitmapTextMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendTextItem(kWithoutGrey, RMBCString("Plain"), 0);
    const int width = std::max(kCell, menu.GetCaptionWidth());
    const RECT cell{0, 0, width, menu.GetCaptionHeight() + kCell + 2};
    RMemoryTarget target(cell.right, cell.bottom, kGreen);
    // The first drawing puts the highlighted frame on the target, so that the second has something
    // to remove.
    DRAWITEMSTRUCT lit = Item(kWithoutGrey, ODA_DRAWENTIRE, ODS_SELECTED, target.dc(), cell);
    menu.DrawItem(&lit);
    EXPECT_EQ(target.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
    // ODA_SELECT with a state of 0 means that the selection has just left the item. The same
    // target is used, so the corner must really be painted over.
    DRAWITEMSTRUCT left = Item(kWithoutGrey, ODA_SELECT, 0, target.dc(), cell);
    menu.DrawItem(&left);
    EXPECT_EQ(target.At(0, 0), GetSysColor(COLOR_MENU));
}

TEST_F(PictureMenuTest, AMissingPictureIsReportedAndTheMenuStaysUsable)
{
    // Both menu classes go through the same steps by way of the base class pointer.
    std::vector<std::unique_ptr<RBitmapMenu>> menus;
    menus.push_back(std::make_unique<RBitmapMenu>(kCell, kCell));
    menus.push_back(std::make_unique<RBitmapTextMenu>());
    for (auto& menu : menus)
    {
        // The alert list belongs to the fixture and would otherwise carry the first menu's alert
        // into the second round.
        m_Alerts.clear();
        ASSERT_TRUE(menu->CreatePopupMenu());
        menu->AppendBitmapItem(kMissing, 0);
        menu->AppendBitmapItem(kWithoutGrey, 0);
        RMemoryTarget target(200, 200, kGreen);
        DRAWITEMSTRUCT missing = Item(kMissing, ODA_DRAWENTIRE, 0, target.dc(), RECT{0, 0, 100, 100});
        menu->DrawItem(&missing);
        // Stops here if the count is wrong, because the next line reads the first element.
        ASSERT_EQ(m_Alerts.size(), 1u);
        EXPECT_NE(m_Alerts[0].find("F011"), std::string::npos) << m_Alerts[0];
        DRAWITEMSTRUCT next = Item(kWithoutGrey, ODA_DRAWENTIRE, 0, target.dc(), RECT{0, 0, 100, 100});
        menu->DrawItem(&next);
        EXPECT_EQ(target.At(50, 40), kRed);
        // The count is still 1, so drawing the good item raised no further alert.
        EXPECT_EQ(m_Alerts.size(), 1u);
    }
}
} // namespace
