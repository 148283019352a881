// The natural size a banner lays its headline out from: the text at its
// face's proportions, whatever the frame, growing with the text; a vertical
// headline stacks its characters. A banner's headline is stretched along its
// frame, and outlined on screen while it can be selected.
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// The frame is always made 1440 by 1440, so a natural size that merely repeated the frame would
// come out square. The size is read after ApplyChanges, once the new text has taken hold.
RRealSize NaturalSize(ScopedServers& servers, const char* type, const char* text)
{
    std::unique_ptr<RComponentDocument> headline = servers.Make(type, 1440, 1440);
    std::unique_ptr<RInterface> object = headline->GetInterface(kHeadlineInterfaceId);
    auto& access = dynamic_cast<RHeadlineInterface&>(*object);
    access.SetText(RMBCString(text));
    access.ApplyChanges();
    return headline->GetDataSize();
}

TEST(BannerHeadlineSize, TheTextsOwnProportionsNotTheFrames)
{
    ScopedServers servers;
    const RRealSize word = NaturalSize(servers, "SpecialHeadline", "Sale");
    const RRealSize longer = NaturalSize(servers, "SpecialHeadline", "Sale Sale Sale Sale");
    EXPECT_GT(word.width, word.height);
    EXPECT_NEAR(longer.height, word.height, 0.5f);
    // Four copies of the word and three spaces should run to more than four widths; 3.5 leaves
    // some slack.
    EXPECT_GT(longer.width, 3.5f * word.width);

    const RRealSize stacked = NaturalSize(servers, "VerticalSpecialHeadline", "Sale");
    // Four characters stand one above the other, hence well over three times as tall as wide.
    EXPECT_GT(stacked.height, 3.0f * stacked.width);
}

// The columns (or rows) between the first and the last inked pixel.
std::pair<int, int> InkedSpan(const RBitmapImage& image, bool fAlongWidth)
{
    // An image with no ink gives {-1, -1}; ink in columns 3 to 9 gives {3, 9}.
    int first = -1;
    int last = -1;
    const auto along = fAlongWidth ? image.GetWidthInPixels() : image.GetHeightInPixels();
    const auto across = fAlongWidth ? image.GetHeightInPixels() : image.GetWidthInPixels();
    // The outer loop walks the measured axis and the inner one stops at the first inked pixel,
    // which is enough to count that column or row.
    for (std::uint32_t i = 0; i < along; ++i)
        for (std::uint32_t j = 0; j < across; ++j)
            if (image.GetPixelColor(fAlongWidth ? i : j, fAlongWidth ? j : i) != RSolidColor(kColorWhite))
            {
                first = first < 0 ? int(i) : first;
                last = int(i);
                break;
            }
    return {first, last};
}

std::unique_ptr<RComponentDocument> Headline(ScopedServers& servers, const char* type, float width, float height,
                                             int stretch)
{
    std::unique_ptr<RComponentDocument> headline = servers.Make(type, width, height);
    std::unique_ptr<RInterface> object = headline->GetInterface(kHeadlineInterfaceId);
    auto& access = dynamic_cast<RHeadlineInterface&>(*object);
    access.SetText(RMBCString("Sale"));
    access.SetStretchToFrame(stretch);
    access.ApplyChanges();
    return headline;
}

TEST(BannerHeadlineStretch, AStretchedHeadlineFillsItsFrameAlongItsLines)
{
    ScopedServers servers;
    // A frame much longer than the word at the frame's height.
    for (float length : {20 * 1440.0f, 40 * 1440.0f})
    {
        // At 36 pixels to the 1440 units, the shorter frame is 720 pixels wide: the unstretched
        // word must span under 240 of them and the stretched one over 576.
        const RBitmapImage kept = RenderToBitmap(*Headline(servers, "SpecialHeadline", length, 1440, 0), 36);
        const RBitmapImage stretched = RenderToBitmap(*Headline(servers, "SpecialHeadline", length, 1440, 1), 36);
        const auto [keptFirst, keptLast] = InkedSpan(kept, true);
        const auto [first, last] = InkedSpan(stretched, true);
        const int frame = int(kept.GetWidthInPixels());
        EXPECT_LT(keptLast - keptFirst, frame / 3) << "the face's own proportions leave the frame mostly empty";
        EXPECT_GT(last - first, frame * 8 / 10) << length;
        EXPECT_LE(last, frame);
    }
    // Squeezed too: a frame shorter than the word.
    const RBitmapImage squeezed = RenderToBitmap(*Headline(servers, "SpecialHeadline", 1440, 1440, 1), 144);
    // Measured by rows this time. The frame is 144 pixels square, so the ink has to span more than
    // 72 rows; shrinking the word evenly to fit the width would leave it lower.
    const auto [first, last] = InkedSpan(squeezed, false);
    EXPECT_GT(last - first, int(squeezed.GetHeightInPixels()) / 2) << "the height is the frame's, not the width's fit";

    // Stacked characters spread along a tall frame.
    const RBitmapImage stacked = RenderToBitmap(*Headline(servers, "VerticalSpecialHeadline", 1440, 30 * 1440, 1), 36);
    const auto [top, bottom] = InkedSpan(stacked, false);
    // The frame is 1080 pixels tall here, so the four letters must span more than 756 rows.
    EXPECT_GT(bottom - top, int(stacked.GetHeightInPixels()) * 7 / 10);
}

TEST(BannerHeadlineStretch, TheStretchIsSavedWithTheHeadline)
{
    ScopedServers servers;
    const std::unique_ptr<RComponentDocument> written = Headline(servers, "SpecialHeadline", 20 * 1440, 1440, 1);
    const std::unique_ptr<RComponentDocument> read = ReadComponent(*servers.operator->(), WriteComponent(*written));
    std::unique_ptr<RInterface> object = read->GetInterface(kHeadlineInterfaceId);
    // Starts at 0, so a 1 can only come from the headline that was read back.
    int stretch = 0;
    dynamic_cast<RHeadlineInterface&>(*object).GetStretchToFrame(stretch);
    EXPECT_EQ(stretch, 1);
}

TEST(BannerHeadlineFrame, TheFrameColourOutlinesTheHeadlineOnScreenOnly)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> headline = Headline(servers, "SpecialHeadline", 4 * 1440, 1440, 1);
    // Taken before the colour is set, as the reference for both the screen and the print
    // comparison.
    const RBitmapImage plain = RenderToBitmap(*headline, 72);
    std::unique_ptr<RInterface> object = headline->GetInterface(kHeadlineInterfaceId);
    dynamic_cast<RHeadlineInterface&>(*object).SetFrameColor(RColor(kColorBlack));
    const RBitmapImage outlined = RenderToBitmap(*headline, 72);
    // The frame's corner pixel is inked only with the colour.
    EXPECT_EQ(plain.GetPixelColor(0, 0), RSolidColor(kColorWhite));
    EXPECT_EQ(outlined.GetPixelColor(0, 0), RSolidColor(kColorBlack));
    // Halfway down the left edge: the outline runs along the side and is not just a mark in the
    // corner.
    EXPECT_EQ(outlined.GetPixelColor(0, outlined.GetHeightInPixels() / 2), RSolidColor(kColorBlack));

    RBitmapImage printed;
    printed.Initialize(outlined.GetWidthInPixels(), outlined.GetHeightInPixels(), 24);
    {
        ROffscreenDrawingSurface surface(true);
        surface.SetImage(&printed);
        // The scale is 0.05, so the frame of 5760 by 1440 units covers 288 by 72 pixels, as in the
        // bitmaps rendered at 72; SamePixels needs that match.
        const float scale = 72.0f / 1440.0f;
        headline->Render(surface, R2dTransform(scale, 0, 0, scale, 0, 0),
                         RIntRect(0, 0, LONG(printed.GetWidthInPixels()), LONG(printed.GetHeightInPixels())),
                         headline->GetSize());
        surface.ReleaseImage();
    }
    EXPECT_TRUE(SamePixels(printed, plain)) << "nothing of the outline prints";
}

} // namespace
