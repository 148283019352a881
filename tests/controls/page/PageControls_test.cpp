/*
 * Exercises the parts of a property page: a picture strip, the flushing of mouse clicks, the
 * page's background and overlay, and the owner-drawn list. The fixture publishes small
 * single-colour bitmaps, two strings and two page templates, one with a list box and one with a
 * check box. Page tests create a real window, set the background, invalidate it and then read
 * pixels from it. List drawing is tested without a window, by passing hand-filled measure and draw
 * requests to the list object.
 */
#include "controls/page/FlushMouseClicks.h"
#include "controls/page/RBitmapListBox.h"
#include "controls/page/RBitmapPPage.h"
#include "controls/page/RWindowsImage.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/MessageQueue.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

using namespace skin_test;

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr WORD kRedCell = 4201;
constexpr WORD kBlueWide = 4202;
constexpr WORD kBackground = 4203;
constexpr WORD kMissing = 4299;
constexpr WORD kPage = 4301;
constexpr WORD kCheckBoxPage = 4302;

class PageControlsTest : public RSkinFixture
{
protected:
    PageControlsTest()
    {
        AddBitmap(kRedCell, SolidPng(4, 3, kRed));
        AddBitmap(kBlueWide, SolidPng(8, 6, kBlue)); // stretched into a 4 x 3 cell
        AddBitmap(kBackground, SolidPng(20, 10, kBlue));
        AddString(27933, "Address stickers");
        AddString(kRedCell, "Red");
        DialogTemplate page;
        page.style = WS_POPUP | WS_VISIBLE;
        page.cx = 40;
        page.cy = 40;
        DialogItemTemplate list;
        list.className = "ListBox";
        list.id = 1097;
        // An owner-drawn list box without LBS_HASSTRINGS stores a number for each entry instead of
        // a text, which lets the entries be string ids.
        list.style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
        list.cx = 30;
        list.cy = 30;
        page.items.push_back(list);
        AddDialog(ResourceName::FromId(kPage), page);
        DialogItemTemplate box;
        box.className = "Button";
        box.id = 1148;
        box.style = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
        box.cx = 30;
        box.cy = 8;
        // The template is used again: the box replaces the list, while the style and size stay.
        page.items = {box};
        AddDialog(ResourceName::FromId(kCheckBoxPage), page);
        Publish();
    }
};

TEST_F(PageControlsTest, APictureStripKeepsOneCellPerBitmap)
{
    RWindowsImage strip;
    EXPECT_FALSE(strip.Create(3, kMissing));
    EXPECT_FALSE(strip.Create(0, kRedCell));
    // The bitmap given here sets the cell size of 4 x 3 but fills no cell, since three more can be
    // added below.
    ASSERT_TRUE(strip.Create(3, kRedCell));
    EXPECT_EQ(strip.GetCellSize(), (SIZE{4, 3}));
    EXPECT_EQ(strip.GetCellCount(), 3);
    EXPECT_TRUE(strip.AddBitmap(kRedCell));
    // The failed bitmap still uses up cell 1, so the blue one lands in cell 2 and the strip is
    // then full.
    EXPECT_FALSE(strip.AddBitmap(kMissing)); // its cell stays white
    EXPECT_TRUE(strip.AddBitmap(kBlueWide));
    EXPECT_FALSE(strip.AddBitmap(kRedCell)); // full

    const HDC screen = GetDC(HWND());
    const HDC target = CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 12, 3);
    ReleaseDC(HWND(), screen);
    const HGDIOBJ previous = SelectObject(target, bitmap);
    for (int cell = 0; cell < 3; ++cell)
        strip.Draw(target, cell * 4, 0, cell);
    // The cells are drawn 4 pixels apart, so x = 1, 5 and 9 fall into cells 0, 1 and 2.
    EXPECT_EQ(GetPixel(target, 1, 1), kRed);
    EXPECT_EQ(GetPixel(target, 5, 1), kWhite);
    EXPECT_EQ(GetPixel(target, 9, 1), kBlue);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(target, previous);
    DeleteObject(bitmap);
    DeleteDC(target);
}

TEST_F(PageControlsTest, FlushMouseClicksDropsOnlyLeftButtonMessages)
{
    RBitmapPPage page(kPage, 0);
    ASSERT_TRUE(page.Create(kPage));
    // Clears out what creating the page has posted, so that the queue holds just the four messages
    // below.
    PumpPostedMessages();
    page.PostMessage(WM_LBUTTONDOWN);
    page.PostMessage(WM_LBUTTONDBLCLK);
    page.PostMessage(WM_RBUTTONDOWN);
    page.PostMessage(WM_LBUTTONUP);
    FlushMouseClicks();
    MSG message;
    // The right button message was posted third; it can come first only if the two before it were
    // dropped.
    ASSERT_TRUE(PeekMessage(&message, page.GetSafeHwnd(), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_RBUTTONDOWN);
    // The range from WM_LBUTTONDOWN to WM_LBUTTONDBLCLK also contains WM_LBUTTONUP, so one call
    // covers the three left button messages.
    EXPECT_FALSE(PeekMessage(&message, page.GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE));
    page.DestroyWindow();
}

TEST_F(PageControlsTest, APageStartsWithoutSelectionAndPaintsItsBackground)
{
    RBitmapPPage page(kPage, 0);
    EXPECT_EQ(page.GetSelection(), -1);
    ASSERT_TRUE(page.Create(kPage));
    // An id without a bitmap leaves a null handle, and a valid id set afterwards still works.
    page.SetBackgroundBitmap(kMissing);
    EXPECT_EQ(page.GetBackgroundBitmap(), HBITMAP());
    page.SetBackgroundBitmap(kBackground);
    EXPECT_NE(page.GetBackgroundBitmap(), HBITMAP());
    EXPECT_EQ(page.GetBackgroundId(), kBackground);
    page.Invalidate();
    // The 20 x 10 picture, and below it a second copy.
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 5, 5), kBlue);
    // The second copy covers rows 10 to 19, so y = 15 lies in it.
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 5, 15), kBlue);
    // What neither copy covers has the face colour, not what was there before.
    RECT client;
    page.GetClientRect(&client);
    // The page's size in pixels depends on the dialog font, so make sure that the points at 21 lie
    // inside it.
    ASSERT_GT(client.bottom, 21);
    ASSERT_GT(client.right, 21);
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 5, 21), GetSysColor(COLOR_BTNFACE));
    // x = 21 is past the 20 pixel wide picture, which is repeated downwards but not to the right.
    EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 21, 5), GetSysColor(COLOR_BTNFACE));
    page.DestroyWindow();
}

TEST_F(PageControlsTest, ACheckBoxShowsThePageBackgroundBehindIt)
{
    RBitmapPPage page(kCheckBoxPage, 0);
    ASSERT_TRUE(page.Create(kCheckBoxPage));
    page.SetBackgroundBitmap(kBackground);
    page.Invalidate();
    const HWND box = page.GetDlgItem(1148)->GetSafeHwnd();
    RECT client;
    GetClientRect(box, &client);
    // Inside the 20 x 10 picture the page starts with.
    ASSERT_GT(client.right, 18);
    // x = 18 is to the right of the check mark and still within the picture's 20 columns.
    EXPECT_EQ(PixelOf(box, 18, 5), kBlue);
    // Edit boxes keep their own colours.
    EXPECT_NE(page.SendMessage(WM_CTLCOLOREDIT, 0, 0), static_cast<LRESULT>(GetStockObject(NULL_BRUSH).id));
    page.DestroyWindow();
}

TEST_F(PageControlsTest, APaletteChangeAndAnActivationRepaintThePage)
{
    RBitmapPPage page(kPage, 0);
    ASSERT_TRUE(page.Create(kPage));
    page.SetBackgroundBitmap(kBackground);
    page.Invalidate();
    // Reading the pixel first makes sure that the page has been painted; a paint still pending
    // would cover the red in the case that must not repaint.
    ASSERT_EQ(PixelOf(page.GetSafeHwnd(), 5, 5), kBlue);
    const struct
    {
        UINT message;
        WPARAM wParam;
        bool repaints;
    } cases[] = {
        {WM_PALETTECHANGED, 0, true},
        {WM_ACTIVATE, WA_ACTIVE, true},
        {WM_ACTIVATE, WA_CLICKACTIVE, true},
        {WM_ACTIVATE, WA_INACTIVE, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.message << " " << test.wParam);
        // Spoil the page without telling it.
        const HDC dc = GetDC(page.GetSafeHwnd());
        // The red square covers the point (5, 5) that is read after the message.
        const RECT spoilt{0, 0, 10, 10};
        const HBRUSH red = CreateSolidBrush(kRed);
        FillRect(dc, &spoilt, red);
        DeleteObject(red);
        ReleaseDC(page.GetSafeHwnd(), dc);
        page.SendMessage(test.message, test.wParam, 0);
        // Blue means that the message made the page paint again; after WA_INACTIVE the red must
        // still be there.
        EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 5, 5), test.repaints ? kBlue : kRed);
    }
    page.DestroyWindow();
}

// A page with a picture over its background, as a derived page sets it.
class ROverlaidPage : public RBitmapPPage
{
public:
    // The overlay is chosen in the constructor, before the window exists, and its top left corner
    // goes to (6, 2).
    ROverlaidPage(UINT overlay) : RBitmapPPage(kPage, 0) { SetOverlay(overlay, 6, 2); }
};

TEST_F(PageControlsTest, AnOverlayIsDrawnOnTheBackgroundAtItsPositionWithoutASecondCopy)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // With an overlay the background is drawn once, so the point below it has the face colour.
    // When the overlay's bitmap is missing, the second copy is drawn as usual.
    const struct
    {
        UINT overlay;
        COLORREF underOverlay, belowBackground;
    } cases[] = {
        {kRedCell, kRed, face},
        {kMissing, kBlue, kBlue}, // an overlay that is not there leaves the plain background
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.overlay);
        ROverlaidPage page(test.overlay);
        ASSERT_TRUE(page.Create(kPage));
        page.SetBackgroundBitmap(kBackground);
        page.Invalidate();
        EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 7, 3), test.underOverlay);
        // The 4 x 3 overlay at (6, 2) covers x 6 to 9 and y 2 to 4, so this is its last pixel; (2,
        // 2) and (11, 6) lie outside it.
        EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 9, 4), test.underOverlay);
        EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 2, 2), kBlue);
        EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 11, 6), kBlue);
        EXPECT_EQ(PixelOf(page.GetSafeHwnd(), 5, 15), test.belowBackground);
        page.DestroyWindow();
    }
}

TEST_F(PageControlsTest, TheSheetListHoldsStringIds)
{
    RBitmapPPage page(kPage, 0);
    ASSERT_TRUE(page.Create(kPage));
    RBitmapListBox list(false);
    // The list object takes over the list box that the page's template has already created.
    ASSERT_TRUE(list.SubclassDlgItem(1097, &page));
    EXPECT_EQ(list.AddEntry(27933), 0);
    // No string is published for 27934, yet the entry is added and its id can be read back.
    EXPECT_EQ(list.AddEntry(27934), 1);
    EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 2);
    EXPECT_EQ(list.GetEntryId(1), 27934u);
    EXPECT_EQ(list.SendMessage(LB_GETITEMHEIGHT, 0), 22);
    // The windows go while the page and the list object are both still alive.
    page.DestroyWindow();
}

TEST_F(PageControlsTest, AnEntryShowsItsPictureAndTextWithTheHighlightJustBeforeTheText)
{
    // Without pictures an entry is 22 pixels high with its text at x = 10; with them it is 36 high
    // and the text moves to 42, clear of the picture.
    const struct
    {
        bool pictures;
        int height;
        int textX;
    } cases[] = {{false, 22, 10}, {true, 36, 42}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pictures);
        RBitmapListBox list(test.pictures);
        EXPECT_EQ(list.GetEntryHeight(), test.height);
        MEASUREITEMSTRUCT measure{};
        list.MeasureItem(measure);
        EXPECT_EQ(measure.itemHeight, UINT(test.height));

        RMemoryTarget target(200, test.height, kBlue);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_LISTBOX;
        draw.itemID = 0;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ODS_SELECTED;
        // The id 4201 names both the bitmap and the string "Red", so one number supplies the
        // picture and the text.
        draw.itemData = kRedCell;
        draw.hDC = target.dc();
        draw.rcItem = RECT{0, 0, 200, test.height};
        list.DrawItem(draw);
        const int middle = test.height / 2;
        // The highlight starts 8 pixels before the text, at x = 2 or 34; the pixel to its left
        // keeps the window colour.
        EXPECT_EQ(target.At(test.textX - 8, middle), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(target.At(test.textX - 9, middle), GetSysColor(COLOR_WINDOW));
        // The 4 x 3 picture at (2, 2); without pictures the highlight is there.
        EXPECT_EQ(target.At(3, 3), test.pictures ? kRed : GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(target.At(0, 0), GetSysColor(COLOR_HIGHLIGHT)); // the frame about the entry
        EXPECT_TRUE(target.ColoursIn(RECT{test.textX, 0, 200, test.height}).contains(GetSysColor(COLOR_HIGHLIGHTTEXT)));

        // Losing the selection draws it back in the window's colours.
        draw.itemAction = ODA_SELECT;
        // Only the action and state change, and the target is the same, so the second drawing must
        // paint over the highlight and the frame.
        draw.itemState = 0;
        list.DrawItem(draw);
        EXPECT_EQ(target.At(test.textX - 8, middle), GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(target.At(0, 0), GetSysColor(COLOR_WINDOW));
    }
}

} // namespace
