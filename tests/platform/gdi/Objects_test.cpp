// Handles, selection, saved states, bitmap records and device facts.
#include "tests/platform/gdi/GdiTestSupport.h"

#include "platform/gdi/GdiClasses.h"

#include <QPainter>

#include <cstring>

namespace
{
// Exercises the life of drawing objects and the facts that contexts and bitmaps report. Selecting
// an object, or saving a state that refers to it, blocks its deletion, so the tests first put the
// earlier object back or delete the context and only then expect DeleteObject to succeed. Further
// tests cover bitmap row layout, device measurements, region arithmetic and the wrapper classes.
// Each test creates its own contexts and objects, so none depends on another having run.
TEST(Selection, AnswersThePreviousObjectAndGuardsSelectedObjects)
{
    const HDC dc = CreateCompatibleDC(HDC());
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen)); // still selected
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), HGDIOBJ(pen));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // already gone
    EXPECT_EQ(GetObjectType(pen), 0u);

    // A bitmap is selected into one memory context at a time.
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    const HDC other = CreateCompatibleDC(HDC());
    const HGDIOBJ initial = SelectObject(dc, bitmap);
    EXPECT_EQ(GetObjectType(initial), OBJ_BITMAP);
    // The bitmap is still selected into dc, so the second context is refused and the bitmap stays
    // where it was.
    EXPECT_FALSE(SelectObject(other, bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    // Putting the initial bitmap back frees this one, which is why the same selection into the
    // other context now succeeds.
    SelectObject(dc, initial);
    EXPECT_TRUE(SelectObject(other, bitmap));
    DeleteDC(other); // releases its selection
    EXPECT_TRUE(DeleteObject(bitmap));

    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH);
    // A value that names no live object is refused instead of being selected.
    EXPECT_FALSE(SelectObject(dc, HGDIOBJ(0xDEADu)));
    DeleteDC(dc);
}

TEST(Selection, BitmapsCannotGoIntoContextsThatAreNotMemoryContexts)
{
    QImage image(2, 2, QImage::Format_RGB32);
    // This context draws straight onto an image, so there is no selected bitmap that another could
    // replace.
    const HDC window = CreateImageDC(&image);
    const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    EXPECT_FALSE(SelectObject(window, bitmap));
    DeleteDC(window);
    DeleteObject(bitmap);
}

TEST(SavedStates, RestoreObjectsColoursAndClipping)
{
    const HDC dc = CreateCompatibleDC(HDC());
    const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    // SaveDC answers the level just saved, counting from 1. Level 1 holds the untouched defaults
    // that the checks further down compare against.
    EXPECT_EQ(SaveDC(dc), 1);
    SelectObject(dc, brush);
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_XORPEN);
    // An empty clip area, set after level 1 was saved. If restoring forgot the clipping,
    // GetClipBox below would report an empty region.
    IntersectClipRect(dc, 0, 0, 0, 0);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(2, 2, 2));
    // A negative argument counts back from the newest level, so -1 takes back level 2 and the text
    // colour returns to the one set before it was saved.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    // A positive argument names the level itself. Level 1 is used up by this, so asking for it
    // again further down fails.
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION); // the 1 x 1 default bitmap
    EXPECT_FALSE(RestoreDC(dc, 1));                // nothing left to restore
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(dc);
}

TEST(SavedStates, ObjectsHeldBySavedStatesStayAlive)
{
    const HDC dc = CreateCompatibleDC(HDC());
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    SelectObject(dc, pen);
    SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // The pen is no longer the current one, but the saved level still refers to it. Deleting it
    // now would leave RestoreDC with a dead handle to select.
    EXPECT_FALSE(DeleteObject(pen));
    RestoreDC(dc, -1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), HGDIOBJ(pen));
    // Restoring made the pen current again, so it has to be swapped out once more before it can be
    // deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    DeleteDC(dc);
}

TEST(Bitmaps, RecordsRowsAndCompatibleDepths)
{
    struct RCase
    {
        int width, height;
        UINT bits;
        LONG widthBytes;
    };
    // Rows are padded to whole 16-bit words. 17 mono pixels need two words, so 4 bytes, while 23
    // pixels of 32 bits take 23 * 4 = 92 bytes with no padding.
    const RCase cases[] = {{1, 1, 1, 2}, {16, 2, 1, 2}, {17, 3, 1, 4}, {23, 1, 32, 92}};
    for (const RCase& c : cases)
    {
        const HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, c.bits, nullptr);
        BITMAP info;
        ASSERT_EQ(GetObject(bitmap, sizeof(info), &info), int(sizeof(BITMAP)));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes) << c.width;
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(GetObject(bitmap, 4, &info), 0); // buffer too small
        DeleteObject(bitmap);
    }
    // Three refusals: a depth of 8 bits, a zero width, and a size whose 100000 * 100000 * 4 =
    // 40,000,000,000 bytes would not fit a 32-bit count.
    EXPECT_FALSE(CreateBitmap(4, 4, 1, 8, nullptr));
    EXPECT_FALSE(CreateBitmap(0, 4, 1, 32, nullptr));
    EXPECT_FALSE(CreateBitmap(100000, 100000, 1, 32, nullptr));

    // Compatible bitmaps follow the selected bitmap of a memory context (a
    // fresh one holds mono), else the screen.
    const HDC memory = CreateCompatibleDC(HDC());
    BITMAP info;
    const HBITMAP fromFresh = CreateCompatibleBitmap(memory, 8, 8);
    GetObject(fromFresh, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    const HBITMAP fromScreen = CreateCompatibleBitmap(HDC(), 8, 8);
    GetObject(fromScreen, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(fromFresh);
    DeleteObject(fromScreen);
    DeleteDC(memory);
}

TEST(Bitmaps, BitsRoundTripThroughTheirRows)
{
    // 0xA5 is 10100101, so pixel 0 of the first row is set and pixel 1 is clear. The top bit of
    // 0x80 is pixel 8, the ninth. The second row is the next two zero bytes, and the last four
    // bytes of the array are not copied.
    const BYTE rows[] = {0xA5, 0x80, 0x00, 0x00, 0x5A, 0x00, 0x00, 0x00};
    const HBITMAP mono = CreateBitmap(9, 2, 1, 1, nullptr);
    // Width 9 takes two bytes a row.
    EXPECT_EQ(SetBitmapBits(mono, 4, rows), 4);
    BYTE back[4] = {};
    EXPECT_EQ(GetBitmapBits(mono, 4, back), 4);
    EXPECT_EQ(std::memcmp(back, rows, 4), 0);
    const HDC dc = CreateCompatibleDC(HDC());
    const HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(dc, 8, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 0, 1), kBlack);
    // The bitmap has to leave the context before DeleteObject at the end can succeed.
    SelectObject(dc, old);
    DeleteDC(dc);

    BITMAP info;
    BYTE* pixels = GetBitmapPixels(mono, &info);
    ASSERT_NE(pixels, nullptr);
    // The record and the return value give the same address, so a caller may use either to reach
    // the rows.
    EXPECT_EQ(info.bmBits, pixels);
    EXPECT_EQ(pixels[0], 0xA5);
    DeleteObject(mono);
}

TEST(DeviceCaps, AnswerTheTargetsFacts)
{
    const HDC screen = CreateCompatibleDC(HDC());
    struct RCase
    {
        int index, expected;
    };
    for (const RCase& c : {RCase{LOGPIXELSX, 96}, RCase{LOGPIXELSY, 96}, RCase{BITSPIXEL, 32},
                           RCase{PLANES, 1}, RCase{TECHNOLOGY, DT_RASDISPLAY}, RCase{DRIVERVERSION, 0x4000}})
        EXPECT_EQ(GetDeviceCaps(screen, c.index), c.expected) << c.index;
    DeleteDC(screen);

    // A printer page at 600 dpi on Letter paper with quarter-inch margins.
    QImage page(100, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    // At 600 dots per inch the sheet is 8.5 * 600 = 5100 by 11 * 600 = 6600 dots. A margin of 150
    // on both sides leaves 5100 - 300 = 4800 by 6600 - 300 = 6300 printable dots.
    RDeviceFacts facts;
    facts.dpiX = facts.dpiY = 600;
    facts.width = 4800;
    facts.height = 6300;
    facts.physicalWidth = 5100;
    facts.physicalHeight = 6600;
    facts.physicalOffsetX = 150;
    facts.physicalOffsetY = 150;
    facts.technology = DT_RASPRINTER;
    const HDC printer = CreatePainterDC(&painter, facts);
    // HORZSIZE is the printable width in millimetres: 4800 / 600 * 25.4 = 203.2, answered as 203.
    // The 100 x 100 image under the painter plays no part in these answers.
    for (const RCase& c : {RCase{HORZRES, 4800}, RCase{VERTRES, 6300}, RCase{PHYSICALWIDTH, 5100},
                           RCase{PHYSICALHEIGHT, 6600}, RCase{PHYSICALOFFSETX, 150},
                           RCase{PHYSICALOFFSETY, 150}, RCase{HORZSIZE, 203}, RCase{LOGPIXELSY, 600}})
        EXPECT_EQ(GetDeviceCaps(printer, c.index), c.expected) << c.index;
    // A compatible context carries its reference's facts.
    const HDC memory = CreateCompatibleDC(printer);
    EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), 600);
    DeleteDC(memory);
    DeleteDC(printer);
}

TEST(Regions, CombineAndBox)
{
    const HRGN a = CreateRectRgn(0, 0, 10, 10);
    const HRGN b = CreateRectRgn(5, 5, 20, 20);
    // CombineRgn writes into a region that already exists, so the result starts out as an empty
    // one.
    const HRGN result = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    EXPECT_EQ(GetRgnBox(result, &box), NULLREGION);
    EXPECT_EQ(CombineRgn(result, a, b, RGN_AND), SIMPLEREGION);
    GetRgnBox(result, &box);
    EXPECT_EQ(box, (RECT{5, 5, 10, 10}));
    // Two squares overlapping at a corner do not form a rectangle, hence the complex answer. The
    // point (19, 0) tested below lies inside the bounding box of the union but in neither square.
    EXPECT_EQ(CombineRgn(result, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(result, 19, 19));
    EXPECT_FALSE(PtInRegion(result, 19, 0));
    // A difference needs both operands, so a null second region is an error and not an empty one.
    EXPECT_EQ(CombineRgn(result, a, HRGN(), RGN_DIFF), RGN_ERROR);
    for (const HRGN region : {a, b, result})
        DeleteObject(region);
}

TEST(ClassShapes, WrappersOwnTheirHandles)
{
    // The raw handle is kept outside the block so that it can still be queried once its wrapper is
    // gone.
    HGDIOBJ handle;
    {
        CPen pen(PS_DOT, 1, RGB(4, 5, 6));
        handle = pen.GetSafeHandle();
        LOGPEN record;
        ASSERT_EQ(pen.GetObject(sizeof(record), &record), int(sizeof(LOGPEN)));
        EXPECT_EQ(record.lopnStyle, UINT(PS_DOT));
        EXPECT_EQ(record.lopnColor, RGB(4, 5, 6));
        // Declared after the pen, so it is destroyed first and the context is gone before the
        // pen's wrapper deletes its handle.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CPen* previous = dc.SelectObject(&pen);
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(previous->GetSafeHandle(), GetStockObject(BLACK_PEN));
        dc.SelectObject(previous);
    }
    EXPECT_EQ(GetObjectType(handle), 0u); // deleted with its wrapper
}
} // namespace
