/*
 * Keeps a last-error value for each thread, 0 until set.
 */
#include "platform/system/SystemErrors.h"

namespace
{
thread_local DWORD tLastError = 0;
}

DWORD GetLastError()
{
    return tLastError;
}

void SetLastError(DWORD error)
{
    tLastError = error;
}

UINT SetErrorMode(UINT)
{
    return 0;
}
