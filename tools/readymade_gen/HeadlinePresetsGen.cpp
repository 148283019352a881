// headline_presets <program folder> <preset table> <output folder>: writes
// the headline attribute pages' preset records from the readable table and
// the pages' picture strips, each picture drawn by the headline component
// of the text server where it draws the values, else by ShapePictures, and
// the resource source HeadlinePresets.rc that packs them.
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentManager.h"
#include "framework/graphics/RWinColorDlg.h"
#include "platform/imaging/PngPixels.h"
#include "platform/system/Files.h"
#include "tools/readymade_gen/HeadlineRender.h"
#include "tools/readymade_gen/ShapePictures.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Each preset or shape picture fills one cell of this size, so a strip of nine shapes is 378
// pixels wide and 43 high.
constexpr int kCellWidth = 42;
constexpr int kCellHeight = 43;

// One line of the table without its kind. What the fields mean depends on that kind, so Record and
// PresetPicture must agree on the position of each number.
struct RPreset
{
    int id;
    std::vector<double> fields;
};
using RPresetTable = std::map<std::string, std::vector<RPreset>>;

// Each line holds a kind, an id and any numbers after them. Presets keep their file order within a
// kind, while the map sorts the kinds by name, so lines of different kinds may be mixed in the
// table.
RPresetTable ReadTable(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    RPresetTable table;
    std::string line;
    int number = 0;
    while (std::getline(file, line))
    {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. A blank or comment-only
        // line then yields no kind and is skipped, but it has been counted, so error messages name
        // the true line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind))
            continue;
        RPreset preset{};
        if (!(words >> preset.id) || preset.id < 100)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": a preset id from 100 up");
        // A preset without numbers is kept with an empty field list.
        for (double field = 0; words >> field;)
            preset.fields.push_back(field);
        std::vector<RPreset>& presets = table[kind];
        // The first preset of a kind must be 100, the next 101 and so on; a gap, a repeat or a
        // swap throws. Main draws the cells in this same order, so preset 103 is the fourth cell
        // of its strip.
        if (preset.id != 100 + int(presets.size()))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": ids must follow each other");
        presets.push_back(preset);
    }
    return table;
}

// Fields left off the end of a line read as zero, so a short line is valid and callers need no
// length check.
double Field(const RPreset& preset, std::size_t index)
{
    return index < preset.fields.size() ? preset.fields[index] : 0.0;
}

void PutInt16(std::vector<std::uint8_t>& bytes, double value)
{
    const auto word = std::uint16_t(std::int16_t(std::lround(value)));
    bytes.push_back(std::uint8_t(word & 0xFF));
    bytes.push_back(std::uint8_t(word >> 8));
}

// Copies the float's bits into an integer and emits them from the lowest byte up, so the order
// does not depend on the host: 1.0 becomes 00 00 80 3F. The memcpy reads the bits without breaking
// the aliasing rules.
void PutFloat(std::vector<std::uint8_t>& bytes, double value)
{
    const float number = float(value);
    std::uint32_t word = 0;
    std::memcpy(&word, &number, 4);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(std::uint8_t(word >> shift));
}

// Depth records hold a float at offset 8 and are as long as their kind reads.
std::vector<std::uint8_t> Record(const std::string& kind, const RPreset& preset)
{
    std::vector<std::uint8_t> bytes;
    // For kinds other than DEPTH the record is as long as the table line: three fields make six
    // bytes.
    if (kind != "DEPTH")
    {
        for (double field : preset.fields)
            PutInt16(bytes, field);
        return bytes;
    }
    const int depthKind = int(Field(preset, 0));
    // The first field picks the layout. Kind 1 takes two shorts, 4 bytes; kind 2 takes four, 8
    // bytes; the others add a float and three more shorts, 18 bytes in all. Field fills in missing
    // numbers with zero, so the length depends on the kind alone.
    const std::size_t shorts = depthKind == 1 ? 2 : 4;
    for (std::size_t index = 0; index < shorts; ++index)
        PutInt16(bytes, Field(preset, index));
    if (depthKind == 1 || depthKind == 2)
        return bytes;
    // Field 4 is the one number of a depth record that keeps its fraction; the rest are rounded.
    PutFloat(bytes, Field(preset, 4));
    for (std::size_t index = 5; index < 8; ++index)
        PutInt16(bytes, Field(preset, index));
    return bytes;
}

// Common starting values for the pictures. PresetPicture overrides just what its preset is about,
// so the cells of a strip differ only by their presets.
RHeadlinePicture Plain(const std::string& text)
{
    RHeadlinePicture picture;
    picture.data.text = RMBCString(text.c_str());
    picture.data.fontName = "Sans";
    picture.data.fontStyle = 1;
    picture.data.faceColor = RColor(RSolidColor(20, 30, 120));
    picture.data.outlineColor = RSolidColor(0, 0, 0);
    picture.data.shadowColor = RColor(RSolidColor(120, 120, 120));
    picture.data.projectionColor = RColor(RSolidColor(120, 120, 120));
    return picture;
}

// The picture of a preset whose values the component draws.
RHeadlinePicture PresetPicture(const std::string& kind, const RPreset& preset)
{
    if (kind == "FACE")
    {
        // Each letter takes the gradient's colour at its centre, so three show its run.
        RHeadlinePicture picture = Plain("ABC");
        const int type = int(Field(preset, 0));
        // Types above zero run between red and white at the angle in field 1, given in degrees and
        // converted to radians, so 90 becomes about 1.571. Types 1 and 2 also set the last
        // argument. Type 0 is plain red.
        if (type > 0)
            picture.data.faceColor =
                RWinColorDlg::ColorToWhite(RSolidColor(200, 20, 30), type,
                                           float(Field(preset, 1) * std::numbers::pi / 180.0), type <= 2);
        else
            picture.data.faceColor = RColor(RSolidColor(200, 20, 30));
        return picture;
    }
    if (kind == "OUTLINE")
    {
        RHeadlinePicture picture = Plain("A");
        picture.data.faceColor = RColor(RSolidColor(230, 180, 30));
        picture.data.outlineStyle = int(Field(preset, 0));
        picture.data.outlineWidth = int(Field(preset, 1));
        picture.data.altOutlineColor = RSolidColor(200, 20, 30);
        return picture;
    }
    if (kind == "DEPTH")
    {
        RHeadlinePicture picture = Plain("A");
        // The same first field that sets the record's length in Record decides here which fields
        // are read, so a change to one layout has to be made in both places.
        const int depthKind = int(Field(preset, 0));
        if (depthKind == 2)
        {
            // Kind 2 is a soft shadow, set through the component's shadow settings and not the
            // headline data. The table gives percentages, so 50 becomes 0.5.
            picture.shadow.on = true;
            picture.shadow.opacity = float(Field(preset, 1) / 100);
            picture.shadow.softness = float(Field(preset, 2) / 100);
            picture.shadow.distance = float(Field(preset, 3) / 100);
            return picture;
        }
        // Kind 1 ends with this field, as its two-short record does; only kind 0 reads further.
        picture.data.shadowEffect = int(Field(preset, 1));
        if (depthKind == 0)
        {
            picture.data.projectionEffect = int(Field(preset, 2));
            picture.data.shadowMode = int(Field(preset, 3));
            picture.data.shadowScale = picture.data.projectionScale = float(Field(preset, 4));
            // The offsets are laid out along a 45 degree diagonal: cos gives 0.7071 and sin
            // -0.7071, so 10 and 10 become about (7.07, -7.07). Shadow and projection share the
            // resulting point and the scale.
            const float x = float(Field(preset, 5) * std::cos(-std::numbers::pi / 4));
            const float y = float(Field(preset, 6) * std::sin(-std::numbers::pi / 4));
            picture.data.shadowOffset = picture.data.projectionOffset = RRealPoint{x, y};
            if (Field(preset, 7) != 0)
                picture.data.shadowColor = RColor::Gradient(
                    EGradientType::kLinear, 0, {{0, RSolidColor(120, 120, 120)}, {1, RSolidColor(255, 255, 255)}});
        }
        return picture;
    }
    throw std::runtime_error("no headline picture for presets of kind " + kind);
}

// A preset's picture: drawn by the component where it draws the values, else drawn here.
std::vector<std::uint32_t> PresetCell(RComponentManager& manager, const std::string& kind, const RPreset& preset,
                                      int strip)
{
    // These two kinds are drawn from their raw fields and never reach PresetPicture, which would
    // throw for them. The strip number matters just for PROPORTION, whose presets are drawn once
    // for 14107 and again, with the flag set, for 14108.
    if (kind == "POSITION")
        return PositionPicture(preset.fields, kCellWidth, kCellHeight);
    if (kind == "PROPORTION")
        return ProportionPicture(preset.fields, strip == 14108, kCellWidth, kCellHeight);
    return RenderHeadline(manager, PresetPicture(kind, preset), kCellWidth, kCellHeight);
}

// The cells side by side, each cellWidth x cellHeight.
std::vector<std::uint8_t> Strip(const std::vector<std::vector<std::uint32_t>>& cells, int cellWidth,
                                int cellHeight)
{
    const int width = cellWidth * int(cells.size());
    std::vector<std::uint32_t> pixels(std::size_t(width * cellHeight), 0xFFFFFF);
    // Each cell must hold cellWidth * cellHeight pixels, as the copy does not check. With three
    // cells 42 wide, pixel (5, 2) of cell 1 goes from index 2 * 42 + 5 = 89 to 2 * 126 + 42 + 5 =
    // 299.
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                pixels[std::size_t(y * width + int(cell) * cellWidth + x)] =
                    cells[cell][std::size_t(y * cellWidth + x)];
    return EncodePngPixels(pixels, width, cellHeight);
}

std::vector<std::uint8_t> Strip(RComponentManager& manager, const std::vector<RHeadlinePicture>& pictures,
                                int cellWidth, int cellHeight)
{
    std::vector<std::vector<std::uint32_t>> cells;
    for (const RHeadlinePicture& picture : pictures)
        cells.push_back(RenderHeadline(manager, picture, cellWidth, cellHeight));
    return Strip(cells, cellWidth, cellHeight);
}

// Items count from zero, so an item's number is also its place in the strip.
std::vector<std::vector<std::uint32_t>> ShapeCells(EShapeRow row, int count)
{
    std::vector<std::vector<std::uint32_t>> cells;
    for (int item = 0; item < count; ++item)
        cells.push_back(ShapePicture(row, item, kCellWidth, kCellHeight));
    return cells;
}
} // namespace

// Files are written as the run proceeds, while the resource source grows in a string that is saved
// last. A failure before that point can leave records and strips behind, but no new
// HeadlinePresets.rc naming them.
int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: headline_presets <program folder> <preset table> <output folder>\n");
        return 2;
    }
    // Must precede the QGuiApplication, which picks its platform when constructed. The last
    // argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication qt(argc, argv);
    try
    {
        SetProgramFolder(argv[1]);
        RComponentManager manager;
        // Has to come before the first picture, since RenderHeadline throws when the manager
        // cannot create a headline.
        manager.LoadComponentServers();
        const RPresetTable table = ReadTable(argv[2]);
        const std::string folder = std::string(argv[3]) + "/";
        std::string source = "# The headline attribute pages' presets and pictures, made by headline_presets.\n";
        // A kind found in the table but not here stops the run; a kind listed here but absent from
        // the table simply gets no strip.
        const std::map<std::string, std::vector<int>> strips{
            {"FACE", {14100}}, {"POSITION", {14104}}, {"OUTLINE", {14106}}, {"DEPTH", {14105}},
            {"PROPORTION", {14107, 14108}}};
        for (const auto& [kind, presets] : table)
        {
            for (const RPreset& preset : presets)
            {
                // FACE 100, for example, gives headline_FACE100.bin and the line DATA
                // HEADLINE_FACE 100 "headline_FACE100.bin".
                const std::string stem = "headline_" + kind + std::to_string(preset.id);
                WriteBytes(folder + stem + ".bin", Record(kind, preset));
                source += "DATA HEADLINE_" + kind + " " + std::to_string(preset.id) + " \"" + stem + ".bin\"\n";
            }
            const auto found = strips.find(kind);
            if (found == strips.end())
                throw std::runtime_error("no page shows presets of kind " + kind);
            for (int bitmap : found->second)
            {
                std::vector<std::vector<std::uint32_t>> cells;
                for (const RPreset& preset : presets)
                    cells.push_back(PresetCell(manager, kind, preset, bitmap));
                const std::string name = "strip" + std::to_string(bitmap) + ".png";
                WriteBytes(folder + name, Strip(cells, kCellWidth, kCellHeight));
                source += "BITMAP " + std::to_string(bitmap) + " \"" + name + "\"\n";
            }
        }
        // The shape page's strips: straight text first, then the shapes.
        const std::vector<std::pair<int, std::vector<std::vector<std::uint32_t>>>> shapes{
            {14109, ShapeCells(EShapeRow::kShaped, 9)},
            {14110, ShapeCells(EShapeRow::kVertical, 1)},
            {14102, ShapeCells(EShapeRow::kWarped, 47)},
            {14103, ShapeCells(EShapeRow::kVerticalWarped, 19)}};
        // The strip widths follow from the counts: 47 warped shapes make 1974 pixels, the single
        // vertical cell 42.
        for (const auto& [bitmap, cells] : shapes)
        {
            const std::string name = "strip" + std::to_string(bitmap) + ".png";
            WriteBytes(folder + name, Strip(cells, kCellWidth, kCellHeight));
            source += "BITMAP " + std::to_string(bitmap) + " \"" + name + "\"\n";
        }
        // The direction buttons' pictures, across and down, and the glow check box's.
        RHeadlinePicture across = Plain("Ab");
        RHeadlinePicture down = Plain("Ab");
        // The flag makes RenderHeadline create the vertical component, and the direction is set to
        // go with it; change both together.
        down.vertical = true;
        down.data.textDirection = 4;
        WriteBytes(folder + "strip14101.png", Strip(manager, {across, down}, 26, 26));
        source += "BITMAP 14101 \"strip14101.png\"\n";
        WriteBytes(folder + "strip14112.png", Strip({GlowPicture(72, 24)}, 72, 24));
        source += "BITMAP 14112 \"strip14112.png\"\n";
        std::ofstream rc(folder + "HeadlinePresets.rc", std::ios::trunc);
        rc << source;
        if (!rc)
            throw std::runtime_error("cannot write the resource source");
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "headline_presets: %s\n", failure.what());
        return 1;
    }
    return 0;
}
