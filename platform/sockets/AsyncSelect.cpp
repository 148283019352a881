#include "platform/sockets/AsyncSelect.h"

#include "platform/sockets/Winsock.h"

#include <poll.h>

RAsyncSelectState::RAsyncSelectState(long mask, bool connected) : fMask(mask)
{
    Select(mask, connected);
}

void RAsyncSelectState::Select(long mask, bool connected)
{
    fMask = mask;
    if (connected)
        fActive = true;
    if (connected && Wants(FD_WRITE))
        fWriteOwed = true;
}

bool RAsyncSelectState::Polled() const
{
    // A socket not yet connecting, connected or listening polls as hung up,
    // which would finish it before its connect has begun.
    if (fFinished || fMask == 0 || !fActive)
        return false;
    if (fConnecting)
        return true;
    if (fListening)
        return fAcceptArmed;
    // After the peer's FIN with data still unread, nothing is waited for
    // until a receive re-arms: the socket would stay readable for ever.
    return fReadArmed || !fFinSeen || fWriteOwed || fWriteWanted;
}

short RAsyncSelectState::PollEvents() const
{
    if (fConnecting)
        return POLLOUT;
    if (fListening)
        return POLLIN;
    short events = 0;
    if (fReadArmed)
        events |= POLLIN;
    if (!fFinSeen)
        events |= POLLRDHUP;
    if (fWriteOwed || fWriteWanted)
        events |= POLLOUT;
    return events;
}

void RAsyncSelectState::Ready(short revents, int readable, int socketError, std::vector<RSelectEvent>& events)
{
    if (fFinished)
        return;
    if (fConnecting)
    {
        if ((revents & (POLLOUT | POLLERR | POLLHUP)) == 0)
            return;
        fConnecting = false;
        if (Wants(FD_CONNECT))
            events.push_back({FD_CONNECT, socketError});
        if (socketError != 0)
        {
            fFinished = true;
            return;
        }
        if (Wants(FD_WRITE))
            fWriteOwed = true;
        revents |= POLLOUT;
    }
    if (fListening)
    {
        if ((revents & POLLIN) != 0 && fAcceptArmed && Wants(FD_ACCEPT))
        {
            fAcceptArmed = false;
            events.push_back({FD_ACCEPT, 0});
        }
        return;
    }
    if ((revents & POLLERR) != 0 && socketError != 0)
    {
        // A reset closes at once, whatever is still unread.
        fFinished = true;
        if (Wants(FD_CLOSE))
            events.push_back({FD_CLOSE, socketError});
        return;
    }
    if ((revents & (POLLRDHUP | POLLHUP)) != 0)
        fFinSeen = true;
    if ((revents & POLLOUT) != 0 && (fWriteOwed || fWriteWanted))
    {
        fWriteOwed = false;
        fWriteWanted = false;
        events.push_back({FD_WRITE, 0});
    }
    if (!fReadArmed)
        return;
    if (readable > 0)
    {
        if ((revents & POLLIN) != 0 && Wants(FD_READ))
        {
            fReadArmed = false;
            events.push_back({FD_READ, 0});
        }
    }
    else if (fFinSeen)
    {
        // The end of the stream is told by FD_CLOSE alone, never by FD_READ.
        fFinished = true;
        if (Wants(FD_CLOSE))
            events.push_back({FD_CLOSE, 0});
    }
}

void RAsyncSelectState::ConnectStarted()
{
    fConnecting = true;
    fActive = true;
    fWriteOwed = false;
}

void RAsyncSelectState::ListenStarted()
{
    fListening = true;
    fActive = true;
}
void RAsyncSelectState::Received()
{
    fReadArmed = true;
}
void RAsyncSelectState::SendWouldBlock()
{
    fWriteWanted = true;
}
void RAsyncSelectState::Accepted()
{
    fAcceptArmed = true;
}
