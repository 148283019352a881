/*
 * Turns the text of the project-type table into one checked record per type. The text is first cut
 * into blocks of key and token lists; then each type block has its family chain flattened into a
 * single map of values, and a builder converts those tokens into the fields of a record. The
 * builder notes the keys it reads, so leftovers can be reported once the record is filled. Faults
 * are thrown at the first one found, so a caller gets either the complete list or an exception.
 * Values carry their source line through inheritance, which lets a message point at the family
 * line that holds a bad value.
 */
#include "tools/projinfo_gen/ProjectTypeSource.h"

#include "app/RProjectParams.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace
{
// A record of this category is refused even when its parameters pass the validity check.
constexpr EProjCategory kCategoryWithoutProject = 13;

// The words to the right of one '=', not yet converted. Their meaning depends on which reader
// later asks for the key, so bad numbers are found only while a record is built.
struct YValue
{
    std::vector<std::string> tokens;
    int line = 0;
};

// One header with the lines below it, before inheritance. An empty parent means the chain ends
// here, which is sound because a header with ':' but no proper name after it is refused.
struct YBlock
{
    std::string name;
    std::optional<int> type; // none for a family block
    std::string parent;
    std::map<std::string, YValue> values;
    int line = 0;
};

[[noreturn]] void Fail(int line, const std::string& message)
{
    throw YProjectTypeSourceError(line > 0 ? "line " + std::to_string(line) + ": " + message : message);
}

// Lines are split at '\n' alone, so '\r' counts as blank here to let tables with CRLF line ends
// parse. A text of blanks alone gives an empty view. The result points into the caller's text and
// must not outlive it.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits a value into words and quoted texts (kept with their quotes).
std::vector<std::string> Tokenise(std::string_view text, int line)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == ' ' || text[i] == '\t')
        {
            ++i;
            continue;
        }
        // Quotes are kept on the token so that Text can later tell a quoted text from a bare word.
        // There are no escapes: the next quote always ends the text, so a text cannot contain one,
        // and blanks inside it do not split it.
        if (text[i] == '"')
        {
            const auto end = text.find('"', i + 1);
            if (end == std::string_view::npos)
                Fail(line, "unterminated text");
            tokens.emplace_back(text.substr(i, end - i + 1));
            i = end + 1;
            continue;
        }
        // A bare word runs to the next blank, or to the end of the text when there is none.
        const auto end = text.find_first_of(" \t", i);
        tokens.emplace_back(text.substr(i, end == std::string_view::npos ? text.size() - i : end - i));
        i = end == std::string_view::npos ? text.size() : end;
    }
    return tokens;
}

// Letters, digits and '_' only, and at least one of them. The cast to unsigned char is needed
// because isalnum is undefined for negative char values.
bool IsName(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Removes a comment that starts outside quotes.
std::string_view StripComment(std::string_view line)
{
    // Every quote flips the state, so the '#' in "No. #1" stays part of the text, while one after
    // the closing quote cuts the line.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

// Expects a trimmed line that starts with '['. A digit first inside the brackets makes it a type
// block, whose name and parent follow the ']'; otherwise name and parent both stand inside. "[43]
// Label5160 : Labels" gives type 43, name Label5160, parent Labels, while "[Labels : Base]" gives
// no type.
YBlock ParseHeader(std::string_view header, int line)
{
    YBlock block;
    block.line = line;
    const auto close = header.find(']');
    if (close == std::string_view::npos)
        Fail(line, "block header without ']'");
    std::string_view inside = Trim(header.substr(1, close - 1));
    std::string_view after = Trim(header.substr(close + 1));
    std::string_view parent;
    // Cuts the part down to the name before the colon and puts the rest in parent. It runs before
    // the name is checked, since "Label5160 : Labels" as a whole is not a valid name.
    auto splitParent = [&](std::string_view& part) {
        const auto colon = part.find(':');
        if (colon != std::string_view::npos)
        {
            parent = Trim(part.substr(colon + 1));
            part = Trim(part.substr(0, colon));
            if (!IsName(parent))
                Fail(line, "bad parent name");
        }
    };
    if (!inside.empty() && std::isdigit(static_cast<unsigned char>(inside[0])))
    {
        int type = 0;
        // The end pointer must reach the end of the digits' text, or "43x" would pass as 43.
        const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), type);
        if (error != std::errc() || end != inside.data() + inside.size())
            Fail(line, "bad project type number");
        block.type = type;
        splitParent(after);
        if (!IsName(after))
            Fail(line, "a type block needs a name after its number");
        block.name = std::string(after);
    }
    else
    {
        if (!after.empty())
            Fail(line, "text after a family header");
        splitParent(inside);
        if (!IsName(inside))
            Fail(line, "bad family name");
        block.name = std::string(inside);
    }
    block.parent = std::string(parent);
    return block;
}

std::vector<YBlock> ParseBlocks(std::string_view text)
{
    std::vector<YBlock> blocks;
    int lineNumber = 0;
    std::size_t start = 0;
    // The bound is inclusive because a text ending in '\n' leaves start equal to its size; that
    // gives one last empty line, which is skipped. When no further '\n' is found, start is set one
    // past the size to end the loop.
    while (start <= text.size())
    {
        const auto end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;

        // The comment goes first, so that blanks before the '#' are trimmed too and a line holding
        // only a comment counts as empty.
        line = Trim(StripComment(line));
        if (line.empty())
            continue;
        if (line.front() == '[')
        {
            blocks.push_back(ParseHeader(line, lineNumber));
            continue;
        }
        if (blocks.empty())
            Fail(lineNumber, "a value outside any block");
        // The first '=' divides the line, so a value may itself contain one.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            Fail(lineNumber, "expected 'key = value'");
        const std::string key(Trim(line.substr(0, equals)));
        if (!IsName(key))
            Fail(lineNumber, "bad key");
        // Repeats are refused only within one block; the same key in a parent and its child is how
        // a value is overridden.
        auto& values = blocks.back().values;
        if (values.contains(key))
            Fail(lineNumber, "key '" + key + "' given twice in one block");
        values[key] = YValue{Tokenise(Trim(line.substr(equals + 1)), lineNumber)};
        values[key].line = lineNumber;
    }
    return blocks;
}

// Value readers: each checks its token count and forms.
class YRecordBuilder
{
public:
    // Keeps a reference to the map and a view of the name, so both must outlive the builder. The
    // line is that of the type block and serves for missing keys, which have no line of their own.
    YRecordBuilder(const std::map<std::string, YValue>& values, std::string_view blockName, int line)
        : m_Values(values), m_BlockName(blockName), m_Line(line)
    {
    }

    // The key is marked as used before it is looked up, and the exact token count is checked here,
    // so readers may index the tokens freely. Flags and FontSizes take lists of varying length and
    // do their own lookup.
    const YValue& Get(const std::string& key, std::size_t tokenCount)
    {
        m_Used.insert(key);
        const auto found = m_Values.find(key);
        if (found == m_Values.end())
            Fail(m_Line, std::string(m_BlockName) + ": no value for '" + key + "'");
        if (found->second.tokens.size() != tokenCount)
            Fail(found->second.line, "'" + key + "' takes " + std::to_string(tokenCount) + " values");
        return found->second;
    }

    // Lengths come out in inches: "25.4mm" gives 25.4 / 25.4 = 1 and "36pt" gives 36 / 72 = 0.5. A
    // number without a suffix is divided by 1, so scales and angles can use the same reader.
    static double Number(const std::string& token, int line)
    {
        std::string_view text = token;
        double divisor = 1.0;
        if (text.ends_with("mm"))
        {
            divisor = 25.4;
            text.remove_suffix(2);
        }
        else if (text.ends_with("pt"))
        {
            divisor = 72.0;
            text.remove_suffix(2);
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars also accepts "inf" and "nan", hence the test for a finite value.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            Fail(line, "bad number '" + token + "'");
        return value / divisor;
    }

    static std::int64_t Integer(const std::string& token, int line)
    {
        std::int64_t value = 0;
        // from_chars does not know the "0x" prefix, even in base 16, so it is stepped over by
        // hand: "0x40" reads as 64.
        const bool hex = token.starts_with("0x");
        const char* first = token.data() + (hex ? 2 : 0);
        const auto [end, error] = std::from_chars(first, token.data() + token.size(), value, hex ? 16 : 10);
        if (error != std::errc() || end != token.data() + token.size())
            Fail(line, "bad integer '" + token + "'");
        return value;
    }

    template <class T>
    T Int(const std::string& key)
    {
        // The value is read in 64 bits and compared with the limits of T before the cast, so -1 or
        // 65536 for a 16-bit field is an error instead of wrapping to another count.
        const YValue& value = Get(key, 1);
        const std::int64_t number = Integer(value.tokens[0], value.line);
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            Fail(value.line, "'" + key + "' is out of range");
        return static_cast<T>(number);
    }

    YFloatPair Pair(const std::string& key)
    {
        const YValue& value = Get(key, 2);
        return {static_cast<float>(Number(value.tokens[0], value.line)),
                static_cast<float>(Number(value.tokens[1], value.line))};
    }

    RRect<float> Rect(const std::string& key)
    {
        const YValue& value = Get(key, 4);
        RRect<float> rect;
        rect.left = static_cast<float>(Number(value.tokens[0], value.line));
        rect.top = static_cast<float>(Number(value.tokens[1], value.line));
        rect.right = static_cast<float>(Number(value.tokens[2], value.line));
        rect.bottom = static_cast<float>(Number(value.tokens[3], value.line));
        return rect;
    }

    RMBCString Text(const std::string& key)
    {
        const YValue& value = Get(key, 1);
        const std::string& token = value.tokens[0];
        // Takes off the surrounding quotes, so "" yields an empty text. A bare word is refused
        // even though it is a single token.
        if (token.size() < 2 || token.front() != '"' || token.back() != '"')
            Fail(value.line, "'" + key + "' takes a quoted text");
        return RMBCString(token.substr(1, token.size() - 2));
    }

    // Joins names and plain integers with OR, so bits without a name can still be given: "repeats
    // hidden 0x400" is 0x1 | 0x20 | 0x400 = 0x421. The word "none" adds no bits.
    std::uint32_t Flags()
    {
        static const std::map<std::string, std::uint32_t, std::less<>> names{
            {"repeats", 0x1},   {"flag1", 0x2},     {"flag2", 0x4},          {"flag3", 0x8},
            {"own_sheet", 0x10}, {"hidden", 0x20},  {"swap_when_wide", 0x40}, {"turn_panel", 0x80},
            {"turn_side", 0x100}, {"bleed", 0x200}};
        m_Used.insert("flags");
        const auto found = m_Values.find("flags");
        if (found == m_Values.end())
            Fail(m_Line, std::string(m_BlockName) + ": no value for 'flags'");
        std::uint32_t flags = 0;
        for (const std::string& token : found->second.tokens)
        {
            const auto name = names.find(token);
            if (name != names.end())
                flags |= name->second;
            else if (token != "none")
                flags |= static_cast<std::uint32_t>(Integer(token, found->second.line));
        }
        return flags;
    }

    RFontSizeInfo FontSizes()
    {
        m_Used.insert("fonts");
        const auto found = m_Values.find("fonts");
        if (found == m_Values.end())
            Fail(m_Line, std::string(m_BlockName) + ": no value for 'fonts'");
        const auto& tokens = found->second.tokens;
        // The slash must be the fourth token, with blanks around it: in "6 72 12 / 8 10 12" the
        // limits are 6 and 72, the default is 12 and the sizes are 8, 10 and 12. The list after
        // the slash may be empty.
        if (tokens.size() < 4 || tokens[3] != "/")
            Fail(found->second.line, "'fonts' takes minimum maximum default / sizes...");
        std::vector<std::int32_t> sizes;
        for (std::size_t i = 4; i < tokens.size(); ++i)
            sizes.push_back(static_cast<std::int32_t>(Integer(tokens[i], found->second.line)));
        return RFontSizeInfo(static_cast<std::int32_t>(Integer(tokens[0], found->second.line)),
                             static_cast<std::int32_t>(Integer(tokens[1], found->second.line)),
                             static_cast<std::int32_t>(Integer(tokens[2], found->second.line)), std::move(sizes));
    }

    RIInfo Slot(const std::string& key)
    {
        // The constructor takes the table's third number first, then the first and second: "1 2 3"
        // becomes RIInfo(3, 1, 2).
        const YValue& value = Get(key, 3);
        return RIInfo(static_cast<std::int32_t>(Integer(value.tokens[2], value.line)),
                      static_cast<std::int32_t>(Integer(value.tokens[0], value.line)),
                      static_cast<std::int32_t>(Integer(value.tokens[1], value.line)));
    }

    // Every key given must be one that a record reads.
    void CheckAllUsed() const
    {
        // Meaningful only after all readers have run, since a key not yet read looks the same as a
        // misspelt one.
        for (const auto& [key, value] : m_Values)
            if (!m_Used.contains(key))
                Fail(value.line, "unknown key '" + key + "'");
    }

private:
    const std::map<std::string, YValue>& m_Values;
    std::string_view m_BlockName;
    int m_Line;
    // Keys asked for so far, whether or not they were found.
    std::set<std::string> m_Used;
};

// Needs a type block, as block.type is dereferenced unchecked, and values that already include
// those inherited. A new field needs its reader before the final check for unknown keys, and its
// key must then be given for every type, directly or through a family.
RProjInfo BuildRecord(const std::map<std::string, YValue>& values, const YBlock& block)
{
    YRecordBuilder in(values, block.name, block.line);
    RProjInfo record;
    record.m_FirstName = in.Text("first_name");
    record.m_SecondName = in.Text("second_name");
    record.m_Category = in.Int<std::int32_t>("category");
    record.m_ProjectType = *block.type;
    record.m_DefaultOrientation = in.Int<std::int32_t>("orientation");
    record.m_PaperScaling = in.Int<std::int32_t>("paper_scaling");
    record.m_Flags = in.Flags();
    record.m_PanelCount = in.Int<std::uint16_t>("panels");
    record.m_PanelsPerSide = in.Int<std::uint16_t>("panels_per_side");
    record.m_Restrictions = in.Int<std::uint32_t>("restrictions");
    record.m_OwnPaperSize = in.Int<std::uint32_t>("own_paper");
    // One key fills both fields, so the table cannot make them differ.
    record.m_OwnPaperSizeCopy = record.m_OwnPaperSize;
    record.m_SpreadQuestion = in.Int<std::uint32_t>("spread_question");
    record.m_ExtraWord3 = in.Int<std::uint32_t>("extra_word3");
    record.m_ExtraWord4 = in.Int<std::uint32_t>("extra_word4");

    RSheetLayout& layout = record.m_Layout;
    layout.m_PanelSize = in.Pair("panel");
    // The grid is read as floats and cut to integers; comparing back catches fractions, as 3.5
    // becomes 3 and 3 != 3.5. The lookup of its line cannot fail, because Pair has already found
    // the key.
    const YFloatPair grid = in.Pair("grid");
    layout.m_Columns = static_cast<std::int32_t>(grid.x);
    layout.m_Rows = static_cast<std::int32_t>(grid.y);
    if (static_cast<float>(layout.m_Columns) != grid.x || static_cast<float>(layout.m_Rows) != grid.y)
        Fail(values.at("grid").line, "'grid' takes two whole numbers");
    layout.m_Pitch = in.Pair("pitch");
    layout.m_Margins = in.Pair("margin");
    layout.m_CardSize = in.Pair("card");
    layout.m_Guide1 = in.Rect("guide1");
    layout.m_Guide2 = in.Rect("guide2");

    record.m_Panel1Size = in.Pair("panel1");
    record.m_Panel2Size = in.Pair("panel2");
    record.m_LegalScale = in.Pair("scale_legal");
    record.m_TabloidScale = in.Pair("scale_tabloid");
    record.m_A4Scale = in.Pair("scale_a4");
    record.m_B5Scale = in.Pair("scale_b5");
    record.m_A3Scale = in.Pair("scale_a3");
    record.m_SpareScale1 = in.Pair("scale_spare1");
    record.m_SpareScale2 = in.Pair("scale_spare2");
    record.m_LetterScale = in.Pair("scale_letter");

    const YValue& angles = in.Get("angles", 3);
    for (std::size_t i = 0; i < 3; ++i)
        record.m_PanelAngles[i] = static_cast<float>(YRecordBuilder::Number(angles.tokens[i], angles.line));
    record.m_AlignCode = in.Int<std::int32_t>("align");
    record.m_ItemMode = in.Int<std::int32_t>("item_mode");
    record.m_ScaleMode = in.Int<std::int32_t>("scale_mode");
    record.m_FontSizes = in.FontSizes();
    record.m_MaxItemCount = in.Int<std::uint16_t>("max_items");
    record.m_PanelSlots = {in.Slot("slot0"), in.Slot("slot1"), in.Slot("slot2")};
    record.m_Bleed = in.Pair("bleed");

    // These tokens are stored just as written, without the quote handling of Text, so extensions
    // are given as bare words.
    const YValue& extensions = in.Get("extensions", 2);
    record.m_FileExtension = RMBCString(extensions.tokens[0]);
    record.m_SecondExtension = RMBCString(extensions.tokens[1]);
    record.m_ThirdString = in.Text("third_string");
    const YFloatPair backdrop = in.Pair("backdrop");
    record.m_TallBackdropShape = static_cast<std::uint32_t>(backdrop.x);
    record.m_WideBackdropShape = static_cast<std::uint32_t>(backdrop.y);

    in.CheckAllUsed();
    return record;
}

// The block's values over those of its ancestors, nearest first.
std::map<std::string, YValue> ResolveValues(const YBlock& block, const std::map<std::string, const YBlock*>& families)
{
    // Runs from the block itself up to its topmost family; only families can be parents.
    std::vector<const YBlock*> chain{&block};
    std::set<std::string> seen;
    for (const YBlock* current = &block; !current->parent.empty();)
    {
        // Meeting a parent name a second time means the chain loops. Without this test, A : B
        // together with B : A would be followed forever.
        if (!seen.insert(current->parent).second)
            Fail(block.line, "family '" + current->parent + "' inherits from itself");
        const auto found = families.find(current->parent);
        if (found == families.end())
            Fail(current->line, "unknown family '" + current->parent + "'");
        current = found->second;
        chain.push_back(current);
    }
    std::map<std::string, YValue> values;
    // Goes from the topmost family down, so nearer blocks overwrite farther ones: if Base gives
    // panels = 1 and the type block gives panels = 2, the result is 2. The source line is copied
    // along with the value.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& [key, value] : (*it)->values)
            values[key] = value;
    return values;
}
} // namespace

std::vector<YProjectTypeEntry> ParseProjectTypeSource(std::string_view text, int typeCount)
{
    const std::vector<YBlock> blocks = ParseBlocks(text);

    // Collected before any type is built, so a family may stand below the blocks that use it. The
    // pointers stay good because the block list no longer changes.
    std::map<std::string, const YBlock*> families;
    for (const YBlock& block : blocks)
        if (!block.type && !families.emplace(block.name, &block).second)
            Fail(block.line, "family '" + block.name + "' given twice");

    // One slot per type number, so blocks may come in any order; an empty slot shows that a type
    // has not been seen yet.
    std::vector<std::optional<YProjectTypeEntry>> entries(static_cast<std::size_t>(typeCount));
    for (const YBlock& block : blocks)
    {
        if (!block.type)
            continue;
        const int type = *block.type;
        if (type < 0 || type >= typeCount)
            Fail(block.line, "project type " + std::to_string(type) + " is out of range");
        if (entries[type])
            Fail(block.line, "project type " + std::to_string(type) + " given twice");
        RProjInfo record = BuildRecord(ResolveValues(block, families), block);
        // Checks the record wrapped with its own type and default orientation. This must come
        // before the record is moved into its slot below.
        const RProjectParams params(type, record.m_DefaultOrientation, 0, record);
        if (!params.IsValid())
            Fail(block.line, block.name + ": the record is not valid");
        if (record.m_Category == kCategoryWithoutProject)
            Fail(block.line, block.name + ": category 13 has no project class");
        entries[type] = YProjectTypeEntry{block.name, std::move(record)};
    }

    std::vector<YProjectTypeEntry> result;
    // Walking the slots by number puts the result in type order and reports the lowest type left
    // without a block.
    for (int type = 0; type < typeCount; ++type)
    {
        if (!entries[type])
            Fail(0, "project type " + std::to_string(type) + " has no block");
        result.push_back(std::move(*entries[type]));
    }
    return result;
}
