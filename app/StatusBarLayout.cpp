/*
 * Keeps one process-wide layout handler that can be swapped at run time and calls it on request.
 */
#include "app/StatusBarLayout.h"

#include <utility>

namespace
{
YStatusBarLayout& Handler()
{
    static YStatusBarLayout handler;
    return handler;
}
} // namespace

YStatusBarLayout SetStatusBarLayoutHandler(YStatusBarLayout handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void UpdateStatusBarLayout()
{
    if (Handler())
        Handler()();
}
