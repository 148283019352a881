// picker-art [--pictures-only] [--icons <folder>] <picture list> <output folder>
// Writes <output folder>/PickerArt.rc with the picker's templates (left out
// with --pictures-only, for other lists of button pictures) and one BITMAP
// line per picture of the list, each drawn into a PNG beside it.
//
// Where the pictures come from: the things the program makes (cards, signs,
// calendars, ...), the picker's pages and the picture menus are drawn by this
// tool (Subjects.cpp); captions are set in DejaVu Sans through the Qt font
// database over fontconfig; the bars' command icons all come from one icon
// theme, the Adwaita theme's symbolic SVGs (adwaita-icon-theme, CC-BY-SA /
// LGPL), rendered here at the buttons' sizes from the folder --icons names.
#include "platform/imaging/PngPixels.h"
#include "tools/picker-art/PickerTemplates.h"
#include "tools/picker-art/PictureDrawing.h"
#include "tools/picker-art/PictureList.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    bool picturesOnly = false;
    fs::path icons;
    while (!args.empty() && args.front().starts_with("--"))
    {
        if (args.front() == "--pictures-only")
            picturesOnly = true;
        else if (args.front() == "--icons" && args.size() > 1)
        {
            icons = args[1];
            args.erase(args.begin());
        }
        else
            break;
        args.erase(args.begin());
    }
    if (args.size() != 2)
    {
        std::fprintf(
            stderr,
            "usage: picker-art [--pictures-only] [--icons <folder>] <picture list> <output folder>\n");
        return 2;
    }
    // Fonts come from fontconfig; no display is needed to draw.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::string listName(args[0]);
    try
    {
        if (!QFontDatabase::families().contains("DejaVu Sans"))
            throw std::runtime_error("the DejaVu Sans font is not installed (fonts-dejavu-core)");
        std::ifstream list(listName);
        if (!list)
            throw std::runtime_error("cannot read " + listName);
        const fs::path folder(args[1]);
        fs::create_directories(folder);
        std::ostringstream source;
        source << "# Made by picker-art: do not edit.\n\n";
        if (!picturesOnly)
            source << PickerTemplatesSource();
        for (const RPictureSpec& spec : ReadPictureList(list))
        {
            const std::vector<std::uint8_t> png =
                EncodePngPixels(DrawPicture(spec, icons), spec.width, spec.height);
            const std::string name = "picture" + std::to_string(spec.id) + ".png";
            std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            if (!file.flush())
                throw std::runtime_error("cannot write " + name);
            source << "BITMAP " << spec.id << " \"" << name << "\"\n";
        }
        std::ofstream out(folder / "PickerArt.rc", std::ios::trunc);
        out << source.str();
        if (!out.flush())
            throw std::runtime_error("cannot write PickerArt.rc");
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "picker-art: %s\n", error.what());
        return 1;
    }
}
