// picker-art <picture list> <output folder>
// Writes <output folder>/PickerArt.rc with the picker's templates and one
// BITMAP line per picture of the list, each drawn into a PNG beside it.
#include "platform/imaging/PngPixels.h"
#include "tools/picker-art/PickerTemplates.h"
#include "tools/picker-art/PictureList.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: picker-art <picture list> <output folder>\n");
        return 2;
    }
    try
    {
        std::ifstream list(argv[1]);
        if (!list)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const fs::path folder(argv[2]);
        fs::create_directories(folder);
        std::ostringstream source;
        source << "# Made by picker-art: do not edit.\n\n" << PickerTemplatesSource();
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
