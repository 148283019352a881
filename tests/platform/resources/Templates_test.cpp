/*
 * Checks that the template decoders accept what their own encoders write, and that resource
 * decoders refuse bytes that are cut short, extended or altered. Sample builders fill templates in
 * memory, Encode turns them into bytes, and a Decoder hides the concrete type so that one loop can
 * run over different formats. The template cases damage copies of valid encodings, so a refusal
 * comes from the changed bytes.
 */
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ToolbarTemplate.h"
#include "tests/platform/resources/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace resource_test;
using Decoder = std::function<bool(std::span<const std::byte>)>;

// Reduces the result of T::Decode to a yes or no and drops the decoded value, which lets types
// with different results share one table.
template <class T>
Decoder DecoderOf()
{
    return [](std::span<const std::byte> bytes) { return T::Decode(bytes).has_value(); };
}

DialogTemplate SampleDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Caption";
    dialog.faceName = "Face";
    // The second item has zero numbers and an empty text, so the truncation loop also cuts through
    // fields without content.
    dialog.items = {{0x50010001, 0, 1, 2, 3, 4, 1, "Button", "OK"}, {0, 0, 0, 0, 0, 0, 2, "Edit", ""}};
    return dialog;
}

MenuTemplate SampleMenu()
{
    MenuTemplate menu;
    // A popup with children is followed by a plain item, so a decoder has to come back from the
    // inner list to the outer one.
    menu.items = {{MenuItemTemplate::kPopup,
                   0,
                   "File",
                   {{0, 5, "Open", {}}, {MenuItemTemplate::kSeparator, 0, "", {}}}},
                  {MenuItemTemplate::kMenuBreak, 6, "Six", {}}};
    return menu;
}

struct Encoded
{
    const char* name;
    std::vector<std::byte> bytes;
    Decoder decode;
};

std::vector<Encoded> Samples()
{
    return {
        {"dialog", SampleDialog().Encode(), DecoderOf<DialogTemplate>()},
        {"menu", SampleMenu().Encode(), DecoderOf<MenuTemplate>()},
        {"toolbar", ToolbarTemplate{ResourceName::FromText("BAR"), 16, 15, {1, 0, 2}}.Encode(),
         DecoderOf<ToolbarTemplate>()},
    };
}

TEST(Templates, EveryTruncationAndAnyTrailingByteIsRefused)
{
    for (const Encoded& sample : Samples())
    {
        EXPECT_TRUE(sample.decode(sample.bytes)) << sample.name;
        // Starts at 0, so empty input must be refused too, and stops one byte short of the full
        // encoding that was just accepted.
        for (std::size_t size = 0; size < sample.bytes.size(); ++size)
            EXPECT_FALSE(sample.decode(std::span(sample.bytes).first(size)))
                << sample.name << " cut at " << size;
        std::vector<std::byte> longer = sample.bytes;
        longer.push_back(std::byte{0});
        EXPECT_FALSE(sample.decode(longer)) << sample.name << " with a trailing byte";
    }
}

TEST(Templates, DamagedRecordsAreRefused)
{
    // Takes the bytes by value, so the shared samples stay intact and calls can be nested to
    // change two bytes. An offset outside the sample makes at() throw.
    auto damaged = [](std::vector<std::byte> bytes, std::size_t offset, std::uint8_t value)
    {
        bytes.at(offset) = std::byte{value};
        return bytes;
    };
    const auto dialog = SampleDialog().Encode();
    const auto menu = SampleMenu().Encode();
    const auto toolbar = ToolbarTemplate{ResourceName::FromId(7), 16, 15, {}}.Encode();
    // Offsets: a dialog's caption text lies at 18 to 24; a menu's first item
    // flags at 2; a toolbar's name kind at 0 and its width at 3.
    struct Case
    {
        const char* name;
        std::vector<std::byte> bytes;
        Decoder decode;
    };
    // Numbers are stored low byte first: 0x10 at offset 2 and 0x08 at offset 3 give the flags
    // 0x0810, popup and separator together. Zeroing offset 1 is enough to turn id 7 into 0, while
    // the width is cleared in both of its bytes, 3 and 4.
    const Case cases[] = {
        {"dialog_caption_not_utf8", damaged(dialog, 22, 0xFF), DecoderOf<DialogTemplate>()},
        {"menu_unknown_flag", damaged(menu, 2, 0x04), DecoderOf<MenuTemplate>()},
        {"menu_popup_and_separator", damaged(damaged(menu, 2, 0x10), 3, 0x08), DecoderOf<MenuTemplate>()},
        {"toolbar_unknown_name_kind", damaged(toolbar, 0, 2), DecoderOf<ToolbarTemplate>()},
        {"toolbar_zero_id", damaged(toolbar, 1, 0), DecoderOf<ToolbarTemplate>()},
        {"toolbar_zero_width", damaged(damaged(toolbar, 3, 0), 4, 0), DecoderOf<ToolbarTemplate>()},
        {"cursor_without_png", Bytes("\x01\x00\x02\x00GIF89a"), DecoderOf<CursorResource>()},
        {"animation_without_frames",
         []
         {
             // The length is given because the text begins with a zero byte, where a plain C
             // string would end.
             auto bytes = Bytes(std::string("\x00\x00\x50\x00", 4));
             const auto png = FakePng("x");
             bytes.insert(bytes.end(), png.begin(), png.end());
             return bytes;
         }(),
         DecoderOf<AnimationResource>()},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.decode(c.bytes)) << c.name;
}

TEST(Templates, MenusDeeperThanTheLimitAreRefused)
{
    // Builds from the inside out: the leaf counts as depth 1 and is wrapped depth - 1 times, so
    // nested(3) is a popup in a popup around the leaf.
    auto nested = [](int depth)
    {
        MenuItemTemplate leaf{0, 1, "leaf", {}};
        for (int level = 1; level < depth; ++level)
            leaf = MenuItemTemplate{MenuItemTemplate::kPopup, 0, "p", {leaf}};
        MenuTemplate menu;
        menu.items = {leaf};
        return menu.Encode();
    };
    EXPECT_TRUE(MenuTemplate::Decode(nested(MenuTemplate::kMaxDepth)));
    EXPECT_FALSE(MenuTemplate::Decode(nested(MenuTemplate::kMaxDepth + 1)));
}
} // namespace
