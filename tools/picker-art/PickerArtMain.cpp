// picker-art [--pictures-only] <picture list> <output folder>
// Writes <output folder>/PickerArt.rc with the picker's templates (left out
// with --pictures-only, for other lists of button pictures) and one BITMAP
// line per picture of the list, each drawn into a PNG beside it.
#include "platform/imaging/PngPixels.h"
#include "tools/picker-art/PickerTemplates.h"
#include "tools/picker-art/PictureList.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const bool picturesOnly = argc == 4 && std::string_view(argv[1]) == "--pictures-only";
    if (argc != 3 && !picturesOnly)
    {
        std::fprintf(stderr, "usage: picker-art [--pictures-only] <picture list> <output folder>\n");
        return 2;
    }
    const char* listName = argv[argc - 2];
    try
    {
        std::ifstream list(listName);
        if (!list)
            throw std::runtime_error(std::string("cannot read ") + listName);
        const fs::path folder(argv[argc - 1]);
        fs::create_directories(folder);
        std::ostringstream source;
        source << "# Made by picker-art: do not edit.\n\n";
        if (!picturesOnly)
            source << PickerTemplatesSource();
        for (const RPictureSpec& spec : ReadPictureList(list))
        {
            const std::vector<std::uint8_t> png = EncodePngPixels(DrawPicture(spec), spec.width, spec.height);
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
