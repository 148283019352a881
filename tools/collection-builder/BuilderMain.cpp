// collection-builder <manifest> <output.col> [options]
//   --empty-header | --short-header   a CLHD of 0 or 20 bytes
//   --unsorted                        names in manifest order
//   --record-extra <n>                index records n bytes longer
//   --referenced-images <folder>      pictures as files in the folder
//   --damage <name>                   one of the named damages
#include "tools/collection-builder/CollectionBuilder.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: collection-builder <manifest> <output.col> [options]\n");
        return 2;
    }
    try
    {
        RBuildOptions options;
        for (int i = 3; i < argc; ++i)
        {
            const std::string option = argv[i];
            const bool fHasValue = i + 1 < argc;
            if (option == "--empty-header")
                options.header = RBuildOptions::EHeader::kEmpty;
            else if (option == "--short-header")
                options.header = RBuildOptions::EHeader::kShort;
            else if (option == "--unsorted")
                options.fUnsorted = true;
            else if (option == "--record-extra" && fHasValue)
                options.extraRecordBytes = static_cast<std::uint32_t>(std::stoul(argv[++i]));
            else if (option == "--referenced-images" && fHasValue)
                options.referencedImageFolder = argv[++i];
            else if (option == "--damage" && fHasValue)
                options.damage = argv[++i];
            else
                throw std::runtime_error("unknown option " + option);
        }
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
        {
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<std::uint8_t> bytes = BuildCollection(ParseManifest(text.str()), options);
        const std::string output = argv[2];
        const std::string temporary = output + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out)
            {
                throw std::runtime_error("cannot write " + temporary);
            }
        }
        if (std::rename(temporary.c_str(), output.c_str()) != 0)
        {
            throw std::runtime_error("cannot write " + output);
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "collection-builder: %s: %s\n", argv[1], error.what());
        return 1;
    }
    catch (YException code)
    {
        std::fprintf(stderr, "collection-builder: %s: failure 0x%X\n", argv[1], code);
        return 1;
    }
    return 0;
}
