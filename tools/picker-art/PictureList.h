// The list of pictures the tool draws: each line
// "id[-last] width height #rrggbb [looks=...] [flat] [draw=subject | icon=file] caption".
// A range draws one picture per id. Looks, when given, name each id's look
// in order, as in "looks=down,focus,up" (or off for disabled); without them
// every picture of the line has the up look. draw= names one of the tool's
// drawings (a "+" after it asks for its ready-made, decorated form); icon=
// names an SVG file of the icon theme, relative to its folder. flat asks for
// a face of one colour framed light and dark, as pictures whose greys the
// program maps to the system's colours need; bare for the drawing alone on
// the colour, unframed, as an image strip whose colour is its mask needs.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct RPictureSpec
{
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::uint32_t colour = 0;
    std::string caption;
    std::string subject;
    std::string icon;
    bool flat = false;
    bool bare = false;
    // 0 up, 1 pressed (darker), 2 focused (a heavier frame), 3 disabled
    // (greyed).
    int look = 0;
};

// Throws std::runtime_error naming the line that is wrong.
std::vector<RPictureSpec> ReadPictureList(std::istream& in);
