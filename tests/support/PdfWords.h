// The words of a printed PDF with their places, read back by poppler's
// pdftotext, so tests can check which text landed where on a sheet.
#pragma once

#include "tests/support/RunTool.h"

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

struct RPdfWord
{
    int page = 0; // from 0
    double x = 0; // the word's centre, points from the page's top left
    double y = 0;
    std::string text;
};

// A face's ligature glyphs read back as the letters they join.
inline std::string UnfoldLigatures(std::string text)
{
    static const std::pair<const char*, const char*> kLigatures[] = {
        {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"},
        {"\xEF\xAC\x83", "ffi"}, {"\xEF\xAC\x84", "ffl"},
    };
    for (const auto& [glyph, letters] : kLigatures)
        for (std::size_t at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at))
            text.replace(at, 3, letters);
    return text;
}

// Every word of every page in reading order, ligatures unfolded; nullopt
// when pdftotext is missing or fails.
inline std::optional<std::vector<RPdfWord>> ReadPdfWords(const std::string& pdf)
{
    const std::optional<std::string> xhtml = RunTool({"pdftotext", "-bbox", pdf, "-"});
    if (!xhtml)
        return std::nullopt;
    std::vector<RPdfWord> words;
    int page = -1;
    const std::regex token("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                           "yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(xhtml->begin(), xhtml->end(), token); it != std::sregex_iterator();
         ++it)
    {
        const std::smatch& match = *it;
        if (match[0].str().starts_with("<page"))
        {
            ++page;
            continue;
        }
        words.push_back(RPdfWord{page, (std::stod(match[1]) + std::stod(match[3])) / 2,
                                 (std::stod(match[2]) + std::stod(match[4])) / 2, UnfoldLigatures(match[5])});
    }
    return words;
}
