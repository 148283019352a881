#include "editors/headline/RImageGridCtrl.h"

#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/paint/Paint.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
constexpr WORD kStrip = 14990;
constexpr int kCell = 12;

// Cell i of the strip is filled with red 40 x i.
std::vector<std::byte> StripPng(int cells)
{
    RPixelImage image;
    image.width = cells * kCell;
    image.height = kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(0xFF000000u | (std::uint32_t(40 * (x / kCell)) << 16));
    return EncodePixels(image, EImageFormat::kPng).data;
}

// A resource library of its own, in front while the test runs, so that the
// program's embedded resources stay as they are.
class ImageGridTest : public testing::Test
{
protected:
    ImageGridTest()
    {
        ResourceLibraryBuilder library;
        library.Add(ResourceName::FromId(2), ResourceName::FromId(kStrip), StripPng(5));
        const std::vector<std::byte> bytes = library.Write();
        // Libraries open by bare name from the program folder only.
        const std::string name = "ImageGridTest" + std::to_string(::getpid()) + ".dll";
        m_Path = std::filesystem::path(ProgramFolder()) / name;
        std::ofstream(m_Path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        m_Module = LoadLibrary(name.c_str());
        EXPECT_TRUE(m_Module);
        m_Previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Module);
        RegisterControlClasses();
        RGridCtrlBase::RegisterWindowClass();
        EXPECT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, HWND(), HMENU()));
        EXPECT_TRUE(grid.Create(kGridWindowClass, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 2 * 30, 3 * 30}, &parent,
                                1001));
    }
    ~ImageGridTest() override
    {
        grid.DestroyWindow();
        parent.DestroyWindow();
        AfxSetResourceHandle(m_Previous);
        FreeLibrary(m_Module);
        std::filesystem::remove(m_Path);
    }

    COLORREF Pixel(int x, int y)
    {
        UpdateWindow(grid.GetSafeHwnd());
        const HDC dc = GetDC(grid.GetSafeHwnd());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(grid.GetSafeHwnd(), dc);
        return colour;
    }

    std::filesystem::path m_Path;
    HMODULE m_Module{};
    HINSTANCE m_Previous{};
    CWnd parent;
    RImageGridCtrl grid;
};

TEST_F(ImageGridTest, TheGridShowsOneCellOfTheStripAnItem)
{
    RBitmapImageList strip;
    ASSERT_TRUE(strip.Create(kStrip, kCell, kCell, 0, kNoMaskColor));
    grid.SetImageList(&strip, 3);
    EXPECT_EQ(grid.GetCount(), 3);
    grid.SetImageList(&strip, -1);
    EXPECT_EQ(grid.GetCount(), 5);
    // More than the strip holds is capped at its cells.
    grid.SetImageList(&strip, 9);
    EXPECT_EQ(grid.GetCount(), 5);
    grid.SizeCellsToClient(2, 3);
    for (const int item : {0, 3, 4})
    {
        RECT cell{};
        ASSERT_TRUE(grid.GetItemRect(item, &cell));
        const int x = (cell.left + cell.right) / 2;
        const int y = (cell.top + cell.bottom) / 2;
        EXPECT_EQ(Pixel(x, y), RGB(40 * item, 0, 0)) << item;
        // The picture sits centred in a sunken frame, seen on all four sides.
        EXPECT_EQ(Pixel(x - kCell / 2, y), GetSysColor(COLOR_BTNSHADOW)) << item;
        EXPECT_EQ(Pixel(x + kCell / 2 - 1, y), GetSysColor(COLOR_BTNHIGHLIGHT)) << item;
        EXPECT_EQ(Pixel(x + kCell / 2, y), GetSysColor(COLOR_BTNFACE)) << item;
    }
}

// The chosen preset must show while the focus is elsewhere (on the page's
// other controls), and only the chosen one.
TEST_F(ImageGridTest, TheChosenItemIsRingedWithoutTheFocus)
{
    RBitmapImageList strip;
    ASSERT_TRUE(strip.Create(kStrip, kCell, kCell, 0, kNoMaskColor));
    grid.SetImageList(&strip, -1);
    grid.SizeCellsToClient(2, 3);
    SetFocus(parent.GetSafeHwnd());
    ASSERT_NE(GetFocus(), grid.GetSafeHwnd());
    auto ringPixel = [&](int item)
    {
        RECT cell{};
        EXPECT_TRUE(grid.GetItemRect(item, &cell));
        return Pixel((cell.left + cell.right) / 2 - kCell / 2 - 2, (cell.top + cell.bottom) / 2);
    };
    grid.SetCurSel(1);
    EXPECT_EQ(ringPixel(1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ringPixel(0), GetSysColor(COLOR_BTNFACE));
    // Moving the choice paints the old ring out.
    grid.SetCurSel(3);
    EXPECT_EQ(ringPixel(3), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ringPixel(1), GetSysColor(COLOR_BTNFACE));
}
} // namespace
