/*
 * Checks how merge data turns a chosen row into field numbers, using a chooser that answers from a
 * script instead of a dialog. RunCases installs one chooser per case, calls ChooseField and
 * compares the result, the numbers and the list that was passed on. The array starts with 42 in
 * it, which tells an untouched array from one that was emptied.
 */
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "printing/RMergeFieldChooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// Answers as a user would: Cancel (no row) or OK with a row.
class RScriptedChooser : public RMergeFieldChooser
{
public:
    // The chooser is installed for exactly as long as this object lives, so no pointer to a dead
    // chooser stays behind and the last test finds none installed.
    explicit RScriptedChooser(std::optional<unsigned char> row) : m_Row(row) { Install(this); }
    ~RScriptedChooser() override { Install(nullptr); }

    bool ChooseRow(const RMergeData& data, unsigned char& row) override
    {
        m_pAsked = &data;
        if (m_Row)
        {
            row = *m_Row;
        }
        // On Cancel the caller's row is left unwritten, so only the result may be relied on.
        return m_Row.has_value();
    }

    const RMergeData* m_pAsked = nullptr;

private:
    std::optional<unsigned char> m_Row;
};

std::vector<unsigned char> Listed(const RArray<unsigned char>& numbers)
{
    std::vector<unsigned char> listed;
    for (auto it = numbers.Start(); it != numbers.End(); ++it)
    {
        listed.push_back(*it);
    }
    return listed;
}

struct Case
{
    std::optional<unsigned char> row; // nothing: Cancel
    bool fResult;
    std::vector<unsigned char> numbers;
};

void RunCases(RMergeData& list, const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        RScriptedChooser chooser(c.row);
        RArray<unsigned char> numbers;
        numbers.Append(42);
        EXPECT_EQ(list.ChooseField(numbers), c.fResult) << int(c.row.value_or(255));
        EXPECT_EQ(Listed(numbers), c.numbers) << int(c.row.value_or(255));
        EXPECT_EQ(chooser.m_pAsked, &list);
    }
}

TEST(ChooseFieldTest, AddressRows)
{
    std::vector<Case> cases;
    for (unsigned char row = 1; row <= 9; ++row)
    {
        cases.push_back({row, true, {row}});
    }
    cases.push_back({10, true, {1, 2, 3, 4, 5, 6, 7}}); // the address block
    cases.push_back({11, true, {1, 2}});                // the name line
    // OK on a row without fields returns false but still empties the array; Cancel, the last case,
    // returns false and keeps the 42.
    cases.push_back({12, false, {}});
    cases.push_back({0, false, {}}); // OK with no row selected
    cases.push_back({std::nullopt, false, {42}});
    RAddressMergeData list;
    RunCases(list, cases);
}

TEST(ChooseFieldTest, CustomRows)
{
    std::vector<Case> cases;
    for (unsigned char row = 1; row <= 6; ++row)
    {
        cases.push_back({row, true, {row}});
    }
    cases.push_back({7, false, {}});
    cases.push_back({0, false, {}});
    cases.push_back({std::nullopt, false, {42}});
    RCustomMergeData list;
    RunCases(list, cases);
}

// Having no chooser behaves like Cancel: false, and the array is untouched.
TEST(ChooseFieldTest, WithoutAChooserNothingIsChosen)
{
    RAddressMergeData address;
    RCustomMergeData custom;
    for (RMergeData* list : std::initializer_list<RMergeData*>{&address, &custom})
    {
        RArray<unsigned char> numbers;
        numbers.Append(42);
        EXPECT_FALSE(list->ChooseField(numbers));
        EXPECT_EQ(Listed(numbers), std::vector<unsigned char>{42});
    }
}
} // namespace
