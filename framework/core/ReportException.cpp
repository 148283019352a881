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
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", code);
        text = RMBCString("An error occurred (error code 0x") + RMBCString(hex) + RMBCString(").");
    }
    RAlert::AlertUser(*text);
}

void ReportCaughtException(std::exception_ptr caught)
{
    if (!caught)
        return;
    YException code = kUnknownError;
    try
    {
        std::rethrow_exception(caught);
    }
    catch (YException thrown)
    {
        code = thrown;
    }
    catch (const RForcedMemoryException& memory)
    {
        code = memory.GetCode();
    }
    catch (const std::bad_alloc&)
    {
        code = kMemory;
    }
    catch (...)
    {
        code = kUnknownError;
    }
    ReportException(code);
}
