// A subset of RTF read into, and written from, a plain model of paragraphs
// and formatted runs: font and colour tables, \par, \b, \i, \ul, \fs, \cf,
// \f, alignment, \'hh and \u. Other destination groups are skipped. Reading
// is bounded in size and nesting, so hostile input fails instead of growing.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RRtfCharFormat
{
    std::string face;
    int sizeTwips = 200;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool autoColour = true;
    COLORREF colour = 0;
    friend bool operator==(const RRtfCharFormat&, const RRtfCharFormat&) = default;
};

enum class ERtfAlign
{
    Left,
    Centre,
    Right,
    Justify,
};

struct RRtfRun
{
    std::u32string text; // '\t' for \tab, '\n' for \line
    RRtfCharFormat format;
    friend bool operator==(const RRtfRun&, const RRtfRun&) = default;
};

struct RRtfParagraph
{
    ERtfAlign align = ERtfAlign::Left;
    std::vector<RRtfRun> runs;
    friend bool operator==(const RRtfParagraph&, const RRtfParagraph&) = default;
};

struct RRtfDocument
{
    std::vector<RRtfParagraph> paragraphs;
    friend bool operator==(const RRtfDocument&, const RRtfDocument&) = default;
};

struct RRtfLimits
{
    std::size_t maxBytes = 64u << 20;
    int maxDepth = 200;
};

// Nothing when bytes are not RTF, are unbalanced, or pass a limit.
std::optional<RRtfDocument> ReadRtf(std::string_view bytes, const RRtfLimits& limits = {});
std::string WriteRtf(const RRtfDocument& document);
