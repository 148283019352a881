// Where a search reports how far it has got: the owner's sink gets
// UM_SEARCH_PROGRESS with the hits so far and the records visited so far.
// In the program the sink sends the message to a window; it runs inside the
// search, so it may pump messages and ask the searcher to stop.
#pragma once

#include "platform/WinTypes.h"

// WM_USER + 100.
inline constexpr UINT UM_SEARCH_PROGRESS = 0x0464;

class ISearchProgressSink
{
public:
    virtual ~ISearchProgressSink() = default;
    virtual void SendProgress(UINT message, WPARAM found, LPARAM visited) = 0;
};
