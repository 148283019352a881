/*
 * Checks how alert texts are filled in and which message box each alert function asks for.
 * Formatting is tested as a pure function from a format and typed arguments to a string. For the
 * alerts, RecordingAlerts takes the place of the message box and the string table, so no window
 * opens and each request can be inspected. The default sink is tested by calling it directly.
 */
#include "framework/core/RAlert.h"

#include "tests/framework/core/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(FormatAlertStringTest, SubstitutesTypedArgumentsInOrder)
{
    // 5000000000 does not fit in 32 bits, so %ld has to carry a 64-bit value. With 0x%x the prefix
    // is plain text and the digits come out in lower case.
    const struct
    {
        const char* format;
        std::initializer_list<RAlertArgument> arguments;
        const char* expected;
    } cases[] = {
        {"Size must be between %d and %d.", {8, 72}, "Size must be between 8 and 72."},
        {"\"%s\" is not installed.", {"Comic Serif"}, "\"Comic Serif\" is not installed."},
        {"%u items, %ld bytes, 0x%x",
         {3u, std::int64_t{5000000000}, 0xF008u},
         "3 items, 5000000000 bytes, 0xf008"},
        {"%d%%", {45}, "45%"},
        {"100%% sure", {}, "100% sure"},
        {"%s of %s", {"Ünïcødé", 2}, "Ünïcødé of 2"},
        // Negative values shown unsigned keep their 32-bit pattern.
        {"%u %x %d", {-1, -2, -3}, "4294967295 fffffffe -3"},
        // Arguments past the specifiers are left out.
        {"just %s", {"one", "two"}, "just one"},
        {"", {1}, ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.format);
        EXPECT_EQ(RAlert::FormatAlertString(test.format, test.arguments), RMBCString(test.expected));
    }
}

TEST(FormatAlertStringTest, LeavesWhatItCannotFillAsWritten)
{
    // In "%l%s" the incomplete "%l" stays as text and %s still takes its argument, giving "%lx".
    // In "%%s" the doubled sign is used up first, so the s is plain text and the argument goes
    // unused.
    const struct
    {
        const char* format;
        std::initializer_list<RAlertArgument> arguments;
        const char* expected;
    } cases[] = {
        {"between %d and %d", {8}, "between 8 and %d"},
        {"%s", {}, "%s"},
        // A text where an integer belongs stays as written and is used up.
        {"%d then %s", {"eight", "nine"}, "%d then nine"},
        {"%x", {"ff"}, "%x"},
        // Sequences that are not ours: width, precision, pointers, a lone %.
        {"%5d %.2f %n %p %", {1, 2, 3, 4}, "%5d %.2f %n %p %"},
        {"%l%s", {"x"}, "%lx"},
        {"%%s", {"unused"}, "%s"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.format);
        EXPECT_EQ(RAlert::FormatAlertString(test.format, test.arguments), RMBCString(test.expected));
    }
}

TEST(FormatAlertStringTest, FormatsTheTextOfAStringIdAndAMissingStringIsEmpty)
{
    // Only 6609 is in the table. For 6610 the result is empty even though an argument was given.
    RecordingAlerts alerts({{6609, "Choose a size from %d to %d points."}});
    EXPECT_EQ(RAlert::FormatAlertString(6609, {1, 999}), RMBCString("Choose a size from 1 to 999 points."));
    EXPECT_EQ(RAlert::FormatAlertString(6610, {"Arial"}), RMBCString());
}

TEST(RAlertTest, EachKindOffersItsButtonsAndPassesTheAnswerBack)
{
    RecordingAlerts alerts({{7942, "Printer not ready."}});
    // The caption is shared by all alerts and outlives this test, so it is cleared again at the
    // end.
    RAlert::SetCaption("Designer");
    const struct
    {
        const char* name;
        // Lambdas without captures convert to plain function pointers, which lets one loop call
        // all six functions.
        YAlertValues (*show)();
        EAlertButtons buttons;
        EAlertIcon icon;
        YAlertValues answer;
    } cases[] = {
        {"alert", [] { return RAlert::AlertUser(7942); }, EAlertButtons::kOk, EAlertIcon::kError, kAlertOk},
        {"warn", [] { return RAlert::WarnUser(7942); }, EAlertButtons::kOk, EAlertIcon::kWarning, kAlertOk},
        {"inform", [] { return RAlert::InformUser(7942); }, EAlertButtons::kOk, EAlertIcon::kInformation,
         kAlertOk},
        {"query", [] { return RAlert::QueryUser(7942); }, EAlertButtons::kYesNo, EAlertIcon::kQuestion,
         kAlertNo},
        {"ask", [] { return RAlert::AskUser(7942); }, EAlertButtons::kOkCancel, EAlertIcon::kQuestion,
         kAlertCancel},
        {"disc", [] { return RAlert::AskUserForCdSwap(7942); }, EAlertButtons::kRetryCancel,
         EAlertIcon::kWarning, kAlertOk},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The answer is handed back unchanged and not checked against the buttons: the "disc" case
        // offers retry and cancel yet must return kAlertOk.
        alerts.Answer(test.answer);
        EXPECT_EQ(test.show(), test.answer);
        ASSERT_FALSE(alerts.Requests().empty());
        // This reference points into the recorder's vector and holds only until the next alert is
        // recorded.
        const RMessageBoxRequest& request = alerts.Requests().back();
        EXPECT_EQ(request.text, RMBCString("Printer not ready."));
        EXPECT_EQ(request.caption, RMBCString("Designer"));
        EXPECT_EQ(request.buttons, test.buttons);
        EXPECT_EQ(request.icon, test.icon);
    }
    RAlert::SetCaption("");
}

TEST(RAlertTest, TextIsShownAsGivenAndAMissingStringShowsAnEmptyMessage)
{
    RecordingAlerts alerts;
    // Text passed directly is not a format: the percent signs must survive. The call after it
    // passes an id with no string, and the box is still requested, with empty text.
    RAlert::InformUser("50% done: %s");
    RAlert::AlertUser(12345);
    ASSERT_EQ(alerts.Requests().size(), 2u);
    EXPECT_EQ(alerts.Requests()[0].text, RMBCString("50% done: %s"));
    EXPECT_EQ(alerts.Requests()[1].text, RMBCString());
}

TEST(StandardErrorMessageBoxTest, AnswersTheFirstButtonButNeverRetries)
{
    const struct
    {
        EAlertButtons buttons;
        YAlertValues answer;
    } cases[] = {
        {EAlertButtons::kOk, kAlertOk},
        {EAlertButtons::kOkCancel, kAlertOk},
        {EAlertButtons::kYesNo, kAlertYes},
        {EAlertButtons::kRetryCancel, kAlertCancel},
    };
    // Retry is the first button of its pair, yet the answer is cancel: a caller that tries again
    // on retry would otherwise loop for as long as the error lasts.
    for (const auto& test : cases)
        EXPECT_EQ(StandardErrorMessageBox({"text", "caption", test.buttons, EAlertIcon::kQuestion}),
                  test.answer);
}
} // namespace
