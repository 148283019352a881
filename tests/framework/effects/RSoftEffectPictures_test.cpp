// Soft effects on a PDF page: each becomes a picture of its own with its
// transparency, and the page, read back, shows what the same view composited
// on a bitmap shows.
#include "framework/effects/RSoftEffectPictures.h"

#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework/views/RView.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/support/PdfPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
constexpr float kInch = 1440.0f;
constexpr int kAreaInches = 3;

R2dTransform AtDpi(int dpi)
{
    R2dTransform transform;
    transform.PostScale(float(dpi) / kInch, float(dpi) / kInch);
    return transform;
}

struct PictureCase
{
    const char* name;
    std::function<void(RComponentDocument&)> apply;
    std::size_t pictures;
    double unmatchedShare; // of the area's pixels that may differ from the bitmap
};

void Shadow(RComponentDocument& c)
{
    RSoftShadowSettings s = c.GetShadowSettings();
    s.on = true;
    s.distance = 0.1f;
    s.softness = 0.4f;
    s.opacity = 0.8f;
    c.SetShadowSettings(s);
}

void Glow(RComponentDocument& c)
{
    RSoftGlowSettings s = c.GetGlowSettings();
    s.on = true;
    s.softness = 0.5f;
    s.color = RSolidColor(0, 160, 0);
    c.SetGlowSettings(s);
}

void Outline(RComponentDocument& c)
{
    REdgeOutlineSettings s;
    s.on = true;
    s.style = 2;
    s.color = RSolidColor(0, 0, 255);
    c.SetEdgeOutlineSettings(s);
}

void Vignette(RComponentDocument& c)
{
    RSoftVignetteSettings s = c.GetVignetteSettings();
    s.on = true;
    c.SetVignetteSettings(s);
}

const PictureCase kCases[] = {
    {"a shadow", Shadow, 1, 0.0},
    {"a glow", Glow, 1, 0.0},
    // What falls under the component is one picture.
    {"a shadow and a glow", [](RComponentDocument& c) { Shadow(c), Glow(c); }, 1, 0.0},
    // The outline lies over the component, so it is a picture of its own,
    // and its line is as many pixels wide on either target, which differ.
    {"a shadow and an outline", [](RComponentDocument& c) { Shadow(c), Outline(c); }, 2, 0.01},
    // A vignette reshapes the component's own pixels: it joins its picture.
    {"a shadow and a vignette", [](RComponentDocument& c) { Shadow(c), Vignette(c); }, 1, 0.0},
};

// A one-inch red box half an inch in, on a three-inch area.
class SoftEffectPicturesTest : public RPdfPageTest
{
protected:
    SoftEffectPicturesTest()
    {
        auto box = MakeTestBox(RRealRect(720, 720, 2160, 2160));
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
    }

    // The area composited on a bitmap at 72 dots per inch, as the screen does.
    QImage OnBitmap()
    {
        constexpr int kSide = kAreaInches * 72;
        RBitmapImage image;
        image.Initialize(kSide, kSide, 24);
        {
            ROffscreenDrawingSurface surface;
            surface.SetImage(&image);
            m_View.RenderComponents(surface, AtDpi(72), RIntRect(0, 0, kSide, kSide));
            surface.ReleaseImage();
        }
        QImage drawn(kSide, kSide, QImage::Format_RGB32);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                const RSolidColor c = image.GetPixelColor(std::uint32_t(x), std::uint32_t(y));
                drawn.setPixel(x, y, qRgb(c.GetRed(), c.GetGreen(), c.GetBlue()));
            }
        return drawn;
    }

    // Each page its own file: the printer does not write over one.
    std::string OnPage()
    {
        return Print(("effects" + std::to_string(m_Pages++) + ".pdf").c_str(),
                     [&](HDC dc)
                     {
                         RDcDrawingSurface surface(dc, true);
                         constexpr LONG kSide = kAreaInches * 600;
                         m_View.RenderComponents(surface, AtDpi(600), RIntRect(0, 0, kSide, kSide));
                     });
    }

    RStandaloneDocument m_Document;
    RView m_View{&m_Document, nullptr};
    RComponentDocument* m_pBox;
    int m_Pages = 0;
};

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}
} // namespace

TEST_F(SoftEffectPicturesTest, EachEffectIsAPictureOfItsOwnThatLooksAsTheBitmapShowsIt)
{
    for (const PictureCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_pBox->SetEffects(RComponentEffects());
        c.apply(*m_pBox);
        const std::string pdf = OnPage();
        // Each picture comes with its soft mask, of its size.
        const std::vector<RPdfImage> images = ListPdfImages(ReadPdfFile(pdf));
        ASSERT_EQ(images.size(), 2 * c.pictures);
        for (const RPdfImage& image : images)
        {
            EXPECT_LE(image.width, kAreaInches * kSoftEffectPictureDpi);
            EXPECT_LE(image.height, kAreaInches * kSoftEffectPictureDpi);
            EXPECT_EQ(image.filter, "FlateDecode");
        }

        const QImage page = Render(pdf);
        if (page.isNull())
            GTEST_SKIP() << "pdftoppm is not installed";
        const QImage expected = OnBitmap();
        // Each pixel matched within its neighbours: edges are smoothed apart.
        int unmatched = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
            {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = ChannelDistance(page.pixel(std::clamp(x + dx, 0, page.width() - 1),
                                                           std::clamp(y + dy, 0, page.height() - 1)),
                                                expected.pixel(x, y)) <= 16;
                unmatched += found ? 0 : 1;
            }
        EXPECT_LE(unmatched, int(c.unmatchedShare * expected.width() * expected.height()));
    }
}
