/*
 * Turns the text list into one RPictureSpec per picture. Each line is split into four fixed
 * fields, then optional key words, then a caption, and is copied once for every id in its range.
 * Any check that fails here throws with the line's number, so a caller gets the whole list or
 * nothing.
 */
#include "tools/picker-art/PictureList.h"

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
    // An empty list after the prefix runs no pass and counts as no looks at all. A trailing comma
    // is ignored, but two commas in a row give an empty name, which is refused.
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
            throw std::runtime_error("picture list line " + std::to_string(number) + " has a bad look " +
                                     name);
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
        // Skipped lines still count, because continue runs the loop's ++number, so reported
        // numbers match the file.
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
        // Key words come first; the first other word starts the caption.
        std::streampos captionStart = fields.tellg();
        for (std::string word; fields >> word; captionStart = fields.tellg())
        {
            if (word.rfind("draw=", 0) == 0)
                spec.subject = word.substr(5);
            else if (word.rfind("icon=", 0) == 0)
                spec.icon = word.substr(5);
            else if (word == "flat")
                spec.flat = true;
            else if (word == "bare")
                spec.bare = true;
            else if (word.rfind("looks=", 0) == 0)
                looks = ReadLooks(word, number);
            else
                break;
        }
        fields.clear();
        // Goes back to before the word that ended the loop, so the caption keeps its inner spaces.
        // When a key word came last, tellg gave -1, this seek fails and the caption stays empty.
        fields.seekg(captionStart);
        std::getline(fields >> std::ws, spec.caption);
        spec.colour = static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
        const std::size_t dash = ids.find('-');
        const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(ids.substr(0, dash)));
        const std::uint32_t last =
            dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(ids.substr(dash + 1)));
        // The order test comes first because the unsigned difference would wrap for a reversed
        // range. At most 201 ids pass.
        if (last < first || last - first > 200)
            throw std::runtime_error("picture list line " + std::to_string(number) + " has a bad range");
        // Ids 10-12 need exactly three looks; this keeps looks[id - first] below within range.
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
