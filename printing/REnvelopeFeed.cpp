/*
 * Turns a feed position into a move and a rotation of the envelope. ForPosition picks the table
 * row, AngleChange gives the base angle, and ApplyEnvelopeFeed combines the two on the transform.
 */
#include "printing/REnvelopeFeed.h"

#include <array>
#include <numbers>

namespace
{

constexpr int kTemplateFeed = 6;
constexpr int kTemplateFeedTurned = 20;

struct RFeedRow
{
    bool turned;
    int alignCode;
    int halvesRight;
    int halvesDown;
};

// Positions 0 to 13; 14 to 27 repeat them, but for 21 which moves fully right.
constexpr std::array<RFeedRow, 14> kFeedRows{{
    {false, 5, 0, 0},
    {false, 9, 0, 1},
    {false, 7, 0, 2},
    {true, 5, 0, 0},
    {true, 9, 0, 1},
    {true, 7, 0, 2},
    {true, 4, 0, 0},
    {false, 9, 1, 0},
    {false, 8, 2, 0},
    {false, 10, 2, 1},
    {false, 6, 2, 2},
    {true, 8, 2, 0},
    {true, 10, 2, 1},
    {true, 6, 2, 2},
}};
constexpr RFeedRow kFeed21{false, 8, 2, 0};

constexpr int kLastFeed = 27;

} // namespace

std::optional<REnvelopeFeed> REnvelopeFeed::ForPosition(int feed)
{
    if (feed < 0 || feed > kLastFeed)
        return std::nullopt;
    // Position 16 takes row 16 % 14 = 2. Position 21 would take row 7, which moves half way right,
    // hence its own row.
    const RFeedRow& row = feed == 21 ? kFeed21 : kFeedRows[static_cast<std::size_t>(feed % 14)];
    REnvelopeFeed placement;
    placement.turned = row.turned;
    placement.alignCode = row.alignCode;
    placement.halvesRight = row.halvesRight;
    placement.halvesDown = row.halvesDown;
    placement.templateArea = feed == kTemplateFeed || feed == kTemplateFeedTurned;
    return placement;
}

float REnvelopeFeed::AngleChange(int feed)
{
    float change = feed == kTemplateFeed || feed == kTemplateFeedTurned ? 0.0f : 180.0f;
    // Position 3 stays at 180 degrees, 15 drops to 0 and the turned template 20 to -180. Position
    // 21 is left out of the range and keeps 180.
    if ((feed >= 14 && feed <= 20) || (feed >= 22 && feed <= kLastFeed))
        change -= 180.0f;
    return change;
}

RIntSize REnvelopeFeed::Offset(const RIntRect& paper, const RIntRect& envelope) const
{
    const LONG dx = paper.Width() - envelope.Width();
    const LONG dy = paper.Height() - envelope.Height();
    // Half of an odd space is cut towards zero: 5 gives 2.
    auto part = [](LONG space, int halves) { return halves == 2 ? space : halves == 1 ? space / 2 : 0; };
    return RIntSize(part(dx, halvesRight), part(dy, halvesDown));
}

void ApplyEnvelopeFeed(R2dTransform& transform, int feed, const RIntRect& paper, const RIntRect& envelope)
{
    const std::optional<REnvelopeFeed> placement = REnvelopeFeed::ForPosition(feed);
    float degrees = REnvelopeFeed::AngleChange(feed);
    RIntRect placed = envelope;
    if (placement && placement->turned)
    {
        // Swapping the sides of the copy makes Offset measure the free space of the envelope as it
        // lies; for position 3 the angle becomes 180 - 90 = 90.
        TransposeRect(placed);
        degrees -= 90.0f;
    }
    const RIntSize move =
        placement && !placement->templateArea ? placement->Offset(paper, placed) : RIntSize(0, 0);
    // The centre comes from the envelope as passed in, not from the transposed copy.
    const float cx = static_cast<float>(envelope.left + envelope.right) * 0.5f;
    const float cy = static_cast<float>(envelope.top + envelope.bottom) * 0.5f;
    transform.PreTranslate(static_cast<float>(move.width), static_cast<float>(move.height));
    transform.PreRotateAboutPoint(cx, cy, degrees * std::numbers::pi_v<float> / 180.0f);
}
