// The list of the picker's pictures: each line "id[-last] width height
// #rrggbb [looks] caption", drawn as a framed panel of the colour with its
// caption; a range draws one picture per id. Looks, when given, name each
// id's look in order, as in "looks=down,focus,up" (or off for
// disabled); without them every
// picture of the line has the up look.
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
    // 0 up, 1 pressed (darker), 2 focused (a heavier frame), 3 disabled
    // (a grey caption).
    int look = 0;
};

// Throws std::runtime_error naming the line that is wrong.
std::vector<RPictureSpec> ReadPictureList(std::istream& in);
std::vector<std::uint32_t> DrawPicture(const RPictureSpec& spec);
