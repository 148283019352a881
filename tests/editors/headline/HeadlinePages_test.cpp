/*
 * Loads each headline editor page from a headline and saves it back, then checks the fields and
 * the setter calls that result. The headline and its component are separate: soft shadow and glow
 * settings sit on the component, the rest in the headline's data, so the depth and outline pages
 * take both. The face and position rules, the colour button's state and the shape rows are static
 * functions, tested with plain values and no page.
 */
#include "editors/headline/RHeadlineDepthPage.h"
#include "editors/headline/RHeadlineFacePage.h"
#include "editors/headline/RHeadlinePositionPage.h"
#include "editors/headline/RHeadlineShapePage.h"
#include "editors/headline/RHeadlindOutlinePage.h"
#include "framework/graphics/RWinColorDlg.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"
#include "tests/editors/headline/RecordingHeadline.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// GoogleTest builds a new fixture for each test, so the component and headline start fresh there.
// Loops inside a test share them, so each pass must set again the fields it relies on.
class HeadlinePagesTest : public RHeadlineEditorFixture
{
protected:
    // The base class is constructed before this member, so m_Servers is ready to make the
    // component.
    HeadlinePagesTest() : m_Component(m_Servers.Make(RMBCString("Headline"), 3000, 1000)) {}

    std::unique_ptr<RComponentDocument> m_Component;
    RecordingHeadline m_Headline;
};

// The page holds whole hundredths, so a load rounds: 0.555 is 55.5 hundredths and is held as 56,
// and saving gives 0.56, not the 0.555 that was loaded. The angle changes sign both ways, 1.0 to
// -1.0 and back to 1.0.
TEST_F(HeadlinePagesTest, ASoftShadowLoadsAsDepthKindTwoWithItsAngleNegatedAndItsValuesInHundredths)
{
    RSoftShadowSettings shadow;
    shadow.on = true;
    shadow.opacity = 0.555f;
    shadow.softness = 0.2f;
    shadow.distance = 0.07f;
    shadow.angle = 1.0f;
    m_Component->SetShadowSettings(shadow);
    m_Headline.data.shadowEffect = 2; // the headline's own shadow does not count
    RHeadlineDepthPage page;
    page.LoadFrom(&m_Headline, m_Component.get());
    EXPECT_EQ(page.GetState().kind, 2);
    EXPECT_EQ(page.GetState().value1, 56);
    EXPECT_EQ(page.GetState().value2, 20);
    EXPECT_EQ(page.GetState().value3, 7);
    EXPECT_DOUBLE_EQ(page.GetAngle(), -1.0);

    // Saved again, the soft shadow comes back and the headline's own goes.
    page.SaveTo(&m_Headline, m_Component.get());
    EXPECT_EQ(m_Headline.data.shadowEffect, 0);
    EXPECT_TRUE(m_Component->GetShadowSettings().on);
    EXPECT_NEAR(m_Component->GetShadowSettings().opacity, 0.56f, 1e-6);
    EXPECT_NEAR(m_Component->GetShadowSettings().angle, 1.0f, 1e-6);
}

// The page keeps depths along an angle instead of the offset itself, so loading and saving
// converts twice. The offsets cover both axes and mixed lengths, where a lost sign or a rounding
// slip would show.
TEST_F(HeadlinePagesTest, DepthOffsetsSurviveLoadingAndSaving)
{
    for (const RRealPoint offset : {RRealPoint{-3, 0}, RRealPoint{3, 4}, RRealPoint{0, -5}, RRealPoint{-7, -7}})
    {
        m_Headline.data.shadowEffect = 1;
        m_Headline.data.shadowOffset = offset;
        RHeadlineDepthPage page;
        page.LoadFrom(&m_Headline, m_Component.get());
        page.SaveTo(&m_Headline, m_Component.get());
        EXPECT_EQ(m_Headline.data.shadowOffset, offset) << offset.x << ", " << offset.y;
        // Saving writes the same offset to the projection, which the test never sets itself.
        EXPECT_EQ(m_Headline.data.projectionOffset, offset) << offset.x << ", " << offset.y;
    }
}

// Along the y axis the angle is pi/2 and x contributes nothing, so the x depth has to come out as
// exactly 0 while y keeps its 5.
TEST_F(HeadlinePagesTest, AnOffsetStraightUpHasNoXDepth)
{
    m_Headline.data.shadowEffect = 1;
    m_Headline.data.shadowOffset = RRealPoint{0, 5};
    RHeadlineDepthPage page;
    page.LoadFrom(&m_Headline, m_Component.get());
    EXPECT_DOUBLE_EQ(page.GetAngle(), std::numbers::pi / 2);
    EXPECT_EQ(page.GetState().xDepth, 0);
    EXPECT_EQ(page.GetState().yDepth, 5);
}

TEST_F(HeadlinePagesTest, DepthSaveWritesInOrderAndGivesAGradientShadowTowardTheShapeColour)
{
    m_Headline.data.shadowEffect = 1;
    m_Headline.data.shadowOffset = RRealPoint{6, -6};
    // A gradient shadow colour is what makes the loaded state's gradient flag 1, the condition for
    // the second SetShadowColor at the end of the save.
    m_Headline.data.shadowColor = RColor::Gradient(EGradientType::kLinear, 0,
                                                   {{0, RSolidColor(10, 20, 30)}, {1, RSolidColor(0, 0, 0)}});
    m_Headline.data.shapeColor = RColor(RSolidColor(200, 100, 0));
    m_Headline.data.outlineStyle = 9;
    RHeadlineDepthPage page;
    page.LoadFrom(&m_Headline, m_Component.get());
    ASSERT_EQ(page.GetState().gradient, 1);
    // Drops whatever was recorded up to here, so the list compared below holds the calls of SaveTo
    // alone.
    m_Headline.calls.clear();
    page.SaveTo(&m_Headline, m_Component.get());
    const std::vector<std::string> expected{"SetShadowMode",       "SetShadowEffect",     "SetShadowScale",
                                            "SetShadowOffset",     "SetShadowColor",      "SetProjectionEffect",
                                            "SetProjectionScale",  "SetProjectionOffset", "SetProjectionColor",
                                            "SetShadowColor",      "SetOutlineStyle"};
    EXPECT_EQ(m_Headline.calls, expected);
    // The start colour of the old gradient stays, while its black end gives way to the shape's
    // colour. The angle now follows the page, not the 0 it was built with.
    const RColor& shadow = m_Headline.data.shadowColor;
    ASSERT_EQ(shadow.GetKind(), EColorKind::kGradient);
    EXPECT_NEAR(shadow.GetGradientAngle(), page.GetAngle(), 1e-6);
    EXPECT_EQ(shadow.GetSolidColor(0), RSolidColor(10, 20, 30));
    EXPECT_EQ(shadow.GetSolidColor(1), RSolidColor(200, 100, 0));
    EXPECT_EQ(m_Headline.data.outlineStyle, 1);
}

// With a shadow on, styles 5, 9 and 10 are saved as style 1, while 4 is kept to show that the
// change is not made for every style.
TEST_F(HeadlinePagesTest, OutlineStylesWithoutRoomForAShadowBecomePlainUnderOne)
{
    // The first element names std::pair and so fixes the type of the list; the bare braces after
    // it convert to that type.
    for (const auto& [style, expected] : {std::pair{5, 1}, {9, 1}, {10, 1}, {4, 4}})
    {
        m_Headline.data.outlineStyle = style;
        m_Headline.data.shadowEffect = 1;
        RHeadlineDepthPage page;
        page.LoadFrom(&m_Headline, m_Component.get());
        page.SaveTo(&m_Headline, m_Component.get());
        EXPECT_EQ(m_Headline.data.outlineStyle, expected) << style;
    }
}

// The expected colours come from the same RWinColorDlg helpers, so the test checks which type,
// angle and reverse flag ApplyFacePreset chooses, not how the helpers mix colours. Preset angles
// are in degrees and the helpers take radians: 90 becomes pi/2.
TEST_F(HeadlinePagesTest, FacePresetsFollowTheReverseRules)
{
    const RSolidColor red(200, 0, 0);
    const RColor radial = RWinColorDlg::ColorToWhite(red, 1, 0, true);
    const RColor linear = RWinColorDlg::ColorToWhite(red, 3, 0, false);
    struct Case
    {
        RColor from;
        int type;
        int angle;
        RColor expected;
    } cases[] = {
        // A solid colour to a gradient: reversed for the radial kinds.
        {RColor(red), 1, 0, RWinColorDlg::ColorToWhite(red, 1, 0, true)},
        {RColor(red), 3, 90, RWinColorDlg::ColorToWhite(red, 3, float(std::numbers::pi / 2), false)},
        // Between radial and linear the colours swap; within a family they stay.
        {radial, 3, 0, [&] { RColor c = radial; RWinColorDlg::SetGradientInfo(c, 3, 0, true); return c; }()},
        {linear, 4, 0, [&] { RColor c = linear; RWinColorDlg::SetGradientInfo(c, 4, 0, false); return c; }()},
        // Back to solid: the radial's outside colour, the linear's start.
        {radial, 0, 0, RColor(radial.GetSolidColor(1))},
        {linear, 0, 0, RColor(red)},
        {RColor(red), 0, 0, RColor(red)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(RHeadlineFacePage::ApplyFacePreset(test.from, test.type, test.angle), test.expected)
            << test.type;
}

TEST_F(HeadlinePagesTest, TheOutlineColourButtonIsOffForColourlessStylesWithoutGlow)
{
    for (int style : {1, 5, 9, 10, 17})
    {
        EXPECT_FALSE(RHeadlindOutlinePage::IsColorButtonEnabled(style, false)) << style;
        EXPECT_TRUE(RHeadlindOutlinePage::IsColorButtonEnabled(style, true)) << style;
    }
    // A style with a colour enables the button without glow, so the result cannot simply be the
    // glow argument.
    EXPECT_TRUE(RHeadlindOutlinePage::IsColorButtonEnabled(2, false));
}

// Here the style wins over the effects: with style 10 the shadow goes from 2 to 0 and the
// projection from 1 to 0. The depth page settles the same conflict the other way and changes the
// style.
TEST_F(HeadlinePagesTest, OutlineSaveWritesColoursThenStyleAndClearsEffectsTheStyleCannotShow)
{
    m_Headline.data.outlineStyle = 10;
    m_Headline.data.outlineColor = RSolidColor(1, 2, 3);
    m_Headline.data.shadowEffect = 2;
    m_Headline.data.projectionEffect = 1;
    RHeadlindOutlinePage page;
    page.LoadFrom(&m_Headline, m_Component.get(), 0);
    m_Headline.calls.clear();
    page.SaveTo(&m_Headline, m_Component.get());
    const std::vector<std::string> expected{"SetOutlineColor", "SetAltOutlineColor", "SetOutlineStyle",
                                            "SetOutlineWidth", "SetShadowEffect",    "SetProjectionEffect"};
    EXPECT_EQ(m_Headline.calls, expected);
    EXPECT_EQ(m_Headline.data.shadowEffect, 0);
    EXPECT_EQ(m_Headline.data.projectionEffect, 0);
    // The test turns no glow on, and the save must not do so either.
    EXPECT_FALSE(m_Component->GetGlowSettings().on);
}

// A row's numbers need not be consecutive. 81 to 99 is exactly 19 numbers, but 30 to 77 would be
// 48 where the row holds 47, so a shape's number has to be looked up by its place, not added to
// the first one.
TEST_F(HeadlinePagesTest, ShapeStripsHoldTheirShapes)
{
    struct Case
    {
        bool warped;
        bool vertical;
        UINT strip;
        std::size_t count;
        int first;
        int last;
    } cases[] = {{false, false, 14109, 9, 3, 26},
                 {false, true, 14110, 1, 1, 1},
                 {true, true, 14103, 19, 81, 99},
                 {true, false, 14102, 47, 30, 77}};
    for (const Case& test : cases)
    {
        const RHeadlineShapePage::RShapeRow row = RHeadlineShapePage::ShapeRow(test.warped, test.vertical);
        EXPECT_EQ(row.strip, test.strip);
        // Stops the test on a wrong count, because front and back below need a row that is not
        // empty.
        ASSERT_EQ(row.numbers.size(), test.count);
        EXPECT_EQ(row.numbers.front(), test.first);
        EXPECT_EQ(row.numbers.back(), test.last);
    }
}

// A coloured shape with fill 0 gets fill 6, and a colourless one with fill 6 goes back to 0.
// Another fill, such as 3, stays without a colour.
TEST_F(HeadlinePagesTest, ShapeSaveColoursTheShapeAndItsFill)
{
    struct Case
    {
        RColor shape;
        int fillBefore;
        int fillAfter;
    } cases[] = {{RColor(RSolidColor(9, 8, 7)), 0, 6}, {RColor(), 6, 0}, {RColor(), 3, 3}};
    for (const Case& test : cases)
    {
        m_Headline.data.shapeColor = test.shape;
        m_Headline.data.shapeFill = test.fillBefore;
        m_Headline.data.shapeKind = 1;
        m_Headline.data.justification = 0;
        RHeadlineShapePage page;
        page.LoadFrom(&m_Headline);
        page.SaveTo(&m_Headline);
        EXPECT_EQ(m_Headline.data.shapeFill, test.fillAfter);
        // Without a shape colour both further shape colours become white; otherwise both take the
        // shape's first solid colour.
        const RSolidColor solid =
            test.shape.GetKind() == EColorKind::kNone ? RSolidColor(kColorWhite) : test.shape.GetSolidColor(0);
        EXPECT_EQ(m_Headline.data.shapeColor2, solid);
        EXPECT_EQ(m_Headline.data.shapeColor3, solid);
        // A shaped headline is centred.
        EXPECT_EQ(m_Headline.data.justification, 1);
    }
}

// The second value is the shape kind. A preset with kind 4 replaces everything. A preset with kind
// 0 changes just the mode of a headline of kind 1, so {0, 1, 3, 3, 0, 0} becomes {3, 1, 3, 3, 0,
// 0}, but it replaces a headline of kind 5 completely.
TEST_F(HeadlinePagesTest, PositionPresetsKeepTheShapeOfStraightShapedAndWarpedHeadlines)
{
    const RPositionPreset preset{2, 4, 7, 8, 50, 1};
    const RPositionPreset shaped{0, 1, 3, 3, 0, 0};
    EXPECT_EQ(RHeadlinePositionPage::ApplyPositionPreset(shaped, preset), (RPositionPreset{2, 4, 7, 8, 50, 1}));
    const RPositionPreset straightPreset{3, 0, 0, 0, 0, 0};
    EXPECT_EQ(RHeadlinePositionPage::ApplyPositionPreset(shaped, straightPreset),
              (RPositionPreset{3, 1, 3, 3, 0, 0}));
    const RPositionPreset other{0, 5, 1, 2, 30, 0};
    EXPECT_EQ(RHeadlinePositionPage::ApplyPositionPreset(other, straightPreset), (RPositionPreset{3, 0, 0, 0, 0, 0}));
}
} // namespace
