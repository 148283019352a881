/*
 * Turns a caught exception into a 32-bit failure code and shows it as an error alert.
 * ReportCaughtException gets the code from CaughtExceptionCode and hands it to ReportException,
 * which uses the code as a string id.
 */
#include "framework/core/ReportException.h"

#include "framework/core/RAlert.h"
#include "framework/core/RForcedMemoryException.h"
#include "framework/core/StringSource.h"

#include <cstdio>
#include <new>

void ReportException(YException code)
{
    if (code == kUserCancelled || code == kPrintingCancelled)
        return;
    std::optional<RMBCString> text = FindFrameworkString(code);
    if (!text)
    {
        // Reached too when no string source is installed. At most eight hex digits and a
        // terminator fit in the buffer.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", code);
        text = RMBCString("An error occurred (error code 0x") + RMBCString(hex) + RMBCString(").");
    }
    RAlert::AlertUser(*text);
}

YException CaughtExceptionCode(std::exception_ptr caught)
{
    try
    {
        // Rethrowing lets the handlers below sort the exception by type; the pointer must not be
        // null.
        std::rethrow_exception(caught);
    }
    catch (YException thrown)
    {
        return thrown;
    }
    catch (const RForcedMemoryException& memory)
    {
        return memory.GetCode();
    }
    catch (const std::bad_alloc&)
    {
        return kMemory;
    }
    catch (...)
    {
        return kUnknownError;
    }
}

void ReportCaughtException(std::exception_ptr caught)
{
    if (caught)
        ReportException(CaughtExceptionCode(caught));
}
