// collection-builder <manifest> <output.col> [options]
// collection-builder --clip-art <svg folder> <output.col>
//   --empty-header | --short-header   a CLHD of 0 or 20 bytes
//   --unsorted                        names in manifest order
//   --record-extra <n>                index records n bytes longer
//   --referenced-images <folder>      pictures as files in the folder
//   --damage <name>                   one of the named damages
//   --projects <folder>               where the ready-mades' project files are
#include "tools/collection-builder/ClipArtManifest.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The bytes go to a .part file beside the output and a rename then puts it in place, so a run that
// throws while writing leaves an earlier output as it was. Failures are thrown for main to report.
void WriteCollection(const std::vector<std::uint8_t>& bytes, const std::string& output)
{
    const std::string temporary = output + ".part";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // renamed.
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

// The SVG renderer needs a GUI application for its fonts; no window opens.
int BuildClipArt(char** argv)
{
    // Qt takes its arguments as writable char pointers, so these are arrays and not string
    // literals.
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    char* arguments[] = {argv[0], platform, offscreen, nullptr};
    // Counts the three real arguments without the closing null. QGuiApplication keeps a reference
    // to this variable and uses the argument array too, so both must outlive the application
    // object.
    int argumentCount = 3;
    QGuiApplication application(argumentCount, arguments);
    // The report counts the files the renderer refuses; its warnings about
    // each file's parts would bury it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.svg*=false"));
    RClipArtReport report;
    // The application object has to exist by now, because this call renders the SVG files. In this
    // mode argv[1] is the switch itself, so the folder is argv[2] and the output argv[3].
    const RManifest manifest = BuildClipArtManifest(argv[2], report);
    WriteCollection(BuildCollection(manifest, RBuildOptions()), argv[3]);
    std::printf("collection-builder: %s: %zu items in %zu categories from %zu files; left out: %zu duplicates "
                "or links, %zu the SVG renderer rejects, %zu empty, %zu too complex\n",
                argv[3], report.items, report.categories, report.files, report.duplicates, report.rejected,
                report.empty, report.tooComplex);
    for (const std::string& line : report.leftOut)
    {
        std::printf("  left out %s\n", line.c_str());
    }
    return 0;
}
} // namespace

// Picks between the clip-art mode and building from a manifest. The exit code is 0 on success, 1
// when the work fails and 2 when the arguments are too few or, for clip art, not exactly two after
// the switch.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: collection-builder <manifest> <output.col> [options]\n");
        return 2;
    }
    try
    {
        if (std::strcmp(argv[1], "--clip-art") == 0)
        {
            if (argc != 4)
            {
                std::fprintf(stderr, "usage: collection-builder --clip-art <svg folder> <output.col>\n");
                return 2;
            }
            return BuildClipArt(argv);
        }
        RBuildOptions options;
        // Options start at argv[3], after the manifest and the output.
        for (int i = 3; i < argc; ++i)
        {
            const std::string option = argv[i];
            // An option that needs a value but stands last falls through to the unknown option
            // error. With "m o --damage" argc is 4 and i is 3, so 4 < 4 is false and the option is
            // refused. Where a value is there, ++i steps over it so that it is not read as the
            // next option.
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
            else if (option == "--projects" && fHasValue)
                options.projectFolder = argv[++i];
            else if (option == "--damage" && fHasValue)
                options.damage = argv[++i];
            else
                throw std::runtime_error("unknown option " + option);
        }
        // The manifest is opened only after the options have been read, so a wrong option stops
        // the run before any file is touched.
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
        {
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        }
        std::stringstream text;
        text << in.rdbuf();
        // Parsing and building finish before WriteCollection opens its file, so a bad manifest
        // leaves no output behind.
        WriteCollection(BuildCollection(ParseManifest(text.str()), options), argv[2]);
    }
    catch (const std::exception& error)
    {
        // In clip-art mode argv[1] is the switch, so that is what the message names.
        std::fprintf(stderr, "collection-builder: %s: %s\n", argv[1], error.what());
        return 1;
    }
    catch (YException code)
    {
        // YException is thrown as a plain code that goes straight to printf, with no what() text,
        // so it needs a handler of its own.
        std::fprintf(stderr, "collection-builder: %s: failure 0x%X\n", argv[1], code);
        return 1;
    }
    return 0;
}
