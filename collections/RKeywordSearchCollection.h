// The keyword search behind the graphics browser's keyword page: for every
// graphic a lower-case text of its name, its category names and its seven
// keywords, in which the user's words are sought at word starts; or, in name
// mode, one phrase sought in the graphic's name alone.
#pragma once

#include "collections/RGraphicSearchCollection.h"
#include "framework/text/RMBCString.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class RKeywordSearchCriteria : public RSearchCriteria
{
public:
    RMBCString m_Query;                                      // empty: every graphic of the type and theme
    const std::map<int, RMBCString>* m_pCategoryNames = nullptr; // null: every category name is empty
    std::uint16_t m_GraphicType = 0xFFFF;                    // 0xFFFF: any type
    std::uint16_t m_Theme = 0;                               // 0: any theme
    RMBCString m_NameText;                                   // not empty: name mode, the query is not used
};

using YSkipTable = std::uint32_t[256];

// The Boyer-Moore-Horspool shifts of the word; a word of length 0 leaves the
// table as it is.
void BuildSkipTable(const std::uint8_t* word, std::uint32_t length, YSkipTable table);
// Non-zero when the word begins a word of the text and is followed by at
// most one more character before white space or the text's end.
int FindKeyword(const std::uint8_t* text, std::uint32_t textLength, const std::uint8_t* word,
                std::uint32_t wordLength, const YSkipTable table);
// The one lower-casing of stored and typed 8-bit text, the same on every
// machine whatever its locale.
std::uint8_t LowerCp1252(std::uint8_t byte);

class RKeywordSearchCollection : public RGraphicSearchCollection
{
public:
    explicit RKeywordSearchCollection(RChunkStorage* pStorage) : RGraphicSearchCollection(pStorage) {}

    void SetCriteria(const RSearchCriteria& criteria) override;
    void Open() override;
    // A keyword offset whose four leading bytes lie past the keyword block
    // throws kCollectionIndexUnreadable.
    bool Matches() override;

    // Reads CONT/GKWC once; either absent throws kCollectionIndexUnreadable.
    void LoadKeywords();

private:
    // One word of the pattern in lower-case 8-bit text, with its shifts. A
    // word holding a character the stored text cannot hold matches nothing.
    struct RWord
    {
        std::string text;
        bool fMatchable = true;
        YSkipTable skip{};
    };

    // The current record's name, lower-cased.
    const char* GetLoweredName() const;
    // Whether a word is in the names of the category's main category and its
    // own, each followed by a space.
    bool CategoryNamesMatch(std::uint16_t firstCategory);
    // In a part of the searched text that ends with a zero or a space.
    static bool FindWord(const RWord& word, const char* text, std::size_t length);

    // The GKWC chunk with one zero byte added, so its last keyword always ends.
    std::vector<std::uint8_t> m_Keywords;
    bool m_fKeywordsLoaded = false;
    // The names block lower-cased once, at the same offsets.
    std::vector<char> m_LoweredNames;
    std::uint16_t m_GraphicTypeCriterion = 0xFFFF;
    std::uint16_t m_ThemeCriterion = 0;
    bool m_fNameMode = false;
    // Keyword mode: the query's words; name mode: the one phrase.
    std::vector<RWord> m_Words;
    std::unordered_map<int, std::string> m_CategoryNames;
    int m_NamedCategory = -1; // whose names m_fCategoryNamesMatch answers for
    bool m_fCategoryNamesMatch = false;
};
