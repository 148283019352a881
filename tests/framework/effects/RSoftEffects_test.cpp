/*
 * Checks that soft effects change the rendered pixels of a component, that switching them off
 * restores the picture, and that shadow geometry follows its settings. The fixture puts one box in
 * a document and renders it through a view; tests change the box's settings and compare the
 * resulting bytes. The effect table gives each effect one function that switches it on or off, so
 * a single loop can cover them. The geometry test needs no view and computes the offset and blur
 * directly.
 */
#include "framework/effects/RSoftEffectsRenderer.h"

#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/views/RView.h"
#include "tests/framework/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// A one-inch box, half an inch in, on a 200 x 200 pixel view at 96 dpi.
class EffectsTest : public ::testing::Test
{
protected:
    // The box spans 720 to 2160 in units of 1440 to the inch, so at 96 dpi it is 96 pixels wide.
    // The pointer is taken before the move because the document then owns the box.
    EffectsTest()
    {
        auto box = MakeTestBox(RRealRect(720, 720, 2160, 2160));
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
        m_View.SetSize(RRealSize(4320, 4320));
        m_View.SetViewportSize(RIntSize(200, 200));
    }
    std::vector<std::uint8_t> Pixels() { return RenderPixels(m_View, 200, 200); }

    // Declared before the view, which is built with the document's address, so that the document
    // is constructed first and destroyed last.
    RStandaloneDocument m_Document;
    RView m_View{&m_Document, nullptr};
    RComponentDocument* m_pBox;
};

struct EffectCase
{
    const char* name;
    std::function<void(RComponentDocument&, bool on)> apply;
};

// The grey rises by 16 per column, from 0 at the left to 240 at the right, and is the same in each
// row. The image is built once, on the first call, and the mask effects take copies of it.
RBitmapImage* GreyRamp()
{
    static RBitmapImage ramp = []
    {
        RBitmapImage image;
        image.Initialize(16, 16, 24);
        for (std::uint32_t y = 0; y < 16; ++y)
            for (std::uint32_t x = 0; x < 16; ++x)
                image.SetPixelColor(
                    x, y, RSolidColor(std::uint8_t(x * 16), std::uint8_t(x * 16), std::uint8_t(x * 16)));
        return image;
    }();
    return &ramp;
}

// Shadow, glow and vignette change the component's current settings, while the outlines start from
// fresh ones. The masks have no switch of their own here: a null image turns them off.
const EffectCase kEffects[] = {
    {"shadow",
     [](RComponentDocument& c, bool on)
     {
         auto s = c.GetShadowSettings();
         s.on = on;
         c.SetShadowSettings(s);
     }},
    {"glow",
     [](RComponentDocument& c, bool on)
     {
         auto s = c.GetGlowSettings();
         s.on = on;
         s.softness = 0.5f;
         c.SetGlowSettings(s);
     }},
    {"vignette",
     [](RComponentDocument& c, bool on)
     {
         auto s = c.GetVignetteSettings();
         s.on = on;
         c.SetVignetteSettings(s);
     }},
    {"outline thin",
     [](RComponentDocument& c, bool on)
     {
         REdgeOutlineSettings s;
         s.on = on;
         s.color = RSolidColor(0, 0, 255);
         c.SetEdgeOutlineSettings(s);
     }},
    {"outline rough",
     [](RComponentDocument& c, bool on)
     {
         REdgeOutlineSettings s;
         s.on = on;
         s.style = 7;
         s.color = RSolidColor(0, 0, 255);
         c.SetEdgeOutlineSettings(s);
     }},
    {"edge mask",
     [](RComponentDocument& c, bool on)
     {
         c.SetSpecialEdgeSettings(RSpecialEdgeSettings{
             on ? std::shared_ptr<const RBitmapImage>(std::make_shared<RBitmapImage>(*GreyRamp())) : nullptr,
             7, kSpecialEdgeEdgeMask, 0});
     }},
    {"full mask",
     [](RComponentDocument& c, bool on)
     {
         c.SetSpecialEdgeSettings(RSpecialEdgeSettings{
             on ? std::shared_ptr<const RBitmapImage>(std::make_shared<RBitmapImage>(*GreyRamp())) : nullptr,
             7, kSpecialEdgeFullMask, 0});
     }},
};

TEST_F(EffectsTest, EachEffectChangesPixelsAndOffRestoresThemExactly)
{
    const std::vector<std::uint8_t> plain = Pixels();
    for (const EffectCase& effect : kEffects)
    {
        SCOPED_TRACE(effect.name);
        effect.apply(*m_pBox, true);
        EXPECT_NE(Pixels(), plain);
        // Each effect is switched off before the next one starts, so the plain picture stays a
        // valid reference for the whole loop.
        effect.apply(*m_pBox, false);
        EXPECT_EQ(Pixels(), plain);
    }
}

TEST_F(EffectsTest, EveryOutlineStyleDrawsItsOwnLine)
{
    std::vector<std::vector<std::uint8_t>> seen;
    for (int style = 0; style <= 7; ++style)
    {
        REdgeOutlineSettings outline;
        outline.on = true;
        outline.style = float(style);
        outline.color = RSolidColor(0, 0, 255);
        m_pBox->SetEdgeOutlineSettings(outline);
        const std::vector<std::uint8_t> pixels = Pixels();
        // Comparing with all the earlier styles, not just the previous one, makes 28 comparisons
        // for the eight styles and catches any two that look alike.
        for (const auto& earlier : seen)
            EXPECT_NE(pixels, earlier) << "style " << style;
        seen.push_back(pixels);
    }
}

TEST_F(EffectsTest, AShadowFallsWhereItsAngleAndDistanceSay)
{
    // Distance 0.25 of the 96-pixel side at angle 0: 24 pixels to the right.
    RSoftShadowSettings shadow;
    shadow.on = true;
    shadow.distance = 0.25f;
    shadow.angle = 0;
    // With no softness and full opacity the shadow has a hard edge and a solid colour, so single
    // pixels can be compared exactly.
    shadow.softness = 0;
    shadow.opacity = 1;
    m_pBox->SetShadowSettings(shadow);
    RBitmapImage image;
    image.Initialize(200, 200, 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        m_View.Render(surface, m_View.GetViewTransform(), RIntRect(0, 0, 200, 200));
        surface.ReleaseImage();
    }
    const R2dTransform toDevice = m_View.GetViewTransform();
    // The middle of the box's right edge. The shadow reaches 24 pixels beyond it, so 10 pixels out
    // is inside the shadow and 30 is past it.
    const RRealPoint right = RRealPoint(2160, 1440) * toDevice;
    const auto x = std::uint32_t(std::lround(right.x));
    const auto y = std::uint32_t(std::lround(right.y));
    EXPECT_EQ(image.GetPixelColor(x + 10, y), RSolidColor(0, 0, 0));       // shadow
    EXPECT_EQ(image.GetPixelColor(x + 30, y), RSolidColor(255, 255, 255)); // past it
}

TEST(ShadowGeometryTest, OffsetAndBlurFollowTheSmallerSide)
{
    RComponentDocument box(RComponentAttributes(), kTestBoxType, std::make_unique<RTestBox>());
    RSoftShadowSettings shadow;
    shadow.distance = 0.5f;
    // A quarter turn points the offset along positive y: half of the 200-pixel side gives dy 100
    // and dx almost 0. The tolerance absorbs the rounded value of pi. Full softness gives a blur
    // of 20, a tenth of the side.
    shadow.angle = 3.14159265f / 2;
    shadow.softness = 1.0f;
    box.SetShadowSettings(shadow);
    const RShadowGeometry geometry = ComputeShadowGeometry(box, 200);
    EXPECT_NEAR(geometry.dx, 0, 1e-3);
    EXPECT_NEAR(geometry.dy, 100, 1e-3);
    EXPECT_NEAR(geometry.blur, 20, 1e-3);
}
} // namespace
