/*
 * Turns the registry tree into its text form and back, and moves volatile keys, which the text
 * leaves out, from one tree to another. Reading splits each line at tabs, undoes the escapes and
 * hangs values on the key line read last; writing therefore puts a key's values before its
 * sub-keys. Sub-keys are stored under the result of FoldName, so lookups among them must pass a
 * folded name, while value lookups fold both sides themselves.
 */
#include "platform/system/RegistryTree.h"

#include <cctype>

namespace
{
std::string Escape(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        switch (c)
        {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

// Fails on a backslash at the very end or before an unknown letter; result then holds only the
// part decoded so far.
bool Unescape(std::string_view text, std::string& result)
{
    result.clear();
    for (std::size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] != '\\')
        {
            result.push_back(text[index]);
            continue;
        }
        if (++index == text.size())
            return false;
        switch (text[index])
        {
        case '\\':
            result.push_back('\\');
            break;
        case 't':
            result.push_back('\t');
            break;
        case 'r':
            result.push_back('\r');
            break;
        case 'n':
            result.push_back('\n');
            break;
        default:
            return false;
        }
    }
    return true;
}

// Gives one more field than there are tabs, so even an empty line has a fields[0] to test. Empty
// fields are kept, which the default value with its empty name needs.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;)
    {
        const auto tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseHex(std::string_view text, std::vector<BYTE>& data)
{
    // Empty text gives empty data. "3f00" gives the bytes 3 * 16 + 15 = 63 and 0, while an odd
    // digit left over fails the whole text.
    if (text.size() % 2 != 0)
        return false;
    data.clear();
    for (std::size_t index = 0; index < text.size(); index += 2)
    {
        const int high = HexDigit(text[index]);
        const int low = HexDigit(text[index + 1]);
        if (high < 0 || low < 0)
            return false;
        data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

bool ParseType(std::string_view text, DWORD& type)
{
    // Ten digits hold the largest DWORD, 4294967295, and cannot overflow 64 bits. 4294967296 has
    // ten digits as well, hence the range test below.
    if (text.empty() || text.size() > 10)
        return false;
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return false;
    type = static_cast<DWORD>(value);
    return true;
}

void WriteKey(const RRegistryKey& key, std::string& path, std::string& text)
{
    if (key.isVolatile)
        return;
    text += "key\t" + path + "\n";
    static constexpr char kHex[] = "0123456789abcdef";
    for (const RRegistryValue& value : key.values)
    {
        text += "value\t" + std::to_string(value.type) + "\t" + Escape(value.name) + "\t";
        for (const BYTE byte : value.data)
        {
            text.push_back(kHex[byte >> 4]);
            text.push_back(kHex[byte & 15]);
        }
        text += "\n";
    }
    for (const auto& [folded, child] : key.subKeys)
    {
        // path is one buffer shared by the whole recursion: each child appends its tab and name,
        // and the resize takes them off again for the next sibling.
        const std::size_t length = path.size();
        path += "\t" + Escape(child->name);
        WriteKey(*child, path, text);
        path.resize(length);
    }
}

void Graft(RRegistryKey& from, RRegistryKey& to)
{
    for (auto& [folded, child] : from.subKeys)
    {
        // A volatile branch moves as a whole and leaves a null pointer in from, which must not be
        // searched afterwards. Where to already has a key of that name, that key stays and the
        // volatile one is not moved. Volatile keys below a lasting key that to lacks are not moved
        // either.
        RRegistryKey* counterpart = to.Find(folded);
        if (child->isVolatile)
        {
            if (counterpart == nullptr)
                to.subKeys.emplace(folded, std::move(child));
        }
        else if (counterpart != nullptr)
        {
            Graft(*child, *counterpart);
        }
    }
}
} // namespace

RRegistryKey* RRegistryKey::Find(std::string_view foldedName) const
{
    const auto found = subKeys.find(std::string(foldedName));
    return found == subKeys.end() ? nullptr : found->second.get();
}

RRegistryValue* RRegistryKey::FindValue(std::string_view name)
{
    const std::string folded = FoldName(name);
    for (RRegistryValue& value : values)
    {
        if (FoldName(value.name) == folded)
            return &value;
    }
    return nullptr;
}

std::string FoldName(std::string_view name)
{
    std::string folded(name);
    // tolower is undefined for most negative values, hence the cast through unsigned char.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

RRegistryTree ParseRegistryFile(std::string_view text)
{
    RRegistryTree tree;
    for (std::size_t index = 0; index < tree.roots.size(); ++index)
        tree.roots[index].name = std::string(kRegistryRootNames[index]);

    RRegistryKey* current = nullptr;
    std::size_t start = 0;
    std::string name;
    while (start < text.size())
    {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::vector<std::string_view> fields = SplitTabs(text.substr(start, end - start));
        start = end + 1;

        if (fields[0] == "key" && fields.size() >= 2)
        {
            // Cleared first, so that values after a key line that does not parse are skipped
            // rather than given to the key before.
            current = nullptr;
            std::size_t root = 0;
            while (root < kRegistryRootNames.size() && kRegistryRootNames[root] != fields[1])
                ++root;
            if (root == kRegistryRootNames.size())
                continue;
            RRegistryKey* key = &tree.roots[root];
            bool valid = true;
            for (std::size_t field = 2; field < fields.size() && valid; ++field)
            {
                valid = Unescape(fields[field], name) && !name.empty();
                if (!valid)
                    break;
                // Missing parents are made on the way. A repeated key line finds the same key
                // again and keeps the case of the first.
                auto& slot = key->subKeys[FoldName(name)];
                if (!slot)
                {
                    slot = std::make_unique<RRegistryKey>();
                    slot->name = name;
                }
                key = slot.get();
            }
            if (valid)
                current = key;
        }
        else if (fields[0] == "value" && fields.size() == 4 && current != nullptr)
        {
            RRegistryValue value;
            if (!ParseType(fields[1], value.type) || !Unescape(fields[2], value.name) ||
                !ParseHex(fields[3], value.data))
                continue;
            // Of two lines for one value the later wins, spelling of the name included, but it
            // takes the earlier one's place in the order.
            if (RRegistryValue* existing = current->FindValue(value.name))
                *existing = std::move(value);
            else
                current->values.push_back(std::move(value));
        }
    }
    return tree;
}

std::string SerialiseRegistryFile(const RRegistryTree& tree)
{
    std::string text;
    for (const RRegistryKey& root : tree.roots)
    {
        std::string path = root.name;
        WriteKey(root, path, text);
    }
    return text;
}

void GraftVolatileKeys(RRegistryTree& from, RRegistryTree& to)
{
    for (std::size_t index = 0; index < from.roots.size(); ++index)
        Graft(from.roots[index], to.roots[index]);
}
