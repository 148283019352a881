/*
 * Stores a menu tree depth first: each list is a 16-bit count followed by its items, and a popup's
 * own list comes directly after its text. Two recursive helpers do the work and share one writer
 * or reader across all levels, so the position carries on from a nested list to the next item.
 */
#include "platform/resources/MenuTemplate.h"

#include "platform/resources/ByteStream.h"
#include "platform/text/Utf8.h"

namespace
{
void EncodeItems(ByteWriter& writer, const std::vector<MenuItemTemplate>& items)
{
    writer.U16(static_cast<WORD>(items.size()));
    for (const MenuItemTemplate& item : items)
    {
        writer.U16(static_cast<WORD>(item.flags));
        writer.U16(item.id);
        writer.String(item.text);
        // The popup flag alone tells the reader that a list follows, so an empty popup still
        // writes a count of 0.
        if (item.IsPopup())
            EncodeItems(writer, item.items);
    }
}

bool DecodeItems(ByteReader& reader, std::vector<MenuItemTemplate>& items, int depth)
{
    // The top list has depth 1, so a list at depth 16 decodes and a popup inside it is refused.
    if (depth > MenuTemplate::kMaxDepth)
        return false;
    const WORD count = reader.U16();
    for (WORD i = 0; i < count && reader.Ok(); ++i)
    {
        MenuItemTemplate item;
        item.flags = reader.U16();
        item.id = reader.U16();
        item.text = reader.String();
        if (!reader.Ok() || (item.flags & ~MenuItemTemplate::kKnownFlags) != 0 || !IsValidUtf8(item.text))
            return false;
        if (item.IsPopup() && (item.IsSeparator() || !DecodeItems(reader, item.items, depth + 1)))
            return false;
        items.push_back(std::move(item));
    }
    return reader.Ok();
}
} // namespace

std::vector<std::byte> MenuTemplate::Encode() const
{
    ByteWriter writer;
    EncodeItems(writer, items);
    return std::move(writer.Data());
}

std::optional<MenuTemplate> MenuTemplate::Decode(std::span<const std::byte> bytes)
{
    ByteReader reader(bytes);
    MenuTemplate menu;
    if (!DecodeItems(reader, menu.items, 1) || !reader.AtEnd())
        return std::nullopt;
    return menu;
}
