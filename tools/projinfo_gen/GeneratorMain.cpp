// Compiles the readable table of project types into the project-info data
// file (a u32 count, then one serialised RProjectParams per type in type
// order) and the strings that name the types, through the program's own
// serialiser. A fault in the table fails the build.
//
// projinfo_gen <table> <data file> <string source>
#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "framework/storage/RFileStream.h"
#include "tools/projinfo_gen/ProjectTypeSource.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
constexpr const char* kLoadFailedText =
    "The table of project kinds could not be read. New projects will be plain signs until the program is set up "
    "again.";

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw YProjectTypeSourceError("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A text in the resource source form: quoted, with its escapes.
std::string Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        switch (c)
        {
        case '\\': quoted += "\\\\"; break;
        case '"': quoted += "\\\""; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    return quoted + '"';
}

// A string table in the resource packer's source form.
void WriteStrings(const std::string& path, const std::string& dataFileName,
                  const std::vector<YProjectTypeEntry>& entries)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "# Made by projinfo_gen from the table of project types: the data file's name,\n"
            "# the alert of a failed load, and the names of every type.\n"
            "STRINGTABLE\n";
    file << "    " << RProjInfoTable::kDataFileNameString << ' ' << Quote(dataFileName) << '\n';
    file << "    " << RProjInfoTable::kLoadFailedAlert << ' ' << Quote(kLoadFailedText) << '\n';
    for (std::size_t t = 0; t < entries.size(); ++t)
        file << "    " << RProjInfoTable::kFirstNameStrings + t << ' '
             << Quote(entries[t].record.m_FirstName.ToStdString()) << '\n';
    for (std::size_t t = 0; t < entries.size(); ++t)
        file << "    " << RProjInfoTable::kSecondNameStrings + t << ' '
             << Quote(entries[t].record.m_SecondName.ToStdString()) << '\n';
    file << "END\n";
    if (!file.flush())
        throw YProjectTypeSourceError("cannot write " + path);
}

void WriteDataFile(const std::string& path, const std::vector<YProjectTypeEntry>& entries)
{
    RFileStream stream(RMBCString(path), 1);
    stream << static_cast<std::uint32_t>(entries.size());
    for (const YProjectTypeEntry& entry : entries)
    {
        const RProjInfo& record = entry.record;
        RProjectParams(record.m_ProjectType, record.m_DefaultOrientation, 0, record).Write(stream);
    }
    stream.Close();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: projinfo_gen <table> <data file> <string source>\n";
        return 2;
    }
    const std::string tablePath = argv[1];
    try
    {
        const auto entries = ParseProjectTypeSource(ReadWholeFile(tablePath), RProjInfoTable::GetProjectTypeCount());
        WriteDataFile(argv[2], entries);
        WriteStrings(argv[3], std::filesystem::path(argv[2]).filename().string(), entries);
    }
    catch (const YProjectTypeSourceError& error)
    {
        std::cerr << tablePath << ": " << error.what() << '\n';
        return 1;
    }
    catch (YException code)
    {
        std::cerr << "projinfo_gen: writing failed with code 0x" << std::hex << code << '\n';
        return 1;
    }
    return 0;
}
