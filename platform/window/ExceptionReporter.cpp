/*
 * Keeps one process-wide reporter in an atomic pointer, so it can be swapped while other threads
 * report, and it is never null.
 */
#include "platform/window/ExceptionReporter.h"

#include <atomic>
#include <cstdio>

namespace
{
void ReportToStandardError(std::exception_ptr error)
{
    try
    {
        // Rethrowing is how the content of an exception_ptr is reached; the catch clauses then
        // sort it by type.
        std::rethrow_exception(error);
    }
    catch (const std::exception& thrown)
    {
        std::fprintf(stderr, "error in event handler: %s\n", thrown.what());
    }
    catch (...)
    {
        std::fprintf(stderr, "error in event handler\n");
    }
}

std::atomic<RExceptionReporter> gReporter{&ReportToStandardError};
} // namespace

RExceptionReporter SetExceptionReporter(RExceptionReporter reporter)
{
    return gReporter.exchange(reporter ? reporter : &ReportToStandardError);
}

void ReportLoopException(std::exception_ptr error) noexcept
{
    try
    {
        gReporter.load()(error);
    }
    catch (...)
    {
        // A reporter that throws must not take the loop down with it.
        std::fprintf(stderr, "exception reporter failed\n");
    }
}
