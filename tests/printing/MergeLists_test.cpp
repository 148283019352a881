/*
 * Checks the address and custom merge lists and their entries, from access by field number up to
 * files on disk. AddressFields and CustomFields turn plain strings into stored fields, from which
 * the tests build entries directly; an address entry also takes the formats of its list, which
 * shape its composed fields 10 to 12. Field numbers start at 1, while the stored arrays start at
 * 0. The round trip test goes the whole way: entries are inserted, saved, opened by a second list
 * and compared.
 */
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "tests/framework/storage/TempFolder.h"
#include "tests/printing/MergeListSupport.h"

#include <gtest/gtest.h>

namespace
{
// Element i becomes field i + 1. The loop does not check the length, so callers pass at most nine
// strings; the places not given keep their default value, which the tests expect to read as empty.
RAddressMergeEntry::YStoredFields AddressFields(std::vector<std::string> fields)
{
    RAddressMergeEntry::YStoredFields stored;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        stored[i] = fields[i];
    }
    return stored;
}

// Works like AddressFields, with room for six strings.
RCustomMergeEntry::YFields CustomFields(std::vector<std::string> fields)
{
    RCustomMergeEntry::YFields stored;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        stored[i] = fields[i];
    }
    return stored;
}

// Field 10 is the address block, 11 the name line and 12 the name with the surname first.
// Separators depend on what is set: in the second case the empty street leaves no blank line, and
// without a state the ZIP code directly follows "Town, ".
TEST(MergeListsTest, AddressFieldsTenToTwelveFollowTheFormats)
{
    struct Case
    {
        std::vector<std::string> stored;
        const char* block;
        const char* nameLine;
        const char* name;
    };
    const Case cases[] = {
        {{"Ann", "Smith", "1 Main St", "Town", "ST", "12345", "USA", "x8", "x9"},
         "Ann Smith\n1 Main St\nTown, ST 12345\nUSA",
         "Ann Smith",
         "Smith, Ann"},
        {{"", "Smith", "", "Town", "", "12345"}, "Smith\nTown, 12345", "Smith", "Smith"},
        {{"Bob"}, "Bob", "Bob", "Bob"},
        {{"", "", "", "", "", "", "", "only", "extras"}, "", "", ""}, // fields 8 and 9 take no part
    };
    RAddressMergeData list;
    for (const Case& c : cases)
    {
        const RAddressMergeEntry entry(AddressFields(c.stored), list.GetFormats());
        EXPECT_EQ(entry.GetField(10).ToStdString(), c.block);
        EXPECT_EQ(entry.GetField(11).ToStdString(), c.nameLine);
        EXPECT_EQ(entry.GetField(12).ToStdString(), c.name);
        // Compares addresses, not texts: GetName must return field 12 itself.
        EXPECT_EQ(&entry.GetName(), &entry.GetField(12));
    }
}

// What a merge field of the numbers that ChooseField gives shows: the
// address block and name line in their layout, other numbers the fields
// that are set with a space between; captions the same with the titles.
TEST(MergeListsTest, AFieldOfChosenNumbersShowsTheirTextsAndCaptions)
{
    RAddressMergeData address;
    RCustomMergeData custom;
    // The country is not given, so its line must vanish from the entry's block but not from the
    // caption, which is made of titles alone.
    const RAddressMergeEntry entry(AddressFields({"Ann", "Smith", "1 Main St", "Town", "ST", "12345"}),
                                   address.GetFormats());
    const RCustomMergeEntry customEntry(CustomFields({"one", "", "three"}));
    RArray<unsigned char> block(64), nameLine(64);
    address.GetFormats()->m_AddressBlock.GetFieldNumbers(block, {1, 2, 3, 4, 5, 6, 7});
    address.GetFormats()->m_NameLine.GetFieldNumbers(nameLine, {1, 2, 3, 4, 5, 6, 7});
    RArray<unsigned char> streetAndCity(64), customFields(64);
    // The text follows the order of the choice, 3, 7, 4, not that of the numbers. Field 7 is empty
    // in the entry and adds no second space, which gives "1 Main St Town".
    streetAndCity.Append(3);
    streetAndCity.Append(7);
    streetAndCity.Append(4);
    for (unsigned char number : {1, 2, 3})
        customFields.Append(number);

    EXPECT_EQ(entry.GetFieldsText(block).ToStdString(), "Ann Smith\n1 Main St\nTown, ST 12345");
    EXPECT_EQ(entry.GetFieldsText(nameLine).ToStdString(), "Ann Smith");
    EXPECT_EQ(entry.GetFieldsText(streetAndCity).ToStdString(), "1 Main St Town");
    EXPECT_EQ(customEntry.GetFieldsText(customFields).ToStdString(), "one three");

    const std::string titles[] = {
        address.GetFieldTitle(1).ToStdString(), address.GetFieldTitle(2).ToStdString(),
        address.GetFieldTitle(3).ToStdString(), address.GetFieldTitle(4).ToStdString(),
        address.GetFieldTitle(5).ToStdString(), address.GetFieldTitle(6).ToStdString(),
        address.GetFieldTitle(7).ToStdString()};
    EXPECT_EQ(address.GetFieldsCaption(block).ToStdString(), titles[0] + " " + titles[1] + "\n" + titles[2] +
                                                                 "\n" + titles[3] + ", " + titles[4] + " " +
                                                                 titles[5] + "\n" + titles[6]);
    EXPECT_EQ(address.GetFieldsCaption(nameLine).ToStdString(), titles[0] + " " + titles[1]);
    EXPECT_EQ(address.GetFieldsCaption(streetAndCity).ToStdString(),
              titles[2] + " " + titles[6] + " " + titles[3]);
}

// Numbers out of range must answer with one shared object, which is why pointers are compared. The
// address list ends at 12 and the custom list at 6, so 13 and 7 are the first numbers past the
// end; 0 lies before the first field and 255 is the largest value of the type.
TEST(MergeListsTest, NumbersOutsideTheRangeAnswerTheSharedEmptyString)
{
    RAddressMergeData address;
    RCustomMergeData custom;
    const RAddressMergeEntry addressEntry(AddressFields({"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
                                          address.GetFormats());
    const RCustomMergeEntry customEntry(CustomFields({"a", "b", "c", "d", "e", "f"}));
    const RMBCString* empty = &GetEmptyMergeString();
    for (unsigned char number : {0, 13, 255})
    {
        EXPECT_EQ(&address.GetFieldTitle(number), empty) << int(number);
        EXPECT_EQ(&addressEntry.GetField(number), empty) << int(number);
    }
    for (unsigned char number : {0, 7, 13})
    {
        EXPECT_EQ(&custom.GetFieldTitle(number), empty) << int(number);
        EXPECT_EQ(&customEntry.GetField(number), empty) << int(number);
    }
    // A custom entry is named by its first field, where an address entry uses the composed field
    // 12.
    EXPECT_EQ(&customEntry.GetName(), &customEntry.GetField(1));
}

TEST(MergeListsTest, TitlesKindsFileTextsAndFilters)
{
    RAddressMergeData address;
    RCustomMergeData custom;
    // Number 12 is left out because it has a text in an entry but no title.
    for (unsigned char number = 1; number <= 11; ++number)
    {
        EXPECT_FALSE(address.GetFieldTitle(number).IsEmpty()) << int(number);
    }
    EXPECT_TRUE(address.GetFieldTitle(12).IsEmpty());
    for (unsigned char number = 1; number <= 6; ++number)
    {
        EXPECT_FALSE(custom.GetFieldTitle(number).IsEmpty()) << int(number);
    }
    EXPECT_EQ(address.GetListKind(), 1);
    EXPECT_EQ(custom.GetListKind(), 2);

    struct Case
    {
        const RMergeData* list;
        bool fOwnFormatOnly;
        const char* text;
        const char* filter;
    };
    // The flag selects between saving, which offers just the list's own format, and opening, which
    // also offers text files. A filter is made of pairs of description and pattern split by |,
    // with || at the end.
    const Case cases[] = {
        {&address, true, "Save Address List", "Address Lists (*.adr)|*.adr||"},
        {&address, false, "Open Address List", "Address Lists (*.adr)|*.adr|Text Files (*.txt)|*.txt||"},
        {&custom, true, "Save Custom List", "Custom Lists (*.cst)|*.cst||"},
        {&custom, false, "Open Custom List", "Custom Lists (*.cst)|*.cst|Text Files (*.txt)|*.txt||"},
    };
    for (const Case& c : cases)
    {
        RMBCString text, filter;
        c.list->GetFileText(text, c.fOwnFormatOnly);
        c.list->GetFileFilter(filter, c.fOwnFormatOnly);
        EXPECT_EQ(text.ToStdString(), c.text);
        EXPECT_EQ(filter.ToStdString(), c.filter);
    }
}

// An address line has a tab after each of its nine fields, the last included, while a custom line
// has five tabs between six fields. Empty fields keep their tabs, so the columns do not shift. A
// tab, CR or LF inside a field becomes one space per character, so the CR LF between C and D
// leaves two spaces.
TEST(MergeListsTest, WriteKeepsTheColumnsOfEveryLine)
{
    RAddressMergeData address;
    auto addressLine = [&](std::vector<std::string> fields)
    { return WrittenBytes(RAddressMergeEntry(AddressFields(std::move(fields)), address.GetFormats())); };
    auto customLine = [](std::vector<std::string> fields)
    { return WrittenBytes(RCustomMergeEntry(CustomFields(std::move(fields)))); };
    const std::pair<std::string, std::string> cases[] = {
        {addressLine({}), "\t\t\t\t\t\t\t\t\t\n"},
        {addressLine({"Ann", "Smith", "1", "T", "S", "9", "U", "x8", "x9"}),
         "Ann\tSmith\t1\tT\tS\t9\tU\tx8\tx9\t\n"},
        {addressLine({"A\tB", "C\r\nD", "E\nF", "G\rH"}), "A B\tC  D\tE F\tG H\t\t\t\t\t\t\n"},
        {addressLine({"Zo\xC3\xAB"}), "Zo\xC3\xAB\t\t\t\t\t\t\t\t\t\n"},
        {customLine({}), "\t\t\t\t\t\n"},
        {customLine({"a", "b", "c", "d", "e", "f"}), "a\tb\tc\td\te\tf\n"},
        {customLine({"a\tb", "", "", "", "", "f\r\n"}), "a b\t\t\t\t\tf  \n"},
    };
    for (const auto& [written, expected] : cases)
    {
        EXPECT_EQ(written, expected);
    }
}

TEST(MergeListsTest, SavedListsOpenAgainByName)
{
    TempFolder folder;
    struct Case
    {
        std::function<std::unique_ptr<RMergeData>()> create;
        // Gets the list because an address entry needs its formats; the custom version ignores it.
        std::function<RMergeEntry*(const RMergeData&, std::vector<std::string>)> entry;
        int fieldCount;
        const char* fileName;
        YRows stored;
        YRows expected; // what reads back
    };
    auto addressEntry = [](const RMergeData& list, std::vector<std::string> fields) -> RMergeEntry*
    {
        // The cast holds because the case that uses this function also creates an
        // RAddressMergeData.
        return new RAddressMergeEntry(AddressFields(std::move(fields)),
                                      static_cast<const RAddressMergeData&>(list).GetFormats());
    };
    auto customEntry = [](const RMergeData&, std::vector<std::string> fields) -> RMergeEntry*
    { return new RCustomMergeEntry(CustomFields(std::move(fields))); };
    // Rows without a name do not come back: the unnamed address has neither first name nor
    // surname, the unnamed custom row no first field. Jones and Zoë have one part of a name each
    // and survive. The tab in "Suite\t5" and the line feed in "line\nbreak" return as spaces.
    const Case cases[] = {
        {[] { return std::make_unique<RAddressMergeData>(); },
         addressEntry,
         9,
         "list.adr",
         {Row(9, {"Ann", "Smith", "1 Main St", "Town", "ST", "12345", "USA", "x8", "x9"}),
          Row(9, {"", "Jones", "Suite\t5"}), Row(9, {"", "", "unnamed"}),
          Row(9, {"Zo\xC3\xAB", "", "line\nbreak"})},
         {Row(9, {"Ann", "Smith", "1 Main St", "Town", "ST", "12345", "USA", "x8", "x9"}),
          Row(9, {"", "Jones", "Suite 5"}), Row(9, {"Zo\xC3\xAB", "", "line break"})}},
        {[] { return std::make_unique<RCustomMergeData>(); },
         customEntry,
         6,
         "list.cst",
         {Row(6, {"a", "b", "c", "d", "e", "f"}), Row(6, {"", "unnamed"}),
          Row(6, {"x\ty", "", "", "", "", "last"})},
         {Row(6, {"a", "b", "c", "d", "e", "f"}), Row(6, {"x y", "", "", "", "", "last"})}},
    };
    for (const Case& c : cases)
    {
        const RMBCString path(folder.File(c.fileName));
        std::unique_ptr<RMergeData> saved = c.create();
        for (const auto& fields : c.stored)
        {
            saved->InsertMergeEntry(c.entry(*saved, fields));
        }
        ASSERT_TRUE(saved->SaveFile(path)) << c.fileName;

        // Reads into a second list, so that the rows can come from the file alone.
        std::unique_ptr<RMergeData> opened = c.create();
        ASSERT_TRUE(opened->OpenFile(path, 0)) << c.fileName;
        EXPECT_EQ(StoredRows(*opened, c.fieldCount), c.expected) << c.fileName;
        EXPECT_EQ(opened->GetFileName(), path);

        // Saved again, the file is byte for byte that of the entries it read.
        ASSERT_TRUE(opened->SaveFile(path));
        // Built from the expected rows, not from the opened list, so its file is an independent
        // one to compare with.
        std::unique_ptr<RMergeData> reference = c.create();
        for (const auto& fields : c.expected)
        {
            reference->InsertMergeEntry(c.entry(*reference, fields));
        }
        const RMBCString referencePath(folder.File(std::string("reference-") + c.fileName));
        ASSERT_TRUE(reference->SaveFile(referencePath));
        EXPECT_EQ(ReadFileBytes(path.ToStdString()), ReadFileBytes(referencePath.ToStdString()))
            << c.fileName;
    }
}

TEST(MergeListsTest, CloneEntryCopiesFieldsAndSelection)
{
    RAddressMergeData address;
    RCustomMergeData custom;
    RAddressMergeEntry addressEntry(AddressFields({"Ann", "Smith", "1 Main St"}), address.GetFormats());
    RCustomMergeEntry customEntry(CustomFields({"a", "b", "c", "d", "e", "f"}));
    // Just one of the two entries is selected, so both states of the flag are checked.
    addressEntry.SetSelected(true);
    const std::pair<const RMergeData*, const RMergeEntry*> cases[] = {{&address, &addressEntry},
                                                                      {&custom, &customEntry}};
    for (const auto& [list, entry] : cases)
    {
        std::unique_ptr<RMergeEntry> copy(list->CloneEntry(*entry));
        // Twelve covers the composed address fields too; for the custom entry the numbers above 6
        // are out of range.
        EXPECT_EQ(StoredFields(*copy, 12), StoredFields(*entry, 12));
        EXPECT_EQ(copy->IsSelected(), entry->IsSelected());
    }
}
} // namespace
