// The headline's shape, placement, outline and depth values: kept through
// its interface, a copy and the archive, and drawn where they show.
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
RHeadlineInterface& Access(std::unique_ptr<RInterface>& object)
{
    // The reference points into the object that the caller owns, so it's valid only while that
    // pointer lives. Taking the pointer by non-const reference stops a temporary from being
    // passed, which would leave the result dangling.
    return dynamic_cast<RHeadlineInterface&>(*object);
}

void SetEveryAttribute(RHeadlineInterface& headline)
{
    // ExpectEveryAttribute holds the same values as literals, so a change here needs one there
    // too. The three proportions differ from each other, as do the three shape parameters, so
    // swapped fields show up.
    headline.SetTextDirection(4);
    headline.SetPositionMode(2);
    headline.SetPositionFlag(1);
    headline.SetProportionValue1(60);
    headline.SetProportionValue2(80);
    headline.SetProportionValue3(120);
    headline.SetShapeKind(4);
    headline.SetShapeParam1(11);
    // Negative, so that a field stored or read back as unsigned would be noticed.
    headline.SetShapeParam2(-22);
    headline.SetShapeParam3(0.33f);
    headline.SetWarpFlag(1);
    headline.SetShapeNumber(35);
    headline.SetOutlineStyle(9);
    headline.SetOutlineWidth(30);
    headline.SetShapeColor2(RSolidColor(1, 2, 3));
    headline.SetShadowMode(2);
    headline.SetShadowEffect(1);
    headline.SetShadowOffset({-7, -7});
    headline.SetShadowScale(0.8f);
    headline.SetProjectionEffect(0);
    headline.SetProjectionOffset({3, 4});
    headline.SetProjectionScale(0.6f);
    headline.SetShapeColor3(RSolidColor(4, 5, 6));
    headline.SetShapeColor(RColor(RSolidColor(7, 8, 9)));
    headline.SetShapeFill(6);
    // Called once, after the last setter; the tests read the values back only after this.
    headline.ApplyChanges();
}

// What a getter of the interface gives.
template <typename T>
T Got(const RHeadlineInterface& headline, void (RHeadlineInterface::*getter)(T&) const)
{
    // The getters return through a reference, and T is deduced from the getter's own signature.
    // Numbers start at zero, and the numbers expected below are not zero, so a getter that writes
    // nothing fails its check.
    T value{};
    (headline.*getter)(value);
    return value;
}

void ExpectEveryAttribute(RHeadlineInterface& headline)
{
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetTextDirection), 4);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetPositionMode), 2);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetPositionFlag), 1);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetProportionValue1), 60);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetProportionValue2), 80);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetProportionValue3), 120);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShapeKind), 4);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShapeParam1), 11);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShapeParam2), -22);
    // Compared with a tolerance of a few units in the last place, as 0.33 has no exact binary
    // form.
    EXPECT_FLOAT_EQ(Got(headline, &RHeadlineInterface::GetShapeParam3), 0.33f);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetWarpFlag), 1);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShapeNumber), 35);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetOutlineStyle), 9);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetOutlineWidth), 30);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShadowMode), 2);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShadowEffect), 1);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShadowOffset), RRealPoint(-7, -7));
    // The shadow effect is 1 and the projection effect 0 here, and the value expected is the
    // shadow's 0.8, not the projection's 0.6. The latter is checked through the data further down.
    EXPECT_FLOAT_EQ(Got(headline, &RHeadlineInterface::GetEffectScale), 0.8f);
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetProjectionOffset), RRealPoint(3, 4));
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShapeColor), RColor(RSolidColor(7, 8, 9)));
    EXPECT_EQ(Got(headline, &RHeadlineInterface::GetShapeFill), 6);
    // The two remaining colours and the projection scale are checked in the data object, which the
    // caller owns.
    const std::unique_ptr<RHeadlineData> data = headline.GetHeadlineData();
    EXPECT_EQ(data->shapeColor2, RSolidColor(1, 2, 3));
    EXPECT_EQ(data->shapeColor3, RSolidColor(4, 5, 6));
    EXPECT_FLOAT_EQ(data->projectionScale, 0.6f);
}

// The headline after change, drawn.
RBitmapImage Drawn(ScopedServers& servers, const std::function<void(RHeadlineData&)>& change)
{
    // A new headline for each call, so nothing set for one picture carries over into the next.
    std::unique_ptr<RComponentDocument> headline = servers.Make("Headline", 4320, 1440);
    auto object = headline->GetInterface(kHeadlineInterfaceId);
    // Starting from the headline's own data leaves the fields that change doesn't touch at their
    // initial values.
    RHeadlineData data = *Access(object).GetHeadlineData();
    data.text = "Wide";
    // Runs after the text is set, so a caller may replace that as well.
    change(data);
    Access(object).SetHeadlineData(data);
    return RenderToBitmap(*headline);
}

// The mean x and y of the pixels that pass.
std::pair<double, double> CentreOf(const RBitmapImage& image, const std::function<bool(RSolidColor)>& passes)
{
    // Pixels at (10,4) and (20,6) give the centre (15,5). Rows count downwards, so a larger y is
    // lower on the page.
    double x = 0, y = 0, count = 0;
    for (std::uint32_t row = 0; row < image.GetHeightInPixels(); ++row)
        for (std::uint32_t column = 0; column < image.GetWidthInPixels(); ++column)
            if (passes(image.GetPixelColor(column, row)))
                x += column, y += row, ++count;
    // A mean over a few stray pixels would say little. The check doesn't stop the function: with
    // no match at all the result is 0/0, not a number, and the callers' comparisons then fail too.
    EXPECT_GT(count, 50);
    return {x / count, y / count};
}
} // namespace

TEST(HeadlineAttributes, EveryValueIsKeptThroughACopyAndTheArchive)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> headline = servers.Make("Headline", 4320, 1440);
    {
        auto object = headline->GetInterface(kHeadlineInterfaceId);
        SetEveryAttribute(Access(object));
        // Checked before copying, so that a value the setters failed to keep isn't blamed on the
        // copy or the archive.
        ExpectEveryAttribute(Access(object));
    }
    std::unique_ptr<RComponentDocument> copy = servers.Make("Headline", 4320, 1440);
    {
        auto from = headline->GetInterface(kHeadlineInterfaceId);
        auto to = copy->GetInterface(kHeadlineInterfaceId);
        // The whole data object is carried over in one call, without the single setters.
        Access(to).SetHeadlineData(*Access(from).GetHeadlineData());
    }
    std::unique_ptr<RComponentDocument> read = ReadComponent(*servers.operator->(), WriteComponent(*headline));
    ASSERT_NE(read, nullptr);
    // The copy and the component read from the archive must pass the same checks as the source.
    // The array only borrows the pointers; copy and read keep ownership.
    for (RComponentDocument* kept : {copy.get(), read.get()})
    {
        auto object = kept->GetInterface(kHeadlineInterfaceId);
        ExpectEveryAttribute(Access(object));
    }
}

TEST(HeadlineAttributes, AGradientFaceDiffersFromASolidOne)
{
    ScopedServers servers;
    const RSolidColor red(255, 0, 0), blue(0, 0, 255);
    const RBitmapImage solid = Drawn(servers, [&](RHeadlineData& d) { d.faceColor = RColor(red); });
    const RBitmapImage gradient = Drawn(servers, [&](RHeadlineData& d)
                                        { d.faceColor = RColor::Gradient(EGradientType::kLinear, 0, {{0, red}, {1, blue}}); });
    // The two drawings share text and frame, so only the face colour can make them differ.
    EXPECT_FALSE(SamePixels(solid, gradient));
    // Left to right: the first letters red, the last blue.
    const auto [redX, redY] =
        CentreOf(gradient, [](RSolidColor c) { return c.GetRed() > c.GetBlue() + 100 && c.GetGreen() < 60; });
    const auto [blueX, blueY] =
        CentreOf(gradient, [](RSolidColor c) { return c.GetBlue() > c.GetRed() + 100 && c.GetGreen() < 60; });
    EXPECT_LT(redX, blueX);
}

// One colour a letter would give the four letters of "Wide" four colours:
// the gradient must run through each letter, and print as a shading.
TEST(HeadlineAttributes, AGradientFaceRunsThroughEachLetterOnScreenAndInPrint)
{
    ScopedServers servers;
    const RSolidColor red(255, 0, 0), blue(0, 0, 255);
    const RColor face = RColor::Gradient(EGradientType::kLinear, 0, {{0, red}, {1, blue}});
    const RBitmapImage drawn = Drawn(servers, [&](RHeadlineData& d) { d.faceColor = face; });
    // A set, so a colour counts once however many pixels have it.
    std::set<std::uint32_t> faceColours;
    // White fails on green and black on the sum, while red and blue add up to about 255 anywhere
    // along the gradient. Edge pixels with a little white mixed in, such as green 32, still pass,
    // so flat letters could give a few more than four values; the bound is therefore 12.
    for (std::uint32_t y = 0; y < drawn.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < drawn.GetWidthInPixels(); ++x)
            if (const RSolidColor c = drawn.GetPixelColor(x, y); c.GetGreen() < 40 && c.GetRed() + c.GetBlue() > 200)
                faceColours.insert(c.GetValue());
    EXPECT_GT(faceColours.size(), 12u);

    // Drawn returns only the bitmap, so the same headline is built again to have a component to
    // print.
    std::unique_ptr<RComponentDocument> headline = servers.Make("Headline", 4320, 1440);
    {
        auto object = headline->GetInterface(kHeadlineInterfaceId);
        RHeadlineData data = *Access(object).GetHeadlineData();
        data.text = "Wide";
        data.faceColor = face;
        Access(object).SetHeadlineData(data);
    }
    QTemporaryDir folder;
    const std::string bytes = PrintOnPdfPage(*headline, folder.filePath("headline.pdf").toStdString());
    ASSERT_FALSE(bytes.empty());
    // As in the other print test, a shading entry and no image show that the gradient reached the
    // page as a gradient.
    EXPECT_NE(bytes.find("/ShadingType"), std::string::npos);
    EXPECT_TRUE(ListPdfImages(bytes).empty());
}

TEST(HeadlineAttributes, AShadowMovesWithItsOffset)
{
    ScopedServers servers;
    const RSolidColor green(0, 160, 0);
    // Gives the centre of the visible shadow for an offset. Matching the exact green leaves out
    // blended edge pixels.
    auto shadowAt = [&](RRealPoint offset)
    {
        return CentreOf(Drawn(servers,
                              [&](RHeadlineData& d)
                              {
                                  d.shadowEffect = 1;
                                  d.shadowColor = RColor(green);
                                  d.shadowOffset = offset;
                              }),
                        [&](RSolidColor c) { return c == green; });
    };
    // The two offsets are opposite in both directions, so one pair of drawings tests both axes.
    const auto [rightX, downY] = shadowAt({8, -8});
    const auto [leftX, upY] = shadowAt({-8, 8});
    EXPECT_GT(rightX, leftX + 5);
    // y up in the offset is up on the page.
    EXPECT_GT(downY, upY + 5);
}

TEST(HeadlineAttributes, TheOutlineWidthChangesTheDrawing)
{
    ScopedServers servers;
    const RSolidColor blue(0, 0, 255);
    // Style and colour stay fixed, so the width alone separates the three drawings.
    auto outlined = [&](int width)
    {
        return Drawn(servers,
                     [&](RHeadlineData& d)
                     {
                         d.outlineStyle = 1;
                         d.outlineColor = blue;
                         d.outlineWidth = width;
                     });
    };
    const RBitmapImage own = outlined(0);
    const RBitmapImage thin = outlined(10);
    const RBitmapImage thick = outlined(60);
    // Width 0 is only required to look different from 60; nothing is said about how it compares
    // with 10.
    EXPECT_FALSE(SamePixels(own, thick));
    // A wider line covers more of the white background, so the count of pixels that aren't white
    // must grow.
    EXPECT_LT(CountNonWhite(thin), CountNonWhite(thick));
}

TEST(HeadlineAttributes, TheEffectScalesResizeTheShadowAndNarrowTheProjection)
{
    ScopedServers servers;
    const RSolidColor green(0, 160, 0);
    auto greenPixels = [&](const std::function<void(RHeadlineData&)>& effect)
    {
        const RBitmapImage image = Drawn(servers,
                                         [&](RHeadlineData& d)
                                         {
                                             // Face and outline are set alike for each drawing
                                             // before the effect is applied, so counts differ only
                                             // through the effect.
                                             d.faceColor = RColor();
                                             d.outlineStyle = 0;
                                             effect(d);
                                         });
        int count = 0;
        // Each exact match adds 1. Blended pixels at the edges are left out, so the count runs
        // slightly below the true area, more so for small letters.
        for (std::uint32_t row = 0; row < image.GetHeightInPixels(); ++row)
            for (std::uint32_t column = 0; column < image.GetWidthInPixels(); ++column)
                count += image.GetPixelColor(column, row) == green;
        return count;
    };
    auto shadow = [&](float scale)
    {
        return greenPixels(
            [&](RHeadlineData& d)
            {
                d.shadowEffect = 1;
                d.shadowColor = RColor(green);
                d.shadowOffset = {4, -4};
                d.shadowScale = scale;
            });
    };
    auto projection = [&](float scale)
    {
        return greenPixels(
            [&](RHeadlineData& d)
            {
                d.projectionEffect = 1;
                d.projectionColor = RColor(green);
                d.projectionOffset = {12, -12};
                d.projectionScale = scale;
            });
    };
    const int fullShadow = shadow(1);
    EXPECT_GT(fullShadow, 0);
    // Half the scale in both directions leaves a quarter of the area, 250 of 1000 pixels against a
    // limit of 400; shrinking in one direction only would leave 500 and fail. The multiplication
    // comes first, as 2 / 5 alone is 0 in integers.
    EXPECT_LT(shadow(0.5f), fullShadow * 2 / 5);
    // Scaling by 1.5 both ways gives 2.25 times the area, well above the limit of 1.5 times. That
    // holds only if the enlarged shadow isn't cut off much by the frame.
    EXPECT_GT(shadow(1.5f), fullShadow * 3 / 2);
    // Only the order is tested here, with no ratio: the smaller scale must cover fewer pixels.
    EXPECT_LT(projection(0.4f), projection(1));
}
