/*
 * Checks what the user is told for an error code and for a caught exception. A code with a string
 * shows that string, one without shows a general message with the code, and a cancel shows
 * nothing. Caught exceptions are first turned into a code and then follow the same path.
 * RecordingAlerts supplies the strings and collects the requests.
 */
#include "framework/core/ReportException.h"

#include "framework/core/RForcedMemoryException.h"
#include "tests/framework/core/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace
{
TEST(ReportExceptionTest, ShowsTheStringOfTheCodeOrTheCodeInHex)
{
    RecordingAlerts alerts({{kDataFormatInvalid, "The file is damaged."}, {0x1234, "Low code."}});
    const struct
    {
        YException code;
        // The fallback prints the code in upper-case hexadecimal without padding: four digits for
        // 0xF00F, eight for 0xDEADBEEF.
        const char* text;
    } cases[] = {
        {kDataFormatInvalid, "The file is damaged."},
        {0x1234, "Low code."},
        {kRequiredDataMissing, "An error occurred (error code 0xF00F)."},
        {0xDEADBEEF, "An error occurred (error code 0xDEADBEEF)."},
        {kSendFailedShown, "An error occurred (error code 0xF01D)."},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text);
        ReportException(test.code);
        ASSERT_FALSE(alerts.Requests().empty());
        EXPECT_EQ(alerts.Requests().back().text, RMBCString(test.text));
        EXPECT_EQ(alerts.Requests().back().buttons, EAlertButtons::kOk);
        EXPECT_EQ(alerts.Requests().back().icon, EAlertIcon::kError);
    }
    // One request per case, so no code was reported twice.
    EXPECT_EQ(alerts.Requests().size(), std::size(cases));
}

TEST(ReportExceptionTest, ACancelShowsNothing)
{
    // Both codes have a string here, so the silence must come from the codes themselves and not
    // from a missing text.
    RecordingAlerts alerts({{kUserCancelled, "Cancelled."}, {kPrintingCancelled, "Printing cancelled."}});
    ReportException(kUserCancelled);
    ReportException(kPrintingCancelled);
    EXPECT_TRUE(alerts.Requests().empty());
}

TEST(ReportCaughtExceptionTest, ReportsWhatWasCaughtByItsCode)
{
    RecordingAlerts alerts({{kNotFound, "not found"}, {kMemory, "memory"}, {kUnknownError, "unknown"}});
    const struct
    {
        const char* name;
        // Each case throws a different type. Both memory exceptions end in the kMemory text, and a
        // thrown 16-bit zero is reported as unknown, not passed over as no error.
        void (*thrower)();
        const char* text;
    } cases[] = {
        {"code", [] { ThrowException(kNotFound); }, "not found"},
        {"forced memory", [] { throw RForcedMemoryException(); }, "memory"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "memory"},
        {"standard", [] { throw std::runtime_error("x"); }, "unknown"},
        {"16-bit zero", [] { throw std::uint16_t{0}; }, "unknown"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        try
        {
            test.thrower();
        }
        catch (...)
        {
            // current_exception is null outside a handler, so the call has to be made in here.
            ReportCaughtException(std::current_exception());
        }
        ASSERT_FALSE(alerts.Requests().empty());
        EXPECT_EQ(alerts.Requests().back().text, RMBCString(test.text));
    }
    EXPECT_EQ(alerts.Requests().size(), std::size(cases));

    // An empty pointer means nothing was caught, so nothing is shown. The cancel thrown next stays
    // silent too, and the count is unchanged.
    ReportCaughtException(std::exception_ptr());
    try
    {
        ThrowException(kPrintingCancelled);
    }
    catch (...)
    {
        ReportCaughtException(std::current_exception());
    }
    EXPECT_EQ(alerts.Requests().size(), std::size(cases));
}
} // namespace
