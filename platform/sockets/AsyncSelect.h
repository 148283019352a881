// The notification state of one socket selected for messages: which events
// are armed, and which readiness turns into which event. It copies the 1.1
// re-arming rules, so a socket that stays readable or writable posts once
// until the call that re-arms it.
#pragma once

#include <cstdint>
#include <vector>

struct RSelectEvent
{
    long event = 0;
    int error = 0;
    friend bool operator==(const RSelectEvent&, const RSelectEvent&) = default;
};

class RAsyncSelectState
{
public:
    // Selecting a socket that is already connected owes it one FD_WRITE.
    RAsyncSelectState(long mask, bool connected);

    long Mask() const { return fMask; }
    void Select(long mask, bool connected);

    // Whether the socket belongs in the wait at all, and for which poll bits.
    bool Polled() const;
    short PollEvents() const;

    // Turns the poll result into events. readable is the count of bytes
    // waiting; socketError the pending error as a sockets code.
    void Ready(short revents, int readable, int socketError, std::vector<RSelectEvent>& events);

    void ConnectStarted();
    void ListenStarted();
    void Received();       // recv and recvfrom re-arm FD_READ
    void SendWouldBlock(); // room coming back posts FD_WRITE
    void Accepted();       // accept re-arms FD_ACCEPT

private:
    bool Wants(long event) const { return (fMask & event) != 0; }

    long fMask;
    bool fReadArmed = true;
    bool fAcceptArmed = true;
    bool fWriteOwed = false;
    bool fWriteWanted = false;
    bool fConnecting = false;
    bool fListening = false;
    bool fFinSeen = false;
    bool fFinished = false; // FD_CLOSE went out, or the connect failed
    bool fActive = false;   // connecting, connected or listening
};
