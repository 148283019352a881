// Pictures drawn in a print run: one image drawn whole again and again, and
// the copies of it that nobody changed, draw one kept bitmap; a copy that was
// recoloured, an image whose rows were written, a cropped draw and an image
// that a surface draws on each draw their own pixels.
#include "framework/images/RSharedPictureRun.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/Gdi.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
const RSolidColor kRed(220, 20, 30);
const RSolidColor kBlue(20, 40, 220);

// Keeps each bitmap handed to it and the colour of the first pixel it copies.
class RBitmapRecordingSurface : public RRecordingSurface
{
public:
    struct RDrawn
    {
        std::uint32_t handle = 0;
        COLORREF first = 0;
    };
    void DrawBitmap(HBITMAP bitmap, const RIntRect& source, const RIntRect&) override
    {
        const HDC memory = CreateCompatibleDC(HDC());
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        m_Drawn.push_back({bitmap.id, GetPixel(memory, source.left, source.top)});
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    std::vector<RDrawn> m_Drawn;
};

// A 40 x 30 picture, red but for its blue left half.
RBitmapImage Picture()
{
    RBitmapImage picture;
    picture.Initialize(40, 30, 24);
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
            picture.SetPixelColor(x, y, x < 20 ? kBlue : kRed);
    return picture;
}

const RIntRect kWhole(0, 0, 40, 30);
const RIntRect kCell(0, 0, 400, 300);

TEST(SharedPictureRun, OnlyUnchangedPixelsDrawTheKeptBitmap)
{
    struct Case
    {
        std::string name;
        // Draws a second time after the picture's first whole draw.
        std::function<void(RBitmapImage& picture, RDrawingSurface& surface)> drawAgain;
        bool shared;
        RSolidColor first; // the colour at the second draw's first source pixel
    };
    const Case cases[] = {
        {"the same picture again", [](RBitmapImage& p, RDrawingSurface& s) { p.Render(s, kWhole, kCell); },
         true, kBlue},
        {"an unaltered copy",
         [](RBitmapImage& p, RDrawingSurface& s)
         {
             RBitmapImage copy = p;
             copy.Render(s, kWhole, kCell);
         },
         true, kBlue},
        {"a recoloured copy",
         [](RBitmapImage& p, RDrawingSurface& s)
         {
             RBitmapImage copy = p;
             copy.SetPixelColor(0, 0, kRed);
             copy.Render(s, kWhole, kCell);
         },
         false, kRed},
        {"the picture after its rows were written",
         [](RBitmapImage& p, RDrawingSurface& s)
         {
             std::uint8_t* row = p.GetImageData();
             row[0] = kRed.GetBlue();
             row[1] = kRed.GetGreen();
             row[2] = kRed.GetRed();
             p.Render(s, kWhole, kCell);
         },
         false, kRed},
        {"a cropped draw",
         [](RBitmapImage& p, RDrawingSurface& s) { p.Render(s, RIntRect(20, 0, 40, 30), kCell); }, false,
         kRed},
        {"the picture marked as from a lossy file",
         [](RBitmapImage& p, RDrawingSurface& s)
         {
             p.SetFromLossyFile(true);
             p.Render(s, kWhole, kCell);
         },
         false, kBlue},
        {"the picture while a surface draws on it",
         [](RBitmapImage& p, RDrawingSurface& s)
         {
             ROffscreenDrawingSurface painting;
             painting.SetImage(&p);
             p.Render(s, kWhole, kCell);
         },
         false, kBlue},
    };
    for (const Case& c : cases)
    {
        RBitmapImage picture = Picture();
        RBitmapRecordingSurface surface;
        const RSharedPictureRun run;
        picture.Render(surface, kWhole, kCell);
        c.drawAgain(picture, surface);
        ASSERT_EQ(surface.m_Drawn.size(), 2u) << c.name;
        EXPECT_EQ(surface.m_Drawn[1].handle == surface.m_Drawn[0].handle, c.shared) << c.name;
        EXPECT_EQ(surface.m_Drawn[1].first, c.first.GetValue()) << c.name;
    }
}

TEST(SharedPictureRun, NothingIsKeptOutsideARunAndTheRunFreesWhatItKept)
{
    RBitmapImage picture = Picture();
    RBitmapRecordingSurface surface;
    picture.Render(surface, kWhole, kCell);
    picture.Render(surface, kWhole, kCell);
    ASSERT_EQ(surface.m_Drawn.size(), 2u);
    // Outside a run each draw's bitmap was deleted after it: no bitmap lives on.
    BITMAP info;
    EXPECT_EQ(GetObject(HBITMAP{surface.m_Drawn[0].handle}, sizeof(info), &info), 0);
    {
        const RSharedPictureRun outer;
        {
            const RSharedPictureRun inner;
            picture.Render(surface, kWhole, kCell);
        }
        picture.Render(surface, kWhole, kCell);
        EXPECT_EQ(surface.m_Drawn[3].handle, surface.m_Drawn[2].handle) << "the outer run still keeps it";
        EXPECT_NE(GetObject(HBITMAP{surface.m_Drawn[2].handle}, sizeof(info), &info), 0);
    }
    EXPECT_EQ(GetObject(HBITMAP{surface.m_Drawn[2].handle}, sizeof(info), &info), 0);
}
} // namespace
