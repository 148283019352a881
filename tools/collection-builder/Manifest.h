// The collection builder's text manifest. One statement a line; a line
// starting with "#" is a comment; words are separated by blanks, and "..." quotes a word.
//
//   collection <type> <id>           first statement: the collection type and id
//   imagekind <n>                    CLHD image storage kind (default 0)
//   date <mmddyyyyhhmm>              creation date (default empty)
//   category <TAG> <code> <sortkey> <name>
//   item <name> <field> <value> ...  fields: id itemtype kind cat second gtype
//                                    theme shape extra projtype orient theme2
//                                    itemcat (the data record's own category)
//   keywords <word> ...              up to seven, for the last item
//   size <w> <h>                     the last item's design size
//   figure fill <#rrggbb|none> stroke <#rrggbb|none> width <n> [closed] points <x> <y> ...
//   picture <w> <h> <#rrggbb> [rect <x> <y> <w> <h> <#rrggbb>] ...
//                                    the last item is an image (or a ready-made's thumbnail)
//   project <file>                   the last ready-made holds this project file, read from
//                                    the builder's project folder
//   headline <text>                  the headline readymade-projects puts on that project
//   thumbnail <w> <h>                the thumbnail readymade-projects stores with that project:
//                                    its first panel drawn to fill w by h pixels
//   natural <w> <h>                  a backdrop's own size in 1/1440 inch
//   kit <kit id> <item id> <name>    a ready-made kit record of the item with that id; its
//                                    member id is the item's project type
#pragma once

#include "framework/graphics/RGraphicData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct RManifestPicture
{
    struct RRectangle
    {
        int x, y, width, height;
        std::uint32_t color;
    };
    int width = 0;
    int height = 0;
    std::uint32_t background = 0;
    std::vector<RRectangle> rectangles;
};

struct RManifestItem
{
    std::string name;
    std::map<std::string, std::int64_t> fields;
    std::vector<std::string> keywords;
    RGraphicData graphic;
    bool fHasPicture = false;
    RManifestPicture picture;
    std::int16_t naturalWidth = 0;
    std::int16_t naturalHeight = 0;
    std::string projectFile;
    std::string headline;
    int thumbnailWidth = 0; // 0: the project's own thumbnail
    int thumbnailHeight = 0;

    std::int64_t Field(const std::string& key, std::int64_t fallback = 0) const
    {
        const auto found = fields.find(key);
        return found == fields.end() ? fallback : found->second;
    }
};

struct RManifestCategory
{
    std::string tag;
    std::uint16_t code = 0;
    std::uint16_t sortKey = 0;
    std::string name;
};

struct RManifestKit
{
    std::uint32_t kitId = 0;
    std::uint32_t memberItemId = 0;
    std::string name;
};

struct RManifest
{
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint16_t imageKind = 0;
    std::string date;
    std::vector<RManifestCategory> categories;
    // Tags of category lists the collection carries even with no entries.
    std::vector<std::string> emptyLists;
    std::vector<RManifestItem> items;
    std::vector<RManifestKit> kits;
};

// Throws std::runtime_error naming the line of the first fault.
RManifest ParseManifest(const std::string& text);
