/*
 * Feeds small project type tables to ParseProjectTypeSource and checks the records or the error
 * that come back. The tables share one text of families, where Root gives a value for each key and
 * Label overrides two of them; a test appends only its own type blocks. One test follows values
 * down the chain of families, the other breaks one rule per case and looks for the matching
 * message.
 */
#include "tools/projinfo_gen/ProjectTypeSource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A root family that gives every key, and a table of two types over it.
const std::string kFamily = R"([Root]
first_name = "Sign"
second_name = "Sign"
category = 0
orientation = 0
paper_scaling = 0
flags = flag3
panels = 1
panels_per_side = 1
restrictions = 0x408200
own_paper = 0
spread_question = 0
extra_word3 = 0
extra_word4 = 1
panel = 8 10.5
grid = 1 1
pitch = 0 0
margin = 0 0
card = 0 0
guide1 = 0 0 0 0
guide2 = 0 0 0 0
panel1 = 0 0
panel2 = 0 0
scale_legal = 1.0 1.3
scale_tabloid = 1.26 1.55
scale_a4 = 0.97 1.07
scale_b5 = 0.85 0.92
scale_a3 = 1.38 1.5
scale_spare1 = 1 1
scale_spare2 = 1 1
scale_letter = 1 1
angles = 0 0 0
align = 4
item_mode = 0
scale_mode = 2
fonts = 4 144 32 / 4 6 8
max_items = 1
slot0 = 1 1 0
slot1 = 1 1 0
slot2 = 1 1 0
bleed = 0 0
extensions = GDS GSR
third_string = ""
backdrop = 1 2

[Label : Root]   # a family over the root
category = 6
panel = 63.5mm 38.1mm
)";

// The types must open with a block header of their own: kFamily ends inside the Label block, so a
// bare key at the start would be read as part of that family.
std::string Table(const std::string& types)
{
    return kFamily + types;
}
} // namespace

TEST(ProjectTypeSource, BlocksInheritAndOverride)
{
    // Type 1 is written before type 0 on purpose: the entries must come back ordered by type
    // number. The 2 is the number of types the table has to give.
    const auto entries = ParseProjectTypeSource(Table(R"(
[1] Label7160 : Label
second_name = "Address Labels"   # the family's name is replaced
grid = 3 7
flags = flag3 hidden
[0] Sign : Root
)"),
                                                2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].label, "Sign");
    EXPECT_EQ(entries[1].label, "Label7160");
    const RProjInfo& label = entries[1].record;
    EXPECT_EQ(label.m_ProjectType, 1);
    EXPECT_EQ(label.m_Category, 6);
    EXPECT_EQ(label.m_SecondName, RMBCString("Address Labels"));
    // Inherited over two steps, Label7160 to Label to Root, as neither of the nearer blocks gives
    // a first name.
    EXPECT_EQ(label.m_FirstName, RMBCString("Sign"));
    // The block's own two words, flag3 and hidden, make up this value.
    EXPECT_EQ(label.m_Flags, 0x28u);
    EXPECT_EQ(label.m_Layout.m_Columns, 3);
    // Sizes marked mm are stored in inches: 63.5 / 25.4 = 2.5, and 38.1 / 25.4 = 1.5 for the
    // height.
    EXPECT_NEAR(label.m_Layout.m_PanelSize.x, 2.5, 1e-6);
    EXPECT_NEAR(label.m_Layout.m_PanelSize.y, 1.5, 1e-6);
    EXPECT_EQ(label.m_Restrictions, 0x408200u);
    EXPECT_EQ(label.m_FontSizes.GetSizes().size(), 3u);
    // Label's category of 6 must not leak into Root or into a type built directly on it.
    EXPECT_EQ(entries[0].record.m_Category, 0);
}

TEST(ProjectTypeSource, FaultsFailWithTheirLine)
{
    struct Case
    {
        const char* name;
        std::string types;
        const char* message;
    };
    // Except for the first and last kinds of fault, a missing block and a stray key, each case
    // keeps types 0 and 1 present, so that the named fault is the one met. With two types the
    // valid numbers are 0 and 1, which puts [2] out of range; 70000 is above 65535, the most 16
    // bits hold.
    const Case cases[] = {
        {"missing type", "[0] Sign : Root\n", "type 1 has no block"},
        {"repeated type", "[0] Sign : Root\n[1] A : Root\n[1] B : Root\n", "type 1 given twice"},
        {"type out of range", "[0] Sign : Root\n[1] A : Root\n[2] B : Root\n", "out of range"},
        {"invalid record", "[0] Sign : Root\n[1] A : Root\nflags = 0x400\n", "not valid"},
        {"category 13", "[0] Sign : Root\n[1] A : Root\ncategory = 13\n", "category 13"},
        {"unknown key", "[0] Sign : Root\n[1] A : Root\ncolour = 3\n", "unknown key 'colour'"},
        {"unknown family", "[0] Sign : Root\n[1] A : Nothing\n", "unknown family"},
        {"circular family", "[X : Y]\n[Y : X]\n[0] Sign : Root\n[1] A : X\n", "inherits from itself"},
        {"no root", "[0] Sign : Root\n[1] A\n", "no value for"},
        {"bad number", "[0] Sign : Root\n[1] A : Root\npanel = 8 ten\n", "bad number"},
        {"too few values", "[0] Sign : Root\n[1] A : Root\npitch = 1\n", "takes 2 values"},
        {"key twice", "[0] Sign : Root\n[1] A : Root\nalign = 1\nalign = 2\n", "given twice in one block"},
        {"unquoted name", "[0] Sign : Root\n[1] A : Root\nsecond_name = Sign\n", "quoted text"},
        {"fractional grid", "[0] Sign : Root\n[1] A : Root\ngrid = 1.5 2\n", "whole numbers"},
        {"16-bit overflow", "[0] Sign : Root\n[1] A : Root\nmax_items = 70000\n", "out of range"},
        {"value outside a block", "align = 1\n", "outside any block"},
    };
    for (const Case& c : cases)
    {
        // This case goes in without the families, since after them its key would land in the open
        // Label block and be accepted as an override.
        const std::string text = c.name == std::string("value outside a block") ? c.types : Table(c.types);
        try
        {
            ParseProjectTypeSource(text, 2);
            ADD_FAILURE() << c.name << ": no fault reported";
        }
        catch (const YProjectTypeSourceError& error)
        {
            // Only a part of the message is compared, so the wording around it may change freely.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}
