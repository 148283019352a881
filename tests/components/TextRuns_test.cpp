// How a text component hands its lines to the surface: words of one format
// that follow each other are one run, so a line of plain text is one draw;
// fully justified lines keep a run per word, spread across the width.
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Records the text and top of each string drawn, then passes the call on so that the bitmap still
// gets its ink. The two vectors run in parallel, and nothing clears them, so each drawing needs a
// new surface.
class RRunRecordingSurface : public ROffscreenDrawingSurface
{
public:
    void DrawString(const RIntPoint& topLeft, const RMBCString& text) override
    {
        runs.push_back(text.ToStdString());
        tops.push_back(topLeft.y);
        ROffscreenDrawingSurface::DrawString(topLeft, text);
    }
    std::vector<std::string> runs;
    std::vector<LONG> tops;
};

// At 144 dpi the scale is 0.1, so a 2880 by 1440 frame gives a 288 by 144 bitmap. The caller owns
// the surface and the image, and the image is released from the surface before anyone reads its
// pixels.
RRunRecordingSurface& Draw(const RComponentDocument& component, RRunRecordingSurface& surface, RBitmapImage& image)
{
    const RRealSize size = component.GetSize();
    const float scale = 144.0f / 1440.0f;
    image.Initialize(std::uint32_t(size.width * scale), std::uint32_t(size.height * scale), 24);
    surface.SetImage(&image);
    const RIntRect clip(0, 0, LONG(image.GetWidthInPixels()), LONG(image.GetHeightInPixels()));
    component.Render(surface, R2dTransform(scale, 0, 0, scale, 0, 0), clip, size);
    surface.ReleaseImage();
    return surface;
}

// The servers must outlive the returned component, which their manager created.
std::unique_ptr<RComponentDocument> MakeText(ScopedServers& servers, const char* text, EJustification justification)
{
    std::unique_ptr<RComponentDocument> component = servers.Make("Text", 2880, 1440);
    auto body = component->GetInterface(kTextInterfaceId);
    static_cast<RTextInterface&>(*body).SetText(text, 0);
    auto placement = component->GetInterface(kTextJustificationInterfaceId);
    static_cast<RTextJustificationInterface&>(*placement).SetJustification(justification);
    return component;
}

TEST(TextRuns, ALineOfOneFormatIsOneRun)
{
    ScopedServers servers;
    ASSERT_GT(servers.Loaded(), 0);
    for (EJustification justification : {EJustification::kLeft, EJustification::kCenter, EJustification::kRight})
    {
        const auto component = MakeText(servers, "Ann Smith\n1 Main St\nSpringfield IL 62701", justification);
        RRunRecordingSurface surface;
        RBitmapImage image;
        Draw(*component, surface, image);
        // The line breaks separate runs but are not part of them, and the spaces within a line do
        // not split it.
        EXPECT_EQ(surface.runs, (std::vector<std::string>{"Ann Smith", "1 Main St", "Springfield IL 62701"}))
            << int(justification);
        EXPECT_GT(CountNonWhite(image), 0);
    }
}

TEST(TextRuns, FullyJustifiedLinesKeepARunPerWordAndTheLastLineIsOne)
{
    ScopedServers servers;
    ASSERT_GT(servers.Loaded(), 0);
    const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    const auto component = MakeText(servers, text.c_str(), EJustification::kFull);
    RRunRecordingSurface surface;
    RBitmapImage image;
    Draw(*component, surface, image);
    ASSERT_FALSE(surface.runs.empty());
    // Runs on one line share a top, so the top of the final run identifies the last line.
    const LONG lastTop = surface.tops.back();
    // Without a wrap there would be no spread line, and the check for one word per run would never
    // be made.
    ASSERT_NE(surface.tops.front(), lastTop) << "the text wraps";
    std::string joined;
    int lastLineRuns = 0;
    for (std::size_t i = 0; i < surface.runs.size(); ++i)
    {
        const std::string& run = surface.runs[i];
        joined += run;
        // On the other lines the first space must be the last character: "one " has it at 3 with
        // size 4, while "one two" has it at 3 with size 7 and fails.
        if (surface.tops[i] == lastTop)
            ++lastLineRuns;
        else
            EXPECT_EQ(run.find(' '), run.size() - 1) << "one word with its space: " << run;
    }
    // Joining the runs must give back the text exactly, including the spaces where lines wrap, so
    // no word is lost, repeated or moved.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(lastLineRuns, 1);
}

} // namespace
