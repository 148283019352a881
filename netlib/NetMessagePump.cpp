#include "netlib/NetMessagePump.h"

#include "platform/window/MessageQueue.h"

#include <poll.h>

void netPoll();

int NetMessagePump::pumpOne(DWORD waitMs)
{
    netPoll();
    MSG message;
    if (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
        fLast = message.message;
        return 1;
    }
    if (waitMs != 0)
    {
        // Blocks instead of spinning; the flags a wait tests are set by the
        // worker thread, so the wait is bounded rather than woken.
        pollfd item{GetQueueWakeDescriptor(), POLLIN, 0};
        ::poll(&item, 1, static_cast<int>(waitMs));
    }
    return 0;
}
