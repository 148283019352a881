// Bitmaps and cursors loaded from a module by id: the 3D grey mapping, the
// caller's colour map, sizes, and cursors on the window under the pointer.
#include "platform/bitmaps/BitmapResources.h"

#include "platform/bitmaps/Cursors.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <QBuffer>

namespace
{
constexpr WORD kGreys = 22179;
constexpr WORD kCursor = 13100;

// PNG keeps colours exactly, which lets the tests compare pixels for equality after encoding and
// loading.
std::vector<std::byte> Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
    return std::vector<std::byte>(data, data + bytes.size());
}

// The three 3D greys and red.
QImage Greys()
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(128, 128, 128));
    image.setPixel(1, 0, qRgb(192, 192, 192));
    image.setPixel(2, 0, qRgb(223, 223, 223));
    image.setPixel(3, 0, qRgb(255, 0, 0));
    return image;
}

// Qt and COLORREF order the red and blue bytes differently, so the colour is rebuilt channel by
// channel and not copied as a number.
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    const QRgb pixel = BitmapToImage(bitmap).pixel(x, y);
    return RGB(BYTE(qRed(pixel)), BYTE(qGreen(pixel)), BYTE(qBlue(pixel)));
}

// Reads four pixels because that is the width of the image Greys makes; a narrower bitmap would
// not do here.
std::vector<COLORREF> RowOf(HBITMAP bitmap)
{
    std::vector<COLORREF> row;
    for (int x = 0; x < 4; ++x)
        row.push_back(PixelOf(bitmap, x, 0));
    return row;
}

// Replaces two things the whole process shares, the system colours and the program's resources,
// and puts the colours back and empties the resources afterwards.
class ModuleImages : public testing::Test
{
protected:
    // The order follows the pixels of Greys: 128 maps to the shadow colour, 192 to the face colour
    // and 223 to the light colour.
    const int indices_[3] = {COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_3DLIGHT};
    COLORREF saved_[3] = {};

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            saved_[i] = GetSysColor(indices_[i]);
        // The values differ from one another and from the three greys. A mapped pixel therefore
        // tells which system colour it took, and cannot be mistaken for one that was left alone.
        const COLORREF distinct[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
        SetSysColors(3, indices_, distinct);
        ResourceLibraryBuilder builder;
        ASSERT_TRUE(builder.Add(ResourceName::FromId(2), ResourceName::FromId(kGreys), Png(Greys())));
        QImage arrow(16, 16, QImage::Format_ARGB32);
        arrow.fill(qRgba(0, 0, 0, 255));
        CursorResource cursor;
        // Unequal coordinates would reveal swapped axes. With the 16 x 16 image they also give the
        // scaled hot spot checked later.
        cursor.hotX = 3;
        cursor.hotY = 4;
        cursor.png = Png(arrow);
        ASSERT_TRUE(builder.Add(ResourceName::FromId(1), ResourceName::FromId(kCursor), cursor.Encode()));
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(builder.Write()));
    }
    void TearDown() override
    {
        SetSysColors(3, indices_, saved_);
        // An empty library takes the place of this one, so the bitmap and cursor cannot be found
        // by tests that run later.
        ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write());
    }
};

TEST_F(ModuleImages, LoadImageMapsTheThreeGreysOnRequest)
{
    const std::vector<COLORREF> mapped = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(255, 0, 0)};
    const std::vector<COLORREF> plain = {RGB(128, 128, 128), RGB(192, 192, 192), RGB(223, 223, 223),
                                         RGB(255, 0, 0)};
    struct RCase
    {
        UINT flags;
        // Refers to one of the two vectors above, which outlive the table.
        const std::vector<COLORREF>& row;
    };
    // LR_LOADMAP3DCOLORS alone decides whether the greys are mapped; adding LR_CREATEDIBSECTION
    // makes no difference to the colours.
    const RCase cases[] = {
        {LR_LOADMAP3DCOLORS, mapped},
        {LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION, mapped},
        {LR_DEFAULTCOLOR, plain},
        {LR_CREATEDIBSECTION, plain},
    };
    for (const RCase& row : cases)
    {
        // The null instance stands for the program's own resources, and a size of 0 x 0 keeps the
        // size of the resource.
        const HBITMAP bitmap(LoadImage(HINSTANCE(), MAKEINTRESOURCE(kGreys), IMAGE_BITMAP, 0, 0, row.flags));
        ASSERT_TRUE(bitmap) << row.flags;
        EXPECT_EQ(RowOf(bitmap), row.row) << row.flags;
        DeleteObject(bitmap);
    }
    // LoadBitmap has no flags to ask for the mapping, so the greys must come through as stored.
    const HBITMAP plainLoad = LoadBitmap(HINSTANCE(), MAKEINTRESOURCE(kGreys));
    EXPECT_EQ(RowOf(plainLoad), plain);
    DeleteObject(plainLoad);
}

TEST_F(ModuleImages, SizesMissingResourcesAndOtherKinds)
{
    // The resource is 4 x 1, so 15 x 15 proves that the requested size is used.
    const HBITMAP scaled(
        LoadImage(HINSTANCE(), MAKEINTRESOURCE(kGreys), IMAGE_BITMAP, 15, 15, LR_LOADMAP3DCOLORS));
    BITMAP info;
    ASSERT_TRUE(GetObject(scaled, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 15);
    EXPECT_EQ(info.bmHeight, 15);
    DeleteObject(scaled);
    EXPECT_FALSE(LoadImage(HINSTANCE(), MAKEINTRESOURCE(1), IMAGE_BITMAP, 0, 0, 0));
    // The id exists, but as a bitmap. Lookup goes by type as well as id, so asking for an icon or
    // a cursor finds nothing.
    EXPECT_FALSE(LoadImage(HINSTANCE(), MAKEINTRESOURCE(kGreys), IMAGE_ICON, 0, 0, 0));
    EXPECT_FALSE(LoadImage(HINSTANCE(), MAKEINTRESOURCE(kGreys), IMAGE_CURSOR, 0, 0, 0))
        << "a bitmap is not a cursor";
    EXPECT_EQ(LoadBitmap(HINSTANCE(), MAKEINTRESOURCE(1)), HBITMAP());
}

TEST_F(ModuleImages, MappedBitmapsTakeTheCallersMap)
{
    // The map lists neither 128 nor 223, and both are expected unchanged: a caller's map takes the
    // place of the system colour mapping and does not add to it.
    const COLORMAP map[] = {{RGB(192, 192, 192), RGB(10, 20, 30)}, {RGB(255, 0, 0), RGB(0, 0, 255)}};
    const HBITMAP bitmap = CreateMappedBitmap(HINSTANCE(), kGreys, 0, map, 2);
    EXPECT_EQ(RowOf(bitmap), (std::vector<COLORREF>{RGB(128, 128, 128), RGB(10, 20, 30), RGB(223, 223, 223),
                                                    RGB(0, 0, 255)}));
    DeleteObject(bitmap);
    CBitmap loaded;
    ASSERT_TRUE(loaded.LoadMappedBitmap(kGreys));
    EXPECT_EQ(PixelOf(loaded, 0, 0), RGB(1, 2, 3)) << "without a map, grey 128 is the shadow colour";
    CBitmap plain;
    ASSERT_TRUE(plain.LoadBitmap(kGreys));
    EXPECT_EQ(PixelOf(plain, 1, 0), RGB(192, 192, 192));
    EXPECT_FALSE(plain.LoadBitmap(1));
    EXPECT_EQ(CreateMappedBitmap(HINSTANCE(), 1, 0, map, 2), HBITMAP());
}

TEST_F(ModuleImages, CursorsLoadSharedOrOwnAndShowOnTheWindowUnderThePointer)
{
    const HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow) << "shared";
    // Destroying a shared cursor reports success but leaves it in place, as the same handle coming
    // back on the next line shows.
    EXPECT_TRUE(DestroyCursor(arrow));
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow);
    EXPECT_FALSE(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(1)));

    const HCURSOR fromModule = LoadCursor(HINSTANCE(), MAKEINTRESOURCE(kCursor));
    ASSERT_TRUE(fromModule);
    EXPECT_NE(fromModule, arrow);
    // 32 x 32 doubles the 16 x 16 resource, while 0 x 0 below keeps its size. These two belong to
    // the test and are destroyed at its end.
    const HCURSOR own(LoadImage(HINSTANCE(), MAKEINTRESOURCE(kCursor), IMAGE_CURSOR, 32, 32, 0));
    const HCURSOR another(LoadImage(HINSTANCE(), MAKEINTRESOURCE(kCursor), IMAGE_CURSOR, 0, 0, 0));
    ASSERT_TRUE(own);
    EXPECT_NE(own, another) << "LoadImage gives a cursor of its own";

    window_test::RWindowFixture windows;
    const HWND window = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND(), 0, RECT{0, 0, 100, 80});
    // SetCursor changes the shape on the window under the pointer, so the pointer is put inside
    // the window and the hit confirmed before any cursor is set.
    window_detail::SetCursorPosition(POINT{50, 40});
    ASSERT_EQ(WindowFromPoint(POINT{50, 40}), window);
    QWidget* widget = window_test::RWindowFixture::WidgetOf(window);

    SetCursor(LoadCursor(HINSTANCE(), IDC_CROSS));
    EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);
    // SetCursor answers the cursor it replaces, here the shared cross.
    EXPECT_EQ(SetCursor(fromModule), LoadCursor(HINSTANCE(), IDC_CROSS));
    EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(3, 4));
    SetCursor(own);
    // 3 x 32 / 16 = 6 and 4 x 32 / 16 = 8.
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(6, 8)) << "the hot spot scales with the cursor";
    // A null cursor hides the pointer, which Qt shows as the blank shape.
    EXPECT_EQ(SetCursor(HCURSOR()), own);
    EXPECT_EQ(widget->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(GetCursor(), HCURSOR());

    EXPECT_TRUE(DestroyCursor(own));
    // The first call ended the handle, so the second finds nothing to destroy.
    EXPECT_FALSE(DestroyCursor(own));
    EXPECT_EQ(SetCursor(own), HCURSOR()) << "a destroyed cursor changes nothing";
    EXPECT_EQ(widget->cursor().shape(), Qt::BlankCursor);
    DestroyCursor(another);
}
} // namespace
