#include "tools/picker-art/PictureList.h"

#include "tools/picker-art/TinyFont.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace
{
// "looks=down,focus,up" as look numbers; any other word names the line.
std::vector<int> ReadLooks(const std::string& word, int number)
{
    const std::string prefix = "looks=";
    if (word.rfind(prefix, 0) != 0)
        throw std::runtime_error("picture list line " + std::to_string(number) + " has a bad looks word");
    std::vector<int> looks;
    std::istringstream names(word.substr(prefix.size()));
    for (std::string name; std::getline(names, name, ',');)
    {
        if (name == "up")
            looks.push_back(0);
        else if (name == "down")
            looks.push_back(1);
        else if (name == "focus")
            looks.push_back(2);
        else if (name == "off")
            looks.push_back(3);
        else
            throw std::runtime_error("picture list line " + std::to_string(number) + " has a bad look " + name);
    }
    return looks;
}
} // namespace

std::vector<RPictureSpec> ReadPictureList(std::istream& in)
{
    std::vector<RPictureSpec> specs;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string ids;
        std::string colour;
        RPictureSpec spec;
        if (!(fields >> ids >> spec.width >> spec.height >> colour) || colour.size() != 7 ||
            colour[0] != '#' || spec.width <= 0 || spec.height <= 0 || spec.width > 2048 ||
            spec.height > 2048)
            throw std::runtime_error("picture list line " + std::to_string(number) +
                                     " is not id w h #rrggbb");
        std::vector<int> looks;
        fields >> std::ws;
        if (fields.peek() == 'l')
        {
            std::string word;
            fields >> word;
            looks = ReadLooks(word, number);
        }
        std::getline(fields >> std::ws, spec.caption);
        spec.colour = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
        const std::size_t dash = ids.find('-');
        const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(ids.substr(0, dash)));
        const std::uint32_t last =
            dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(ids.substr(dash + 1)));
        if (last < first || last - first > 200)
            throw std::runtime_error("picture list line " + std::to_string(number) + " has a bad range");
        if (!looks.empty() && looks.size() != last - first + 1)
            throw std::runtime_error("picture list line " + std::to_string(number) +
                                     " names a look for each id or none");
        for (std::uint32_t id = first; id <= last; ++id)
        {
            RPictureSpec one = spec;
            one.id = id;
            one.look = looks.empty() ? 0 : looks[id - first];
            specs.push_back(one);
        }
    }
    return specs;
}

namespace
{
// Pictures at least this tall are page backgrounds.
constexpr int kPageHeightAtLeast = 200;
} // namespace

std::vector<std::uint32_t> DrawPicture(const RPictureSpec& spec)
{
    const int w = spec.width;
    const int h = spec.height;
    // A pressed button is a shade darker than its up look.
    const std::uint32_t fill = spec.look == 1 ? ((spec.colour >> 1) & 0x7F7F7F) + ((spec.colour >> 2) & 0x3F3F3F)
                                              : spec.colour;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, fill);
    // A darker frame two pixels wide (four when focused); its colour is also
    // the top-left key colour that transparent controls leave out.
    const std::uint32_t frame = (spec.colour >> 1) & 0x7F7F7F;
    const int border = spec.look == 2 ? 4 : 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < border || y < border || x >= w - border || y >= h - border)
                pixels[static_cast<std::size_t>(y) * w + x] = frame;
    // A page background carries its title along the top, clear of the
    // buttons its page lays over it; a button is captioned in its middle.
    const bool page = h >= kPageHeightAtLeast;
    const int fitted = std::clamp(std::min(w / std::max(1, TinyTextWidth(spec.caption, 1) + 8), h / 16), 1, 4);
    const int scale = page ? std::min(fitted, 2) : fitted;
    const int textWidth = TinyTextWidth(spec.caption, scale);
    const int textTop = page ? 3 * border : (h - kGlyphHeight * scale) / 2;
    DrawTinyText(pixels, w, h, (w - textWidth) / 2, textTop, scale, spec.caption,
                 spec.look == 3 ? 0x909090 : 0x202020);
    return pixels;
}
