/*
 * Packs a line-based text source into a library builder. The reader's constructor splits the whole
 * text into lines of tokens, so a malformed token anywhere is reported before any statement is
 * carried out. Read then walks the lines with one shared position: it dispatches on the first
 * word, and the block statements take further lines up to their END. The handlers check their
 * values, build a template or image record where one is needed and add the bytes to the builder. A
 * breach throws a SourceError, which PackResourceSource turns into a message with the line number,
 * leaving no library.
 */
#include "platform/resources/ResourceSource.h"

#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ToolbarTemplate.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// For a string, text holds the content with its escapes resolved; for a number it keeps the
// spelling in the source, which the messages quote. number has meaning only for kNumber.
struct Token
{
    enum class Kind
    {
        kWord,
        kNumber,
        kString,
    };
    Kind kind = Kind::kWord;
    std::string text;
    std::int64_t number = 0;
};

// Blank lines are not kept, so each line carries its own number, counted from 1, for the messages.
struct Line
{
    int number = 0;
    std::vector<Token> tokens;
};

// Thrown inside the reader only; PackResourceSource turns it into the error.
struct SourceError
{
    int line;
    std::string message;
};

bool IsWordStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsWordChar(char c)
{
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

// Reads a decimal or 0x number with an optional minus, -0x10 being -16. A leading zero does not
// mean octal: 010 is 10. Range is left to the caller.
std::optional<std::int64_t> ParseNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-')
    {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        base = 16;
        text.remove_prefix(2);
    }
    // Ten digits at most, even in hex, stay below 2^40, so the sum cannot overflow 64 bits. A lone
    // minus sign ends here as empty text; a bare 0x fails in the loop on its x.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text)
    {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
    }
    return negative ? -value : value;
}

std::vector<Token> Tokenize(std::string_view text, int lineNumber)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r')
        {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        Token token;
        if (c == '"')
        {
            token.kind = Token::Kind::kString;
            ++i;
            for (;;)
            {
                if (i >= text.size())
                    throw SourceError{lineNumber, "text without its closing quote"};
                const char d = text[i++];
                if (d == '"')
                    break;
                if (d != '\\')
                {
                    token.text.push_back(d);
                    continue;
                }
                // A backslash at the very end of the line yields a null character here, which the
                // default case refuses.
                const char escape = i < text.size() ? text[i++] : '\0';
                switch (escape)
                {
                case 'n':
                    token.text.push_back('\n');
                    break;
                case 't':
                    token.text.push_back('\t');
                    break;
                case '\\':
                    token.text.push_back('\\');
                    break;
                case '"':
                    token.text.push_back('"');
                    break;
                default:
                    throw SourceError{lineNumber, "unknown escape in text (use \\n, \\t, \\\\ or \\\")"};
                }
            }
        }
        else
        {
            const std::size_t start = i;
            // A quote or # ends the token as a blank does, so 5"Open" is two tokens. At least one
            // character is taken, because c is none of the stop characters.
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
                   text[i] != '"' && text[i] != '#')
                ++i;
            token.text = std::string(text.substr(start, i - start));
            // Whatever does not start like a word has to be a number, so stray punctuation ends as
            // a bad number.
            if (IsWordStart(c))
            {
                for (char w : token.text)
                    if (!IsWordChar(w))
                        throw SourceError{lineNumber, "bad word \"" + token.text + "\""};
            }
            else
            {
                const auto number = ParseNumber(token.text);
                if (!number)
                    throw SourceError{lineNumber, "bad number \"" + token.text + "\""};
                token.kind = Token::Kind::kNumber;
                token.number = *number;
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

class SourceReader
{
public:
    SourceReader(std::string_view text, const fs::path& folder) : folder_(folder)
    {
        // A byte order mark would otherwise become part of the first token and make it a bad
        // number.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        int number = 0;
        std::size_t start = 0;
        // Equality is allowed because a start at the size is a last, empty line, still valid for
        // substr: a text of one letter and a newline gives the letter and then an empty line,
        // after which end + 1 ends the loop.
        while (start <= text.size())
        {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++number;
            const std::string_view line = text.substr(start, end - start);
            // Checking by line gives the message its number. Splitting first is sound because a
            // newline byte never occurs inside a longer UTF-8 character.
            if (!IsValidUtf8(line))
                throw SourceError{number, "text is not UTF-8"};
            auto tokens = Tokenize(line, number);
            if (!tokens.empty())
                lines_.push_back(Line{number, std::move(tokens)});
            start = end + 1;
        }
    }

    // Moves the builder out, so it is to be called once per reader.
    ResourceLibraryBuilder Read()
    {
        while (position_ < lines_.size())
        {
            // The position moves on before the handler runs, so a block statement finds its first
            // inner line next. References into lines_ stay valid because nothing is added after
            // construction.
            const Line& line = lines_[position_++];
            // Keywords match by exact case, though resource names do not: menu is an unknown
            // statement.
            const std::string keyword = Word(line, 0);
            if (keyword == "STRINGTABLE")
                ReadStringTable(line);
            else if (keyword == "DIALOG")
                ReadDialog(line);
            else if (keyword == "MENU")
                ReadMenu(line);
            else if (keyword == "TOOLBAR")
                ReadToolbar(line);
            else if (keyword == "BITMAP")
                ReadBitmap(line);
            else if (keyword == "CURSOR")
                ReadCursor(line);
            else if (keyword == "ANIMATION")
                ReadAnimation(line);
            else if (keyword == "DATA")
                ReadData(line);
            else
                throw SourceError{line.number, "unknown statement " + keyword};
        }
        return std::move(builder_);
    }

    std::vector<fs::path> Inputs() const { return inputs_; }

private:
    // Lets the typed readers below ask for any index: a missing value becomes an error for that
    // line instead of a read past the end.
    static const Token& At(const Line& line, std::size_t index)
    {
        if (index >= line.tokens.size())
            throw SourceError{line.number, "too few values"};
        return line.tokens[index];
    }

    static void ExpectCount(const Line& line, std::size_t count)
    {
        if (line.tokens.size() < count)
            throw SourceError{line.number, "too few values"};
        if (line.tokens.size() > count)
            throw SourceError{line.number, "too many values"};
    }

    static std::string Word(const Line& line, std::size_t index)
    {
        const Token& token = At(line, index);
        if (token.kind != Token::Kind::kWord)
            throw SourceError{line.number, "a statement must start with a keyword"};
        return token.text;
    }

    // Both bounds are included. Callers pass bounds that fit the narrower type they cast to, with
    // -1 as a control id the one exception.
    static std::int64_t Number(const Line& line, std::size_t index, std::int64_t low, std::int64_t high)
    {
        const Token& token = At(line, index);
        if (token.kind != Token::Kind::kNumber)
            throw SourceError{line.number, "a number was expected"};
        if (token.number < low || token.number > high)
            throw SourceError{line.number, "number " + token.text + " is out of range"};
        return token.number;
    }

    static SHORT Coordinate(const Line& line, std::size_t index)
    {
        return static_cast<SHORT>(
            Number(line, index, std::numeric_limits<SHORT>::min(), std::numeric_limits<SHORT>::max()));
    }

    static DWORD Style(const Line& line, std::size_t index)
    {
        return static_cast<DWORD>(Number(line, index, 0, std::numeric_limits<DWORD>::max()));
    }

    // The limit is in bytes of UTF-8 after escapes are resolved, not in characters.
    static std::string Text(const Line& line, std::size_t index)
    {
        const Token& token = At(line, index);
        if (token.kind != Token::Kind::kString)
            throw SourceError{line.number, "a quoted text was expected"};
        if (token.text.size() > std::numeric_limits<WORD>::max())
            throw SourceError{line.number, "text is too long"};
        return token.text;
    }

    // A resource type or name: a number is a 16-bit id, a word or a quoted
    // text is a string name.
    static ResourceName Name(const Line& line, std::size_t index)
    {
        const Token& token = At(line, index);
        if (token.kind == Token::Kind::kNumber)
            return ResourceName::FromId(static_cast<WORD>(Number(line, index, 1, 0xFFFF)));
        if (token.text.empty() || token.text.find('\0') != std::string::npos)
            throw SourceError{line.number, "a name must not be empty"};
        // Case is dropped here, so main and "Main" name the same resource.
        return ResourceName::FromText(token.text);
    }

    // A quoted "END" is a string token and does not close a block, nor does END with further
    // values.
    static bool IsEnd(const Line& line)
    {
        return line.tokens.size() == 1 && line.tokens[0].kind == Token::Kind::kWord &&
               line.tokens[0].text == "END";
    }

    // The next line of a block; a source that ends first is refused.
    const Line& BlockLine(const Line& opening)
    {
        // The error points at the opening line, as the end of the source says nothing about which
        // block is open.
        if (position_ >= lines_.size())
            throw SourceError{opening.number, "block has no END"};
        return lines_[position_++];
    }

    // FromWin's result is used unchecked, so type must be a non-zero id or a non-empty text, as
    // the RT_ values are.
    void Add(const Line& line, LPCSTR type, const ResourceName& name, std::vector<std::byte> data)
    {
        Add(line, *ResourceName::FromWin(type), name, std::move(data));
    }

    void Add(const Line& line, const ResourceName& type, const ResourceName& name,
             std::vector<std::byte> data)
    {
        // Tested apart from the add, which answers just false, so that a repeat gets its own
        // message.
        if (builder_.Contains(type, name))
            throw SourceError{line.number, "resource is defined twice"};
        if (!builder_.Add(type, name, std::move(data)))
            throw SourceError{line.number, "resource library is too large"};
    }

    // Each string becomes an entry of its own, so ids must differ across all tables of a source,
    // not just within one.
    void ReadStringTable(const Line& opening)
    {
        ExpectCount(opening, 1);
        for (;;)
        {
            const Line& line = BlockLine(opening);
            if (IsEnd(line))
                return;
            ExpectCount(line, 2);
            const auto id = ResourceName::FromId(static_cast<WORD>(Number(line, 0, 1, 0xFFFF)));
            // Not read through Text, so its 65535-byte limit does not apply here.
            const Token& text = At(line, 1);
            if (text.kind != Token::Kind::kString)
                throw SourceError{line.number, "a quoted text was expected"};
            // The bytes go in without a terminator; the entry's size gives the length, and empty
            // text makes an empty entry.
            const auto bytes = std::as_bytes(std::span(text.text.data(), text.text.size()));
            Add(line, RT_STRING, id, std::vector<std::byte>(bytes.begin(), bytes.end()));
        }
    }

    // Statements inside the block may come in any order. A repeated CAPTION, FONT or style
    // replaces the earlier one, while each CONTROL is appended in source order.
    void ReadDialog(const Line& opening)
    {
        ExpectCount(opening, 6);
        DialogTemplate dialog;
        const ResourceName name = Name(opening, 1);
        dialog.x = Coordinate(opening, 2);
        dialog.y = Coordinate(opening, 3);
        dialog.cx = Coordinate(opening, 4);
        dialog.cy = Coordinate(opening, 5);
        for (;;)
        {
            const Line& line = BlockLine(opening);
            if (IsEnd(line))
                break;
            const std::string keyword = Word(line, 0);
            if (keyword == "CAPTION")
            {
                ExpectCount(line, 2);
                dialog.caption = Text(line, 1);
            }
            else if (keyword == "FONT")
            {
                ExpectCount(line, 3);
                dialog.pointSize = static_cast<WORD>(Number(line, 1, 1, 0xFFFF));
                dialog.faceName = Text(line, 2);
            }
            else if (keyword == "STYLE")
            {
                ExpectCount(line, 2);
                dialog.style = Style(line, 1);
            }
            else if (keyword == "EXSTYLE")
            {
                ExpectCount(line, 2);
                dialog.dwExtendedStyle = Style(line, 1);
            }
            else if (keyword == "CONTROL")
                dialog.items.push_back(ReadControl(line));
            else
                throw SourceError{line.number, "unknown dialog statement " + keyword};
        }
        if (dialog.items.size() > 0xFFFF)
            throw SourceError{opening.number, "dialog has too many controls"};
        Add(opening, RT_DIALOG, name, dialog.Encode());
    }

    // CONTROL <class> <id> <x> <y> <cx> <cy> <style> [<extended style>] "<text>"
    static DialogItemTemplate ReadControl(const Line& line)
    {
        if (line.tokens.size() != 9 && line.tokens.size() != 10)
            throw SourceError{line.number,
                              "CONTROL takes class, id, x, y, cx, cy, style, [extended style,] text"};
        DialogItemTemplate item;
        const Token& className = At(line, 1);
        if (className.kind == Token::Kind::kNumber || className.text.empty())
            throw SourceError{line.number, "a control class name was expected"};
        item.className = className.text;
        // -1 is the id of controls that are never addressed.
        item.id = static_cast<WORD>(Number(line, 2, -1, 0xFFFF));
        item.x = Coordinate(line, 3);
        item.y = Coordinate(line, 4);
        item.cx = Coordinate(line, 5);
        item.cy = Coordinate(line, 6);
        item.style = Style(line, 7);
        // Ten tokens put the extended style at index 8 and the text at 9; nine put the text at 8.
        if (line.tokens.size() == 10)
            item.dwExtendedStyle = Style(line, 8);
        item.text = Text(line, line.tokens.size() - 1);
        return item;
    }

    // Combines the flag words from index first to the end of the line. No words give 0, and
    // repeating one changes nothing.
    static UINT MenuFlags(const Line& line, std::size_t first)
    {
        static const std::map<std::string, UINT> kFlags = {
            {"MF_GRAYED", MenuItemTemplate::kGrayed},
            {"MF_DISABLED", MenuItemTemplate::kDisabled},
            {"MF_CHECKED", MenuItemTemplate::kChecked},
            {"MF_MENUBREAK", MenuItemTemplate::kMenuBreak},
            {"MF_MENUBARBREAK", MenuItemTemplate::kMenuBarBreak},
        };
        UINT flags = 0;
        for (std::size_t i = first; i < line.tokens.size(); ++i)
        {
            const auto found = kFlags.find(line.tokens[i].text);
            if (line.tokens[i].kind != Token::Kind::kWord || found == kFlags.end())
                throw SourceError{line.number, "unknown menu flag " + line.tokens[i].text};
            flags |= found->second;
        }
        return flags;
    }

    // Reads up to the matching END. For a popup, opening is its own line, so a missing END is
    // reported at the innermost open popup.
    void ReadMenuItems(const Line& opening, std::vector<MenuItemTemplate>& items, int depth)
    {
        // The menu itself is depth 1. The limit also bounds this recursion, whatever the source
        // holds.
        if (depth > MenuTemplate::kMaxDepth)
            throw SourceError{opening.number, "menu nests too deep"};
        for (;;)
        {
            const Line& line = BlockLine(opening);
            if (IsEnd(line))
                break;
            const std::string keyword = Word(line, 0);
            MenuItemTemplate item;
            if (keyword == "ITEM")
            {
                item.id = static_cast<WORD>(Number(line, 1, 0, 0xFFFF));
                item.text = Text(line, 2);
                item.flags = MenuFlags(line, 3);
            }
            else if (keyword == "SEPARATOR")
            {
                ExpectCount(line, 1);
                item.flags = MenuItemTemplate::kSeparator;
            }
            else if (keyword == "POPUP")
            {
                item.text = Text(line, 1);
                item.flags = MenuItemTemplate::kPopup | MenuFlags(line, 2);
                // The call consumes the popup's lines with its END through the shared position, so
                // the loop resumes with the item after it.
                ReadMenuItems(line, item.items, depth + 1);
            }
            else
                throw SourceError{line.number, "unknown menu statement " + keyword};
            items.push_back(std::move(item));
        }
        if (items.size() > 0xFFFF)
            throw SourceError{opening.number, "menu has too many items"};
    }

    void ReadMenu(const Line& opening)
    {
        ExpectCount(opening, 2);
        const ResourceName name = Name(opening, 1);
        MenuTemplate menu;
        ReadMenuItems(opening, menu.items, 1);
        Add(opening, RT_MENU, name, menu.Encode());
    }

    void ReadToolbar(const Line& opening)
    {
        ExpectCount(opening, 5);
        const ResourceName name = Name(opening, 1);
        ToolbarTemplate toolbar;
        // Only the name is kept, so the bitmap's own statement may come later in the source.
        toolbar.bitmap = Name(opening, 2);
        toolbar.buttonWidth = static_cast<WORD>(Number(opening, 3, 1, 0xFFFF));
        toolbar.buttonHeight = static_cast<WORD>(Number(opening, 4, 1, 0xFFFF));
        for (;;)
        {
            const Line& line = BlockLine(opening);
            if (IsEnd(line))
                break;
            const std::string keyword = Word(line, 0);
            if (keyword == "BUTTON")
            {
                ExpectCount(line, 2);
                // Commands start at 1 because 0 in this list stands for a separator.
                toolbar.commands.push_back(static_cast<WORD>(Number(line, 1, 1, 0xFFFF)));
            }
            else if (keyword == "SEPARATOR")
            {
                ExpectCount(line, 1);
                toolbar.commands.push_back(0);
            }
            else
                throw SourceError{line.number, "unknown toolbar statement " + keyword};
        }
        if (toolbar.commands.size() > 0xFFFF)
            throw SourceError{opening.number, "toolbar has too many buttons"};
        Add(opening, RT_TOOLBAR, name, toolbar.Encode());
    }

    // A file named by the source: relative, no "..", and still inside the
    // source's folder once links are followed.
    std::vector<std::byte> ReadFile(const Line& line, std::size_t index)
    {
        const std::string text = Text(line, index);
        const fs::path relative(text);
        // A backslash separates folders on Windows only; refusing it gives a path one meaning
        // everywhere.
        if (text.empty() || relative.is_absolute() || text.find('\\') != std::string::npos)
            throw SourceError{line.number, "file path must be relative to the source's folder: " + text};
        // Compared part by part, so a file called a..b is still allowed.
        for (const fs::path& part : relative)
            if (part == "..")
                throw SourceError{line.number, "file path must not leave the source's folder: " + text};
        std::error_code rootError;
        std::error_code fileError;
        // The forms taking an error code do not throw filesystem_error, which PackResourceSource
        // does not catch. canonical also fails for a path that does not exist.
        const fs::path root = fs::canonical(folder_, rootError);
        const fs::path file = fs::canonical(folder_ / relative, fileError);
        if (rootError || fileError || !fs::is_regular_file(file, fileError))
            throw SourceError{line.number, "cannot read file " + text};
        // Comparing parts, not characters, keeps /a/res2/x from counting as inside /a/res: the
        // parts res2 and res differ, so the root is not used up.
        const auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (rootEnd != root.end())
            throw SourceError{line.number, "file path must not leave the source's folder: " + text};
        std::ifstream stream(file, std::ios::binary);
        if (!stream)
            throw SourceError{line.number, "cannot read file " + text};
        // The extra brackets keep this from being parsed as a function declaration.
        std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        inputs_.push_back(file);
        const auto view = std::as_bytes(std::span(bytes));
        return std::vector<std::byte>(view.begin(), view.end());
    }

    std::vector<std::byte> ReadPng(const Line& line, std::size_t index)
    {
        auto png = ReadFile(line, index);
        if (!HasPngSignature(png))
            throw SourceError{line.number, "not a PNG file: " + line.tokens[index].text};
        return png;
    }

    void ReadBitmap(const Line& line)
    {
        ExpectCount(line, 3);
        // C++ does not fix which argument is evaluated first, so with both a bad name and a bad
        // file either may be reported.
        Add(line, RT_BITMAP, Name(line, 1), ReadPng(line, 2));
    }

    void ReadCursor(const Line& line)
    {
        ExpectCount(line, 5);
        CursorResource cursor;
        cursor.png = ReadPng(line, 2);
        cursor.hotX = Coordinate(line, 3);
        cursor.hotY = Coordinate(line, 4);
        Add(line, RT_CURSOR, Name(line, 1), cursor.Encode());
    }

    void ReadAnimation(const Line& line)
    {
        ExpectCount(line, 5);
        AnimationResource animation;
        animation.png = ReadPng(line, 2);
        animation.frameCount = static_cast<WORD>(Number(line, 3, 1, 0xFFFF));
        animation.frameDelayMs = static_cast<WORD>(Number(line, 4, 0, 0xFFFF));
        Add(line, RT_ANIMATION, Name(line, 1), animation.Encode());
    }

    // Stores the file's bytes as they are under any type. DATA 2 LOGO shares its key with BITMAP
    // LOGO, so a source cannot hold both.
    void ReadData(const Line& line)
    {
        ExpectCount(line, 4);
        const ResourceName type = Name(line, 1);
        const ResourceName name = Name(line, 2);
        Add(line, type, name, ReadFile(line, 3));
    }

    fs::path folder_;
    std::vector<Line> lines_;
    // Index of the next unread line, shared by Read and the block readers at every depth.
    std::size_t position_ = 0;
    ResourceLibraryBuilder builder_;
    std::vector<fs::path> inputs_;
};
} // namespace

SourcePackResult PackResourceSource(std::string_view text, const fs::path& folder)
{
    SourcePackResult result;
    // Library and inputs are set only when the whole source was read, so an error comes with
    // neither.
    try
    {
        SourceReader reader(text, folder);
        result.library = reader.Read();
        result.inputs = reader.Inputs();
    }
    catch (const SourceError& error)
    {
        result.error = std::to_string(error.line) + ": " + error.message;
    }
    return result;
}

SourcePackResult PackResourceSourceFile(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
    {
        SourcePackResult result;
        result.error = file.string() + ": cannot read the source";
        return result;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // A bare file name has an empty parent, which canonical could not resolve, so the current
    // folder stands in for it.
    SourcePackResult result =
        PackResourceSource(text.str(), file.parent_path().empty() ? "." : file.parent_path());
    // The message already starts with its line number, so the two join as app.txt:12: too few
    // values.
    if (!result.library)
        result.error = file.string() + ":" + result.error;
    return result;
}
