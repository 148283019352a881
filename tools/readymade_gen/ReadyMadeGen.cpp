// readymade_gen <program folder> <output folder>: writes the ready-made
// headlines, each record through the program's own serialiser and each
// thumbnail drawn by the headline component of the text server, and the
// resource source ReadyMades.rc beside them that packs them.
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/storage/RBufferStream.h"
#include "platform/imaging/PngPixels.h"
#include "platform/system/Files.h"
#include "tools/readymade_gen/HeadlineRender.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One entry of the built-in list. The vertical flag decides the resource type, the component that
// draws the thumbnail and which way round the thumbnail is.
struct RReadyMade
{
    int id;
    bool vertical;
    const char* name; // null: unnamed
    RHeadlineData data;
    RSoftShadowSettings shadow;
    RSoftGlowSettings glow;
};

// Takes its values by position so that an entry fits on two lines; neighbouring integers swapped
// by mistake still compile. Here face is the font name and face_ the fill colour. Settings without
// a parameter, such as the outline width, keep the defaults of RHeadlineData.
RHeadlineData Style(const char* face, int fontStyle, int justification, int direction, int shape,
                    RSolidColor face_, int outline, RSolidColor outlineColor, RSolidColor alternate,
                    int shadow, RSolidColor shadowColor, int projection, RSolidColor projectionColor)
{
    RHeadlineData data;
    data.text = "Headline";
    data.fontName = face;
    data.fontStyle = fontStyle;
    data.justification = justification;
    data.textDirection = direction;
    data.shapeKind = shape;
    data.faceColor = RColor(face_);
    data.outlineStyle = outline;
    data.outlineColor = outlineColor;
    data.altOutlineColor = alternate;
    data.shadowEffect = shadow;
    data.shadowColor = RColor(shadowColor);
    data.projectionEffect = projection;
    data.projectionColor = RColor(projectionColor);
    return data;
}

// Only the switch is set. The other settings keep their defaults, and Record writes them even when
// the shadow is off.
RSoftShadowSettings SoftShadow(bool on)
{
    RSoftShadowSettings shadow;
    shadow.on = on;
    return shadow;
}

RSoftGlowSettings SoftGlow(bool on, RSolidColor color)
{
    RSoftGlowSettings glow;
    glow.on = on;
    glow.color = color;
    return glow;
}

// Every direction kind, style bit, justification, shape kind, outline style
// and effect is used at least once.
std::vector<RReadyMade> ReadyMades()
{
    const RSolidColor black(0, 0, 0), white(255, 255, 255), red(200, 20, 30), navy(20, 30, 120),
        gold(230, 180, 30), grey(120, 120, 120), green(20, 140, 60), sky(90, 160, 230);
    // Ids must be unique across both orientations, because main names the files and the BITMAP
    // resource by id alone; a repeated id would overwrite the earlier entry's files.
    return {
        {1, false, "Classic", Style("Serif", 1, 1, 0, 0, black, 0, black, black, 0, grey, 0, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {2, false, "Hollow", Style("Sans", 0, 0, 1, 0, red, 1, black, black, 0, grey, 0, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {3, false, "Outlined", Style("Sans", 1, 1, 2, 1, gold, 2, navy, black, 0, grey, 0, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {4, false, "Double Line", Style("Serif", 2, 2, 3, 2, white, 4, navy, red, 1, grey, 0, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {5, false, "Heavy Rim", Style("Sans", 3, 3, 0, 0, sky, 5, black, black, 0, grey, 2, navy),
         SoftShadow(false), SoftGlow(false, white)},
        {6, false, "Block", Style("Serif", 1, 1, 0, 2, red, 6, black, black, 0, grey, 1, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {7, false, "Triple Rim", Style("Sans", 1, 1, 1, 1, green, 7, black, gold, 2, grey, 0, grey),
         SoftShadow(true), SoftGlow(false, white)},
        {8, false, "Glow", Style("Serif", 2, 1, 0, 0, navy, 3, white, black, 0, grey, 0, grey),
         SoftShadow(false), SoftGlow(true, gold)},
        {9, true, "Tower", Style("Sans", 1, 1, 4, 0, black, 0, black, black, 0, grey, 0, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {10, true, "Tower Outline", Style("Serif", 0, 1, 5, 0, red, 2, black, black, 1, grey, 0, grey),
         SoftShadow(false), SoftGlow(false, white)},
        {11, true, "Tower Block", Style("Sans", 3, 1, 6, 0, gold, 4, navy, red, 0, grey, 1, navy),
         SoftShadow(false), SoftGlow(false, white)},
        {12, true, nullptr, Style("Serif", 1, 1, 7, 0, sky, 7, navy, white, 0, grey, 0, grey),
         SoftShadow(true), SoftGlow(false, white)},
    };
}

// Writes the value's four bytes as they lie in memory. The assertion stops the build if a setting
// changes to a type of another size, which would shift everything after it in the record.
template <class T>
void WriteRaw(RArchive& archive, const T& value)
{
    static_assert(sizeof(T) == 4);
    archive.Write(4, &value);
}

// The order of these writes is the record's format, so a field moved or added here changes what a
// reader must expect. Shadow and glow settings are written whether or not they are on, which keeps
// that part of the layout the same for each entry.
std::vector<std::uint8_t> Record(const RReadyMade& readyMade)
{
    RBufferStream stream;
    // The name is stored with its terminating zero, so "Classic" takes 8 bytes. An unnamed entry
    // starts directly with the headline data, with no placeholder.
    if (readyMade.name != nullptr)
        stream.Write(std::uint32_t(std::string(readyMade.name).size() + 1), readyMade.name);
    stream << readyMade.data;
    stream << std::uint8_t(readyMade.shadow.on);
    WriteRaw(stream, readyMade.shadow.distance);
    WriteRaw(stream, readyMade.shadow.angle);
    WriteRaw(stream, readyMade.shadow.opacity);
    stream << readyMade.shadow.color;
    WriteRaw(stream, readyMade.shadow.softness);
    stream << std::uint8_t(readyMade.glow.on);
    WriteRaw(stream, readyMade.glow.opacity);
    stream << readyMade.glow.color;
    WriteRaw(stream, readyMade.glow.softness);
    // Copies the bytes out before the local stream goes away.
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

// The thumbnail: the headline drawn on white into a cell-sized picture.
std::vector<std::uint8_t> Thumbnail(RComponentManager& manager, const RReadyMade& readyMade)
{
    // A horizontal cell is 72 by 24 pixels, and a vertical one swaps the two.
    const int width = readyMade.vertical ? 24 : 72;
    const int height = readyMade.vertical ? 72 : 24;
    RHeadlinePicture picture{readyMade.data, readyMade.vertical, {}, {}};
    // Changes the picture's own copy, so the record still says "Headline" while the thumbnail
    // shows a text short enough for the cell.
    picture.data.text = "Abc";
    return EncodePngPixels(RenderHeadline(manager, picture, width, height), width, height);
}

} // namespace

// For each entry the record and thumbnail are written first and their resource lines added after.
// The source file is saved once the loop is done, so a run that fails on an entry writes no new
// ReadyMades.rc.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: readymade_gen <program folder> <output folder>\n");
        return 2;
    }
    // Set before Qt starts, as the platform is chosen in the constructor; a value already in the
    // environment wins.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication qt(argc, argv);
    try
    {
        SetProgramFolder(argv[1]);
        RComponentManager manager;
        // Thumbnail needs the loaded servers to create its headline component.
        manager.LoadComponentServers();
        const std::string folder = std::string(argv[2]) + "/";
        std::string source = "# The ready-made headlines, made by readymade_gen.\n";
        for (const RReadyMade& readyMade : ReadyMades())
        {
            // Id 9 is vertical, so it gives readymade9.bin and readymade9.png with the lines DATA
            // VERT_HEADLINE 9 "readymade9.bin" and BITMAP 9 "readymade9.png".
            const std::string stem = "readymade" + std::to_string(readyMade.id);
            WriteBytes(folder + stem + ".bin", Record(readyMade));
            WriteBytes(folder + stem + ".png", Thumbnail(manager, readyMade));
            source += std::string("DATA ") + (readyMade.vertical ? "VERT_HEADLINE " : "HEADLINE ") +
                      std::to_string(readyMade.id) + " \"" + stem + ".bin\"\n";
            source += "BITMAP " + std::to_string(readyMade.id) + " \"" + stem + ".png\"\n";
        }
        std::ofstream rc(folder + "ReadyMades.rc", std::ios::trunc);
        rc << source;
        if (!rc)
            throw std::runtime_error("cannot write the resource source");
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "readymade_gen: %s\n", failure.what());
        // A failure returns 1 and wrong arguments 2, so a calling build can tell them apart.
        return 1;
    }
    return 0;
}
