// The picture tool's drawings: the program's own lists must give pictures
// that tell their subjects apart, the same bytes on every run, and errors
// for what cannot be drawn.
#include "framework/controls/RBitmapColorButton.h"
#include "tests/platform/system/ScratchFolder.h"
#include "tools/picker-art/PictureDrawing.h"
#include "tools/picker-art/PictureList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace
{
std::map<std::uint32_t, RPictureSpec> ReadList(const std::string& relative)
{
    std::ifstream in(std::string(DESIGNER_TEST_SOURCE_DIR) + "/../" + relative);
    std::map<std::uint32_t, RPictureSpec> specs;
    for (const RPictureSpec& spec : ReadPictureList(in))
        specs[spec.id] = spec;
    return specs;
}

RPictureSpec Spec(const std::string& line)
{
    std::istringstream in(line);
    const std::vector<RPictureSpec> specs = ReadPictureList(in);
    return specs.at(0);
}

// Draws each of the ids and expects no two pictures alike.
void ExpectAllDiffer(const std::map<std::uint32_t, RPictureSpec>& list, const std::vector<std::uint32_t>& ids)
{
    std::map<std::vector<std::uint32_t>, std::uint32_t> seen;
    for (std::uint32_t id : ids)
    {
        ASSERT_TRUE(list.contains(id)) << id;
        const auto [where, added] = seen.emplace(DrawPicture(list.at(id), {}), id);
        EXPECT_TRUE(added) << "pictures " << where->second << " and " << id << " are the same";
    }
}

TEST(PickerArtTest, ThePickersKindsAndTheirPreviewsDifferFromOneAnother)
{
    const auto list = ReadList("resources/picker/pictures.txt");
    // The up look of each kind button, File Open and Exit included.
    std::vector<std::uint32_t> buttons;
    for (std::uint32_t id = 25082; id <= 25134; id += 3)
        buttons.push_back(id);
    ExpectAllDiffer(list, buttons);
    // The previews the kinds show, in the buttons' order.
    ExpectAllDiffer(list, {27015, 27025, 27001, 27003, 27021, 27027, 27020, 27013, 27009, 27008, 27007, 27017,
                           27011, 27023, 27005});
    // The type page's buttons and previews, and the greeting card's formats.
    ExpectAllDiffer(list, {25671, 25673, 25681, 25682, 25683, 25684, 25685, 25246, 25248, 25233, 25220});
}

TEST(PickerArtTest, TheThemesPicturesDifferFromOneAnother)
{
    const auto list = ReadList("resources/picker/pictures.txt");
    std::vector<std::uint32_t> grid;
    std::vector<std::uint32_t> previews;
    for (std::uint32_t n = 1; n <= 22; ++n)
    {
        grid.push_back(25380 + n);
        previews.push_back(25436 + n);
    }
    ExpectAllDiffer(list, grid);
    ExpectAllDiffer(list, previews);
}

TEST(PickerArtTest, TheImageEditorsCropToolsDifferFromOneAnother)
{
    const auto list = ReadList("resources/imageeditor/ToolFaces.txt");
    // The up faces: shapes, outline, crop, remove crop, zoom in and out, undo, turn.
    ExpectAllDiffer(list, {13132, 13140, 13136, 13144, 13152, 13156, 13148, 13160});
}

TEST(PickerArtTest, AColourButtonsWellIsBareWhereTheButtonPaintsTheColourAndOutlinedAroundIt)
{
    const auto list = ReadList("resources/headline/Pictures.txt");
    const RECT well = RBitmapColorButton::kWell;
    // up, down (the button paints its colour a pixel down and right), focus, disabled
    const std::pair<std::uint32_t, int> faces[] = {{23118, 0}, {23116, 1}, {23117, 0}, {23119, 0}};
    std::set<std::vector<std::uint32_t>> looks;
    for (const auto& [id, shift] : faces)
    {
        SCOPED_TRACE(id);
        ASSERT_TRUE(list.contains(id));
        const RPictureSpec& spec = list.at(id);
        const std::vector<std::uint32_t> pixels = DrawPicture(spec, {});
        looks.insert(pixels);
        const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * spec.width + x)]; };
        const std::uint32_t face = at(well.left + shift, well.top + shift);
        for (int y = well.top; y < well.bottom; ++y)
            for (int x = well.left; x < well.right; ++x)
                ASSERT_EQ(at(x + shift, y + shift), face) << x << "," << y;
        for (int y = well.top; y < well.bottom; ++y)
        {
            EXPECT_NE(at(well.left - 1 + shift, y + shift), face) << y;
            EXPECT_NE(at(well.right + shift, y + shift), face) << y;
        }
        for (int x = well.left; x < well.right; ++x)
        {
            EXPECT_NE(at(x + shift, well.top - 1 + shift), face) << x;
            EXPECT_NE(at(x + shift, well.bottom + shift), face) << x;
        }
    }
    EXPECT_EQ(looks.size(), 4u);
}

TEST(PickerArtTest, TheStyleStripsCellsHoldTheirOwnDrawingsOnTheMaskGrey)
{
    const auto list = ReadList("resources/headline/Pictures.txt");
    ASSERT_TRUE(list.contains(14111));
    const RPictureSpec& spec = list.at(14111);
    const std::vector<std::uint32_t> pixels = DrawPicture(spec, {});
    constexpr int kCell = 23;
    ASSERT_EQ(spec.width, 9 * kCell);
    const auto cell = [&](int index)
    {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < spec.height; ++y)
            for (int x = index * kCell; x < (index + 1) * kCell; ++x)
                out.push_back(pixels[static_cast<std::size_t>(y * spec.width + x)]);
        return out;
    };
    // Unframed: the cells the panel leaves unused are all the mask colour.
    for (int unused : {0, 1, 4})
        for (std::uint32_t pixel : cell(unused))
            ASSERT_EQ(pixel, 0xC0C0C0u) << "cell " << unused;
    std::set<std::vector<std::uint32_t>> drawn;
    for (int used : {2, 3, 5, 6, 7, 8})
    {
        const std::vector<std::uint32_t> pixels = cell(used);
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p != 0xC0C0C0u; }))
            << "cell " << used;
        drawn.insert(pixels);
    }
    EXPECT_EQ(drawn.size(), 6u);
    // Bold and italic are set in a real font: smoothed edges leave shades.
    for (int letter : {2, 3})
    {
        std::set<std::uint32_t> shades;
        for (std::uint32_t pixel : cell(letter))
            shades.insert(pixel);
        EXPECT_GT(shades.size(), 3u) << "cell " << letter;
    }
}

TEST(PickerArtTest, EachLookOfAButtonIsItsOwnAndTheSameOnEveryRun)
{
    std::set<std::vector<std::uint32_t>> looks;
    for (const char* look : {"up", "down", "focus", "off"})
    {
        const RPictureSpec spec =
            Spec(std::string("1 90 90 #f0c0c0 looks=") + look + " draw=card Greeting Card");
        const std::vector<std::uint32_t> pixels = DrawPicture(spec, {});
        EXPECT_EQ(pixels, DrawPicture(spec, {})) << look;
        EXPECT_EQ(pixels.size(), 90u * 90u);
        looks.insert(pixels);
    }
    EXPECT_EQ(looks.size(), 4u);
}

TEST(PickerArtTest, ACaptionIsDrawnInAnAntialiasedFontNotInBlocks)
{
    // A plain face of one colour with black text: a real font's smoothed
    // edges leave shades between the two.
    const std::vector<std::uint32_t> pixels = DrawPicture(Spec("1 130 30 #ffffff Next >"), {});
    std::set<std::uint32_t> colours(pixels.begin() + 130 * 5, pixels.end() - 130 * 5);
    EXPECT_GT(colours.size(), 8u);
}

TEST(PickerArtTest, TheListReadsDrawingsIconsAndCaptions)
{
    const RPictureSpec drawn = Spec("5-6 90 90 #f0c0c0 looks=down,up draw=sign+ Sign");
    EXPECT_EQ(drawn.subject, "sign+");
    EXPECT_EQ(drawn.caption, "Sign");
    const RPictureSpec icon = Spec("7 32 24 #e4e4ec icon=actions/edit-cut-symbolic.svg");
    EXPECT_EQ(icon.icon, "actions/edit-cut-symbolic.svg");
    EXPECT_TRUE(icon.caption.empty());
    EXPECT_FALSE(icon.bare);
    const RPictureSpec strip = Spec("9 207 16 #c0c0c0 bare draw=style-strip");
    EXPECT_TRUE(strip.bare);
    EXPECT_EQ(strip.subject, "style-strip");
    // A caption whose first word looks like a key word stays the caption.
    const RPictureSpec caption = Spec("8 90 90 #ffffff lines and dots");
    EXPECT_EQ(caption.caption, "lines and dots");
}

TEST(PickerArtTest, WhatCannotBeDrawnIsAnError)
{
    CScratchFolder scratch;
    EXPECT_THROW(DrawPicture(Spec("1 90 90 #ffffff draw=unicorn Unicorn"), scratch.Path()),
                 std::runtime_error);
    EXPECT_THROW(DrawPicture(Spec("1 32 24 #ffffff icon=missing.svg"), scratch.Path()), std::runtime_error);
    // Too long to be shown whole is an error, never a cut caption.
    EXPECT_THROW(DrawPicture(Spec("1 40 12 #ffffff A caption far too long for its button"), {}),
                 std::runtime_error);
}

TEST(PickerArtTest, AnIconIsDrawnFromTheThemesFileInTheLooksInk)
{
    CScratchFolder scratch;
    std::ofstream(scratch.Path() + "dot.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
           "<circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"#2e3436\"/></svg>";
    const std::vector<std::uint32_t> plain = DrawPicture(Spec("1 32 24 #e4e4ec"), scratch.Path());
    const std::vector<std::uint32_t> up = DrawPicture(Spec("1 32 24 #e4e4ec icon=dot.svg"), scratch.Path());
    const std::vector<std::uint32_t> lit =
        DrawPicture(Spec("1 32 24 #e4e4ec looks=focus icon=dot.svg"), scratch.Path());
    EXPECT_NE(plain, up);
    // The icon's middle: dark ink when up, the lit blue when focused.
    const std::uint32_t upMiddle = up[12 * 32 + 16];
    const std::uint32_t litMiddle = lit[12 * 32 + 16];
    EXPECT_LT(upMiddle & 0xFF, 0x40u);
    EXPECT_GT(litMiddle & 0xFF, (litMiddle >> 16) & 0xFF);
}
} // namespace
