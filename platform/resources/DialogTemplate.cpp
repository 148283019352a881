/*
 * Converts a dialog description to and from the binary record kept in a library. Encode and Decode
 * walk the same fields in the same order, with no tags or padding between them, so a change to one
 * has to be mirrored in the other. MakeChildItem supplies items for templates that are assembled
 * in code instead of decoded.
 */
#include "platform/resources/DialogTemplate.h"

#include "platform/resources/ByteStream.h"
#include "platform/text/Utf8.h"
#include "platform/window/Window.h"

std::vector<std::byte> DialogTemplate::Encode() const
{
    ByteWriter writer;
    writer.U32(style);
    writer.U32(dwExtendedStyle);
    writer.I16(x);
    writer.I16(y);
    writer.I16(cx);
    writer.I16(cy);
    writer.String(caption);
    writer.U16(pointSize);
    writer.String(faceName);
    // Decode loops on this count, so it has to equal the number of items that follow; the field
    // holds up to 65535.
    writer.U16(static_cast<WORD>(items.size()));
    for (const DialogItemTemplate& item : items)
    {
        writer.U32(item.style);
        writer.U32(item.dwExtendedStyle);
        writer.I16(item.x);
        writer.I16(item.y);
        writer.I16(item.cx);
        writer.I16(item.cy);
        writer.U16(item.id);
        writer.String(item.className);
        writer.String(item.text);
    }
    return std::move(writer.Data());
}

std::optional<DialogTemplate> DialogTemplate::Decode(std::span<const std::byte> bytes)
{
    ByteReader reader(bytes);
    DialogTemplate dialog;
    dialog.style = reader.U32();
    dialog.dwExtendedStyle = reader.U32();
    dialog.x = reader.I16();
    dialog.y = reader.I16();
    dialog.cx = reader.I16();
    dialog.cy = reader.I16();
    dialog.caption = reader.String();
    dialog.pointSize = reader.U16();
    dialog.faceName = reader.String();
    const WORD count = reader.U16();
    // Tested before the loop so that a count taken from a cut-off header never drives it.
    if (!reader.Ok() || !IsValidUtf8(dialog.caption) || !IsValidUtf8(dialog.faceName))
        return std::nullopt;
    for (WORD i = 0; i < count; ++i)
    {
        DialogItemTemplate item;
        item.style = reader.U32();
        item.dwExtendedStyle = reader.U32();
        item.x = reader.I16();
        item.y = reader.I16();
        item.cx = reader.I16();
        item.cy = reader.I16();
        item.id = reader.U16();
        item.className = reader.String();
        item.text = reader.String();
        // Testing inside the loop ends a too large count at the first missing item, instead of
        // adding thousands of blank ones. An item must also name its window class.
        if (!reader.Ok() || item.className.empty() || !IsValidUtf8(item.className) || !IsValidUtf8(item.text))
            return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    if (!reader.AtEnd())
        return std::nullopt;
    return dialog;
}

DialogItemTemplate MakeChildItem(const char* className, WORD id, SHORT x, SHORT y, SHORT cx, SHORT cy, DWORD style,
                                 const char* text)
{
    // className and text must not be null, as both are turned into std::string. The child and
    // visible styles are added here, so callers pass only what is particular to the control.
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.text = text;
    return item;
}
