/*
 * Converts a toolbar to and from its binary entry: the bitmap name, the button width and height, a
 * command count, then the commands. Encode and Decode must keep the same field order and widths.
 * Decode refuses an entry that is short, has bytes left over or holds a zero button size.
 */
#include "platform/resources/ToolbarTemplate.h"

#include "platform/resources/ByteStream.h"

#include <algorithm>

namespace
{
// A name in a record: u8 kind (0 id, 1 string), then the id or the string.
enum : std::uint8_t
{
    kIdName = 0,
    kTextName = 1,
};
} // namespace

std::vector<std::byte> ToolbarTemplate::Encode() const
{
    ByteWriter writer;
    writer.U8(bitmap.IsId() ? kIdName : kTextName);
    if (bitmap.IsId())
        writer.U16(bitmap.Id());
    else
        writer.String(bitmap.Text());
    writer.U16(buttonWidth);
    writer.U16(buttonHeight);
    writer.U16(static_cast<WORD>(commands.size()));
    for (WORD command : commands)
        writer.U16(command);
    return std::move(writer.Data());
}

std::optional<ToolbarTemplate> ToolbarTemplate::Decode(std::span<const std::byte> bytes)
{
    ByteReader reader(bytes);
    ToolbarTemplate toolbar;
    const std::uint8_t kind = reader.U8();
    if (kind == kIdName)
        toolbar.bitmap = ResourceName::FromId(reader.U16());
    else if (kind == kTextName)
        toolbar.bitmap = ResourceName::FromText(reader.String());
    else
        return std::nullopt;
    toolbar.buttonWidth = reader.U16();
    toolbar.buttonHeight = reader.U16();
    const WORD count = reader.U16();
    if (!reader.Ok() || !toolbar.bitmap.IsValid() || toolbar.buttonWidth == 0 || toolbar.buttonHeight == 0)
        return std::nullopt;
    // The count comes from the data, so the allocation is limited to what the remaining bytes can
    // hold, at 2 bytes a command. A count of 500 with 6 bytes left makes 3 commands, and the size
    // check below refuses it.
    toolbar.commands.resize(std::min<std::size_t>(count, reader.Remaining() / 2));
    for (WORD& command : toolbar.commands)
        command = reader.U16();
    if (toolbar.commands.size() != count || !reader.AtEnd())
        return std::nullopt;
    return toolbar;
}
