// rcpack [--cpp] [--depfile <file>] <source>... <output>
// Packs resource sources into one library file, or with --cpp into C++
// source for designer_embed_resources. Each source reads its files from its
// own folder; a resource defined by two sources is an error. The depfile
// lists every file the sources read.
#include "platform/resources/EmbeddedSource.h"
#include "platform/resources/ResourceSource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: rcpack [--cpp] [--depfile <file>] <source>... <output>\n");
    return 2;
}

std::string DepfilePath(const fs::path& path)
{
    std::string escaped;
    for (char c : path.string())
    {
        if (c == ' ' || c == '#' || c == '\\')
            escaped.push_back('\\');
        else if (c == '$')
            escaped.push_back('$');
        escaped.push_back(c);
    }
    return escaped;
}

// Written to a neighbour first, then renamed, so a failed run never leaves
// a half-written output behind.
bool WriteFile(const fs::path& path, std::string_view bytes)
{
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream.flush())
            return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}
} // namespace

int main(int argc, char** argv)
{
    bool cpp = false;
    fs::path depfile;
    int argument = 1;
    for (; argument < argc && std::string_view(argv[argument]).starts_with("--"); ++argument)
    {
        const std::string_view option = argv[argument];
        if (option == "--cpp")
            cpp = true;
        else if (option == "--depfile" && argument + 1 < argc)
            depfile = argv[++argument];
        else
            return Usage();
    }
    if (argc - argument < 2)
        return Usage();
    const std::vector<fs::path> sources(argv + argument, argv + argc - 1);
    const fs::path output = argv[argc - 1];

    ResourceLibraryBuilder builder;
    std::vector<fs::path> inputs;
    for (const fs::path& source : sources)
    {
        const SourcePackResult packed = PackResourceSourceFile(source);
        if (!packed.library)
        {
            std::fprintf(stderr, "rcpack: %s\n", packed.error.c_str());
            return 1;
        }
        if (!builder.Merge(*packed.library))
        {
            std::fprintf(stderr, "rcpack: %s: defines a resource an earlier source defines\n",
                         source.c_str());
            return 1;
        }
        inputs.push_back(fs::absolute(source));
        inputs.insert(inputs.end(), packed.inputs.begin(), packed.inputs.end());
    }
    const auto library = builder.Write();
    const std::string bytes =
        cpp ? WriteEmbeddedSource(library)
            : std::string(reinterpret_cast<const char*>(library.data()), library.size());
    if (!WriteFile(output, bytes))
    {
        std::fprintf(stderr, "rcpack: cannot write %s\n", output.c_str());
        return 1;
    }
    if (!depfile.empty())
    {
        std::string rule = DepfilePath(output) + ":";
        for (const fs::path& input : inputs)
            rule += " " + DepfilePath(input);
        rule += "\n";
        if (!WriteFile(depfile, rule))
        {
            std::fprintf(stderr, "rcpack: cannot write %s\n", depfile.c_str());
            return 1;
        }
    }
    return 0;
}
