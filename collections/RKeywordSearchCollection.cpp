#include "collections/RKeywordSearchCollection.h"

#include "collections/CollectionTags.h"
#include "framework/text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
bool IsWhiteSpace(std::uint8_t byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

constexpr std::uint32_t kKeywordsPerGraphic = 7;
// The bytes before a keyword record's first keyword.
constexpr std::uint32_t kKeywordRecordLead = 4;
constexpr std::size_t kPrefetchDistance = 256;

// One bit for each byte value.
using RBytesPresent = std::array<std::uint64_t, 4>;

void NoteBytes(const char* text, std::size_t length, RBytesPresent& present)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        present[byte >> 6] |= std::uint64_t(1) << (byte & 63);
    }
}

bool HasAllBytes(const std::string& word, const RBytesPresent& present)
{
    return std::all_of(word.begin(), word.end(),
                       [&](char c)
                       {
                           const auto byte = static_cast<std::uint8_t>(c);
                           return (present[byte >> 6] >> (byte & 63) & 1) != 0;
                       });
}

std::uint8_t LowerCp1252Byte(std::uint8_t byte)
{
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
    {
        return static_cast<std::uint8_t>(byte + 0x20);
    }
    switch (byte)
    {
    case 0x8A: // S caron
    case 0x8C: // OE
    case 0x8E: // Z caron
        return static_cast<std::uint8_t>(byte + 0x10);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return byte;
    }
}

// Looked up once per character of every searched text.
const std::array<std::uint8_t, 256> kLowerCp1252 = []
{
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
    {
        table[std::size_t(i)] = LowerCp1252Byte(static_cast<std::uint8_t>(i));
    }
    return table;
}();
} // namespace

std::uint8_t LowerCp1252(std::uint8_t byte)
{
    return kLowerCp1252[byte];
}

void BuildSkipTable(const std::uint8_t* word, std::uint32_t length, YSkipTable table)
{
    if (length == 0)
    {
        return;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        table[i] = length;
    }
    for (std::uint32_t i = 0; i + 1 < length; ++i)
    {
        table[word[i]] = length - 1 - i;
    }
}

namespace
{
// FindKeyword's search; with fZeroSeparates a zero byte ends a word as white
// space does, so that zero-terminated texts are searched where they lie.
template <bool fZeroSeparates>
int FindWordStart(const std::uint8_t* text, std::uint32_t textLength, const std::uint8_t* word,
                  std::uint32_t wordLength, const YSkipTable table)
{
    const auto separates = [](std::uint8_t byte) { return IsWhiteSpace(byte) || (fZeroSeparates && byte == 0); };
    if (wordLength > textLength)
    {
        return 0;
    }
    if (wordLength == 0)
    {
        return 1;
    }
    std::uint32_t end = wordLength - 1; // text position under the word's last character
    std::uint32_t alignmentsLeft = textLength - wordLength + 1;
    for (;;)
    {
        std::uint32_t matched = 0;
        while (matched < wordLength && text[end - matched] == word[wordLength - 1 - matched])
        {
            ++matched;
        }
        std::uint32_t shift = 1;
        if (matched == wordLength)
        {
            const std::uint32_t start = end + 1 - wordLength;
            const bool fStartsWord = start == 0 || separates(text[start - 1]);
            // Counted from the end, so that texts under three bytes cannot wrap.
            const bool fEndsWord = textLength - 1 - end <= 2 || separates(text[end + 1]) || separates(text[end + 2]);
            if (fStartsWord && fEndsWord)
            {
                return 1;
            }
        }
        else
        {
            const std::uint32_t skip = table[text[end - matched]];
            shift = skip > matched ? skip - matched : 1;
        }
        if (shift >= alignmentsLeft)
        {
            return 0;
        }
        alignmentsLeft -= shift;
        end += shift;
    }
}
} // namespace

int FindKeyword(const std::uint8_t* text, std::uint32_t textLength, const std::uint8_t* word,
                std::uint32_t wordLength, const YSkipTable table)
{
    return FindWordStart<false>(text, textLength, word, wordLength, table);
}

void RKeywordSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    const auto* pCriteria = dynamic_cast<const RKeywordSearchCriteria*>(&criteria);
    if (pCriteria == nullptr)
    {
        return;
    }
    m_GraphicTypeCriterion = pCriteria->m_GraphicType;
    m_ThemeCriterion = pCriteria->m_Theme;
    m_fNameMode = !pCriteria->m_NameText.IsEmpty();
    m_CategoryNames.clear();
    m_NamedCategory = -1;
    if (pCriteria->m_pCategoryNames != nullptr)
    {
        for (const auto& [code, name] : *pCriteria->m_pCategoryNames)
        {
            std::string stored = name.ToCp1252();
            for (char& c : stored)
            {
                c = static_cast<char>(LowerCp1252(static_cast<std::uint8_t>(c)));
            }
            m_CategoryNames.emplace(code, std::move(stored));
        }
    }

    const std::string pattern = (m_fNameMode ? pCriteria->m_NameText : pCriteria->m_Query).c_str();
    std::vector<std::string> words;
    if (m_fNameMode)
    {
        words.push_back(pattern);
    }
    else
    {
        std::size_t i = 0;
        while (i < pattern.size())
        {
            while (i < pattern.size() && IsWhiteSpace(static_cast<std::uint8_t>(pattern[i])))
            {
                ++i;
            }
            const std::size_t first = i;
            while (i < pattern.size() && !IsWhiteSpace(static_cast<std::uint8_t>(pattern[i])))
            {
                ++i;
            }
            if (i > first)
            {
                words.push_back(pattern.substr(first, i - first));
            }
        }
    }
    m_Words.clear();
    for (const std::string& utf8 : words)
    {
        RWord word;
        word.text = Utf8ToCp1252(utf8);
        // The code page writes '?' for what it lacks: such a word cannot be
        // in any stored text.
        word.fMatchable = Cp1252ToUtf8(word.text) == utf8;
        for (char& c : word.text)
        {
            c = static_cast<char>(LowerCp1252(static_cast<std::uint8_t>(c)));
        }
        BuildSkipTable(reinterpret_cast<const std::uint8_t*>(word.text.data()),
                       static_cast<std::uint32_t>(word.text.size()), word.skip);
        m_Words.push_back(std::move(word));
    }
}

void RKeywordSearchCollection::LoadKeywords()
{
    if (m_fKeywordsLoaded)
    {
        return;
    }
    m_Cursor.SelectRootChunk();
    if (!m_Cursor.Find(kTagCONT) || !m_Cursor.Find(kTagGKWC))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const std::uint32_t size = m_Cursor.GetCurrentChunkSize();
    std::vector<std::uint8_t> block(static_cast<std::size_t>(size) + 1, 0);
    m_Cursor.Read(size, block.data());
    // Lower-cased once here rather than for every search; nothing reads the
    // records' leading bytes.
    for (std::uint8_t& byte : block)
    {
        byte = kLowerCp1252[byte];
    }
    m_Keywords.swap(block);
    m_fKeywordsLoaded = true;
}

void RKeywordSearchCollection::Open()
{
    LoadKeywords();
    RGraphicSearchCollection::Open();
    const std::vector<char>& names = GetNamesBlock();
    if (m_LoweredNames.size() != names.size())
    {
        m_LoweredNames.resize(names.size());
        std::transform(names.begin(), names.end(), m_LoweredNames.begin(),
                       [](char c) { return static_cast<char>(kLowerCp1252[static_cast<std::uint8_t>(c)]); });
    }
}

const char* RKeywordSearchCollection::GetLoweredName() const
{
    return m_LoweredNames.data() + (GetName() - GetNamesBlock().data());
}

bool RKeywordSearchCollection::CategoryNamesMatch(std::uint16_t firstCategory)
{
    // Neighbouring records mostly share their category: its names are
    // looked up and searched once for the run.
    if (firstCategory != m_NamedCategory)
    {
        m_NamedCategory = firstCategory;
        std::string text;
        for (const int code : {firstCategory - firstCategory % 100, int(firstCategory)})
        {
            const auto found = m_CategoryNames.find(code);
            if (found != m_CategoryNames.end())
            {
                text += found->second;
            }
            text.push_back(' ');
        }
        m_fCategoryNamesMatch = std::any_of(m_Words.begin(), m_Words.end(), [&](const RWord& word)
                                            { return word.fMatchable && FindWord(word, text.data(), text.size()); });
    }
    return m_fCategoryNamesMatch;
}

bool RKeywordSearchCollection::FindWord(const RWord& word, const char* text, std::size_t length)
{
    return FindWordStart<true>(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(length),
                               reinterpret_cast<const std::uint8_t*>(word.text.data()),
                               static_cast<std::uint32_t>(word.text.size()), word.skip) != 0;
}

bool RKeywordSearchCollection::Matches()
{
    if (m_GraphicTypeCriterion != 0xFFFF && m_GraphicTypeCriterion != GetGraphicType())
    {
        return false;
    }
    if (m_ThemeCriterion != 0 && m_ThemeCriterion != GetTheme())
    {
        return false;
    }
    if (m_Words.empty())
    {
        return true;
    }
    const char* name = GetLoweredName();
    // The lowered names and the keywords are walked in record order, beside
    // the index and the names the merge reads: ask for them ahead.
    __builtin_prefetch(name + kPrefetchDistance);
    const std::size_t nameLength = std::strlen(name);
    if (m_fNameMode)
    {
        const RWord& phrase = m_Words.front();
        return phrase.fMatchable &&
               FindKeyword(reinterpret_cast<const std::uint8_t*>(name), static_cast<std::uint32_t>(nameLength),
                           reinterpret_cast<const std::uint8_t*>(phrase.text.data()),
                           static_cast<std::uint32_t>(phrase.text.size()), phrase.skip) != 0;
    }
    // The searched text is the name, the category names and the seven
    // keywords, each followed by a space. A word holds no white space, so it
    // is sought in each part where it lies, each part's zero terminator
    // standing for the space that follows it; the category names' answer
    // holds for the run of records in one category.
    const std::uint64_t offset = GetKeywordOffset();
    // The block carries one zero byte beyond its own data.
    if (offset + kKeywordRecordLead > m_Keywords.size() - 1)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const char* keywords = reinterpret_cast<const char*>(m_Keywords.data() + offset + kKeywordRecordLead);
    __builtin_prefetch(keywords + kPrefetchDistance);
    const char* blockEnd = reinterpret_cast<const char*>(m_Keywords.data() + m_Keywords.size() - 1);
    // Up to the seventh keyword's terminator; a keyword cut off by the
    // block's end ends at the block's own zero, and the ones after it are
    // empty. The block is lower-cased already.
    const char* keywordsEnd = keywords;
    for (std::uint32_t k = 0; keywordsEnd < blockEnd; ++keywordsEnd)
    {
        if (*keywordsEnd == 0 && ++k == kKeywordsPerGraphic)
        {
            break;
        }
    }
    const std::size_t keywordsLength = static_cast<std::size_t>(keywordsEnd - keywords) + 1;
    if (CategoryNamesMatch(GetFirstCategory()))
    {
        return true;
    }
    // With several words, one pass noting the bytes of the name and the
    // keywords spares the searches of the words that cannot be there.
    const bool fFilter = m_Words.size() > 1;
    RBytesPresent present{};
    if (fFilter)
    {
        NoteBytes(name, nameLength, present);
        NoteBytes(keywords, keywordsLength, present);
    }
    for (const RWord& word : m_Words)
    {
        if (word.fMatchable && (!fFilter || HasAllBytes(word.text, present)) &&
            (FindWord(word, name, nameLength + 1) || FindWord(word, keywords, keywordsLength)))
        {
            return true;
        }
    }
    return false;
}
