/*
 * Checks the tables that link feed codes, two toggles and an option to six buttons and their
 * pictures. The toggles pick a row of six consecutive codes, starting at 0, 8 (A), 14 (B) or 22
 * (both), and the button is the code's offset in its row. Toggle B and the option decide the
 * pictures; toggle A changes only the code.
 */
#include "printing/RFeedPositionTables.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Pictures = std::array<UINT, RFeedChoice::kButtons>;

TEST(FeedPositionTables, EachRowShowsItsPicturesAndChecksTheCodesButton)
{
    const struct
    {
        int code;
        int option;
        std::optional<int> checked;
        Pictures pictures;
    } cases[] = {
        {2, 1, 2, {22064, 22063, 22065, 22070, 22069, 22071}},
        {2, 0, 2, {22061, 22060, 22062, 22067, 22066, 22068}},
        {9, 1, 1, {22064, 22063, 22065, 22070, 22069, 22071}},
        {14, 1, 0, {22110, 22109, 22111, 22116, 22115, 22117}},
        {19, 0, 5, {22107, 22106, 22108, 22113, 22112, 22114}},
        {27, 1, 5, {22110, 22109, 22111, 22116, 22115, 22117}},
        // Codes outside the rows show their toggles' row with nothing checked.
        {6, 1, std::nullopt, {22064, 22063, 22065, 22070, 22069, 22071}},
        {21, 0, std::nullopt, {22107, 22106, 22108, 22113, 22112, 22114}},
    };
    for (const auto& c : cases)
    {
        const RFeedChoice choice(c.code, c.option);
        EXPECT_EQ(choice.CheckedButton(), c.checked) << c.code << "/" << c.option;
        EXPECT_EQ(choice.ButtonPictures(), c.pictures) << c.code << "/" << c.option;
    }
}

// Code 9 is button 1 of the row at 8. Turning A off gives 0 + 1 = 1, turning B on gives 22 + 1 =
// 23, and then A off gives 14 + 1 = 15.
TEST(FeedPositionTables, TogglesMoveTheCodeToTheSameButtonOfTheOtherRow)
{
    RFeedChoice choice(9, 1);
    choice.SetToggleA(false);
    EXPECT_EQ(choice.GetCode(), 1);
    choice = RFeedChoice(9, 1);
    choice.SetToggleB(true);
    EXPECT_EQ(choice.GetCode(), 23);
    choice.SetToggleA(false);
    EXPECT_EQ(choice.GetCode(), 15);
    choice.SetToggleB(false);
    EXPECT_EQ(choice.GetCode(), 1);
    choice.SetOption(0);
    EXPECT_EQ(choice.GetCode(), 1) << "the option changes the pictures only";
    choice.PickButton(4);
    EXPECT_EQ(choice.GetCode(), 4);
    // Buttons count from 0 to 5, so 6 is out of range and leaves the code alone.
    choice.PickButton(6);
    EXPECT_EQ(choice.GetCode(), 4) << "no seventh button";
    RFeedChoice fixed(6, 1);
    fixed.SetToggleA(true);
    EXPECT_EQ(fixed.GetCode(), 8) << "a code outside the rows takes the first button";
}

TEST(FeedPositionTables, PicturesOfKnownCodesAndNoneForOthers)
{
    EXPECT_EQ(FeedBitmapId(2, 1), 22065u);
    EXPECT_EQ(FeedBitmapId(2, 0), 22062u);
    // Codes 6 and 21 belong to no row of buttons but have pictures; 0 stands for no picture.
    EXPECT_EQ(FeedBitmapId(6, 0), 22050u);
    EXPECT_EQ(FeedBitmapId(21, 1), 22051u);
    EXPECT_EQ(FeedBitmapId(28, 1), 0u);
    EXPECT_EQ(FeedBitmapId(-1, 1), 0u);
    EXPECT_EQ(StatementFeedBitmapId(0), 22124u);
    EXPECT_EQ(StatementFeedBitmapId(7), 22126u);
    EXPECT_EQ(StatementFeedBitmapId(21), 22125u);
    EXPECT_EQ(StatementFeedBitmapId(6), 0u);
}

TEST(FeedPositionTables, AStatementCodeChecksItsOwnButton)
{
    EXPECT_EQ(StatementFeedButton(21), 0);
    EXPECT_EQ(StatementFeedButton(7), 1);
    EXPECT_EQ(StatementFeedButton(0), 2);
    // The result is also 0 for code 21, so it can't tell a known code from an unknown one.
    EXPECT_EQ(StatementFeedButton(2), 0) << "an unknown code checks the first";
}

} // namespace
