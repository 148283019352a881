/*
 * Looks up picture and string ids for the picker pages and works out paper sizes, focus moves and
 * button places. The functions keep no state: each answer comes from the arguments alone, and a
 * kind without a row or case gets a default set. The paper sizes go through IsUSPaperSet and
 * StandardPaper, so they follow the same reading of the flag word as the project rules.
 */
#include "projects/picker/RPickerPageRules.h"

#include "projects/picker/RPickerRules.h"

#include <algorithm>

namespace picker
{
std::uint32_t KindPreviewBitmap(int position)
{
    static constexpr std::uint32_t kPreviews[15] = {27015, 27025, 27001, 27003, 27021, 27027, 27020, 27013,
                                                    27009, 27008, 27007, 27017, 27011, 27023, 27005};
    return position >= 0 && position < 15 ? kPreviews[position] : 0;
}

int NextInRing(std::span<const int> ring, int current, bool forward)
{
    const auto found = std::find(ring.begin(), ring.end(), current);
    // An empty ring ends here too, so the remainder below never divides by zero.
    if (found == ring.end())
        return current;
    const auto size = static_cast<std::ptrdiff_t>(ring.size());
    const std::ptrdiff_t index = found - ring.begin();
    // Going back adds size - 1 rather than -1 to keep the remainder from turning negative: in the
    // 16-entry project page ring, index 0 gives 15, so 1025 steps back to 1026.
    return ring[static_cast<std::size_t>((index + (forward ? 1 : size - 1)) % size)];
}

std::uint32_t ConstructionPreview(int kind, int option)
{
    struct Row
    {
        int kind;
        std::uint32_t blank;
        std::uint32_t readyMade;
    };
    static constexpr Row kRows[] = {
        {2, 25144, 25145}, {4, 25146, 25147},  {6, 25177, 25176},  {7, 25173, 25172},  {8, 25151, 25150},
        {9, 25152, 25153}, {10, 25154, 25155}, {12, 25182, 25183}, {13, 25157, 25156}, {14, 25175, 25174}};
    // Stands for kinds without a row; a match replaces it. Kind 8 gives 25150 for a ready-made
    // start and 25151 for any other option.
    Row row{0, 25142, 25143};
    for (const Row& r : kRows)
        if (r.kind == kind)
            row = r;
    return option == kStartFromReadyMade ? row.readyMade : row.blank;
}

std::uint32_t TypePreview(int option1, int option2)
{
    if (option1 == 1)
        return option2 == 1 ? 25684 : 25685;
    return option2 == 1 ? 25682 : 25683;
}

RFormatLook FormatLook(int kind, std::uint32_t flagWord)
{
    switch (kind)
    {
    case kSign:
        return {27816, 27817, {25627, 25626}, {25621, 25629}};
    case kBanner:
        return {27816, 27817, {25601, 25600}, {25603, 25602}};
    case kStationary:
        return {27819, 27820, {25634, 25633}, {25637, 25636}};
    case kTradingCard:
        return {27816, 27817, {25640, 25639}, {25631, 25642}};
    case kEnvelope:
        return {flagWord == 1 ? 27760u : 27842u, 27824, {25617, 25616}, {25619, 25618}};
    case kPostCard:
        return {27895, 27896, {25622, 25630}, {25624, 25623}};
    case kCertificate:
        return {27816, 27817, {25613, 25612}, {25615, 25620}};
    case kBlankPage:
        return {27816, 27817, {25607, 25606}, {25609, 25608}};
    default:
        return {27807, 27808, {25246, 25245}, {25248, 25247}};
    }
}

std::uint32_t FormatsPreview(int kind, int format, int stickerSheet)
{
    // The sheet is clamped to the six pictures: 3 gives 25273, 9 gives 25275 and -1 gives 25270.
    if (kind == kSticker)
        return 25270 + static_cast<std::uint32_t>(std::clamp(stickerSheet, 0, 5));
    struct Row
    {
        int kind;
        std::uint32_t first;
        std::uint32_t second;
    };
    static constexpr Row kRows[] = {{2, 25625, 25628},  {4, 25221, 25222}, {6, 25632, 25635},
                                    {7, 25638, 25641},  {8, 25231, 25232}, {10, 25244, 25243},
                                    {13, 25611, 25614}, {15, 25604, 25605}};
    Row row{1, 25233, 25220};
    for (const Row& r : kRows)
        if (r.kind == kind)
            row = r;
    return format == 2 ? row.second : row.first;
}

std::array<std::uint32_t, 6> StickerSheetEntries(std::uint32_t flagWord)
{
    if (IsUSPaperSet(flagWord))
        return {27933, 27934, 27935, 27936, 27772, 27773};
    // 6 has bit 0 clear and so gets past the first test. GetStickerType tests in the same order,
    // which keeps the list and its types on the same set.
    if (flagWord == 6)
        return {27945, 27946, 27950, 27944, 27947, 27948};
    return {27881, 27940, 27950, 27939, 27941, 27942};
}

std::array<std::uint32_t, 2> PaperComboItems(std::uint32_t flagWord)
{
    if (flagWord == 1)
        return {27865, 27868};
    return {27887, 27889};
}

std::int32_t FormatsPaperSize(int kind, int comboItem, std::uint32_t flagWord)
{
    // Item 1 is the other set's standard paper: 2 where StandardPaper gives 0, and 0 where it
    // gives 2.
    if (kind == kPostCard && comboItem == 1)
        return IsUSPaperSet(flagWord) ? 2 : 0;
    return StandardPaper(flagWord);
}

std::int32_t ThemePaperSize(int kind, int comboItem, std::uint32_t flagWord)
{
    if (comboItem == 1)
        return kind == kPostCard && IsUSPaperSet(flagWord) ? 2 : 0;
    return StandardPaper(flagWord);
}

std::vector<RFormatButtonPlace> LayoutFormatButtons(int n, const RECT& area, SIZE labelSize)
{
    // 2 and 3 take one row, 4 a two by two grid, any other count two rows of three columns.
    const int rows = (n == 2 || n == 3) ? 1 : 2;
    const int columns = (n == 2 || n == 4) ? 2 : 3;
    const LONG cellWidth = (area.right - area.left) / columns;
    const LONG cellHeight = (area.bottom - area.top) / rows;
    std::vector<RFormatButtonPlace> places;
    for (int i = 0; i < n && i < 6; ++i)
    {
        const int r = i / columns;
        const int c = i % columns;
        // In an area 600 wide from 0, two buttons get cells of 300 and centres at 145 and 445, so
        // the first spans 76 to 214; a label 100 wide then starts at 76 + 19 - 3 = 92.
        const LONG x = area.left + cellWidth / 2 - 5 + c * cellWidth;
        const LONG y = area.top + 79 + r * cellHeight;
        RFormatButtonPlace place;
        place.button = {x - kFormatButtonSize / 2, y - kFormatButtonSize / 2, x + kFormatButtonSize / 2,
                        y + kFormatButtonSize / 2};
        place.label = {place.button.left + (kFormatButtonSize - labelSize.cx) / 2 - 3,
                       place.button.top + 147};
        places.push_back(place);
    }
    return places;
}
} // namespace picker
