/*
 * Reads tab-separated map files into one list of records and finds records by key. ReadFileMaps
 * loads each numbered file whole and hands its bytes to ParseFileMap, which pulls six fields per
 * record through one RFieldReader. The key is cut from a path by GetBaseName, so FindFileMapRecord
 * needs a name cut the same way.
 */
#include "collections/ReadyMadeFileMap.h"

#include <fstream>
#include <iterator>
#include <string>

namespace
{

enum class EFieldEnd
{
    kTab,
    kEndOfFile,
    kEndOfLine,
};

// Keeps a reference to the bytes, which must outlive the reader.
class RFieldReader
{
public:
    explicit RFieldReader(const std::vector<char>& bytes) : m_Bytes(bytes) {}

    // Leading spaces are skipped; a tab ends the field, CR ends it and takes
    // the LF after it; a field longer than limit is cut there.
    EFieldEnd Read(std::string& field, std::size_t limit)
    {
        field.clear();
        bool started = false;
        while (m_At < m_Bytes.size())
        {
            const char c = m_Bytes[m_At++];
            if (c == '\t')
                return EFieldEnd::kTab;
            if (c == '\r')
            {
                if (m_At < m_Bytes.size())
                    ++m_At;
                return EFieldEnd::kEndOfLine;
            }
            if (c == ' ' && !started)
                continue;
            started = true;
            // Bytes past the limit are dropped but still consumed, so the next field starts in its
            // right place: with a limit of 3, "abcde" and a tab give "abc".
            if (field.size() < limit)
                field += c;
        }
        return EFieldEnd::kEndOfFile;
    }

private:
    const std::vector<char>& m_Bytes;
    std::size_t m_At = 0;
};

} // namespace

RMBCString GetBaseName(const RMBCString& path)
{
    std::string name = path.c_str();
    if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    // The folder is already gone, so a dot in it cannot be taken for the extension's:
    // "a.b/card.one.txt" gives "card.one". ".txt" stays whole, its dot being at 0.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return RMBCString(name.c_str());
}

std::vector<RFileMapRecord> ParseFileMap(const std::vector<char>& bytes)
{
    std::vector<RFileMapRecord> records;
    RFieldReader reader(bytes);
    std::string fields[6];
    for (;;)
    {
        // Only a tab after the first field starts a record; a blank line or the end of the bytes
        // stops here.
        if (reader.Read(fields[0], kMaxMapFieldBytes) != EFieldEnd::kTab)
            break;
        reader.Read(fields[1], kMaxMapFieldBytes);
        reader.Read(fields[2], kMaxMapFieldBytes);
        reader.Read(fields[3], kMaxMapCategoryBytes);
        reader.Read(fields[4], kMaxMapFieldBytes);
        const EFieldEnd last = reader.Read(fields[5], kMaxMapFieldBytes);
        // Stored before the end is tested, so a last line without CR counts.
        records.push_back({GetBaseName(RMBCString(fields[2].c_str())), RMBCString(fields[1].c_str()),
                           RMBCString(fields[3].c_str())});
        if (last == EFieldEnd::kEndOfFile)
            break;
    }
    return records;
}

std::vector<RFileMapRecord> ReadFileMaps(const RMBCString& folder)
{
    std::vector<RFileMapRecord> records;
    for (int n = 0;; ++n)
    {
        // No separator is added: folder must end with its own.
        std::ifstream file(std::string(folder.c_str()) + "fmap" + std::to_string(n) + ".txt", std::ios::binary);
        if (!file)
            break;
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<RFileMapRecord> read = ParseFileMap(bytes);
        records.insert(records.end(), read.begin(), read.end());
    }
    return records;
}

// The result points into records and is good only while that vector is unchanged.
const RFileMapRecord* FindFileMapRecord(const std::vector<RFileMapRecord>& records, const RMBCString& baseName)
{
    const std::string wanted = baseName.c_str();
    for (const RFileMapRecord& record : records)
        if (wanted == record.key.c_str())
            return &record;
    return nullptr;
}
