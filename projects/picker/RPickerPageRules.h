// The picker pages' tables and geometry, apart from their windows: preview
// pictures, labels, paper items, sheet entries, the format buttons' layout
// and the keyboard focus rings.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace picker
{
// Project type page: the preview picture of a kind list position; 0 keeps
// the current one (File Open, Exit/Cancel).
std::uint32_t KindPreviewBitmap(int position);
// Ring of the project type page; 1021 is not in it.
inline constexpr int kProjectPageRing[] = {1025, 1010, 1011, 1012, 1013, 1014, 1015, 1016,
                                           1017, 1018, 1019, 1020, 1022, 1023, 1024, 1026};

// The control after (or before) current in ring, wrapping; current when it
// is not in the ring.
int NextInRing(std::span<const int> ring, int current, bool forward);

std::uint32_t ConstructionPreview(int kind, int option);
std::uint32_t TypePreview(int option1, int option2);

// Formats page.
inline constexpr int kFormatButtonIds[6] = {1001, 1044, 1045, 1002, 1046, 1047};
inline constexpr int kFormatLabelIds[6] = {1082, 1083, 1084, 1085, 1086, 1087};
inline constexpr LONG kFormatButtonSize = 138;

struct RFormatLook
{
    std::uint32_t label1;
    std::uint32_t label2;
    std::uint32_t button1[2];
    std::uint32_t button2[2];
};
// Labels and button bitmaps of a kind that shows two format buttons; the
// Greeting Card's for kinds not listed.
RFormatLook FormatLook(int kind, std::uint32_t flagWord);
std::uint32_t FormatsPreview(int kind, int format, int stickerSheet);
// The six string ids of the sticker sheet list.
std::array<std::uint32_t, 6> StickerSheetEntries(std::uint32_t flagWord);
// The two string ids of the post card paper combo.
std::array<std::uint32_t, 2> PaperComboItems(std::uint32_t flagWord);
// Paper combo item 1 of a post card is the large sheet of the set.
std::int32_t FormatsPaperSize(int kind, int comboItem, std::uint32_t flagWord);
// The theme page reads the same two items as the formats page: A4 with the
// US set, Letter with the metric set.
std::int32_t ThemePaperSize(int kind, int comboItem, std::uint32_t flagWord);

struct RFormatButtonPlace
{
    RECT button;
    POINT label;
};
// Where n format buttons and their labels go in area (page coordinates);
// labelSize is label 1's client size.
std::vector<RFormatButtonPlace> LayoutFormatButtons(int n, const RECT& area, SIZE labelSize);
} // namespace picker
