// Exceptions never cross into Qt. Every entry from the event loop (window
// procedures run for Qt events, posted messages drained by the loop, timers,
// sends served for other threads, thread start routines) catches whatever is
// thrown and hands it to the installed reporter; the loop then goes on.
#pragma once

#include <exception>

using RExceptionReporter = void (*)(std::exception_ptr error);

// Answers the previous reporter; a null reporter restores the default one,
// which writes the error to standard error.
RExceptionReporter SetExceptionReporter(RExceptionReporter reporter);
void ReportLoopException(std::exception_ptr error) noexcept;

// Runs an entry from the event loop; answers false when it threw.
template <class TEntry>
bool CallFromLoop(TEntry&& entry) noexcept
{
    try
    {
        entry();
        return true;
    }
    catch (...)
    {
        ReportLoopException(std::current_exception());
        return false;
    }
}
