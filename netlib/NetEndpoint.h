// A transport endpoint: the send queue with its cursor, the receive in
// progress, the readiness flags the worker sets from socket notifications,
// and the waits of blocking calls. The kinds give the raw socket work. The
// cursors and the queue have their own lock, since the worker's write
// notification and a caller's blocking send both run "send next"; events
// reach the callback object only after that lock is let go.
#pragma once

#include "netlib/NetMessagePump.h"
#include "netlib/NetObject.h"
#include "netlib/NetTimeout.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class NetAddress;
class NetCallback;
class NetProvider;

struct NetSendBuffer
{
    const char* data = nullptr;
    std::size_t length = 0; // after a blocking send, the bytes sent
    NetTimeout timeout;
    bool blocking = false;
    bool done = false;
    bool aborted = false;
    bool timedOut = false;
};

class NetEndpoint : public NetObject
{
public:
    NetEndpoint(std::shared_ptr<NetProvider> provider, std::shared_ptr<NetCallback> callback);
    ~NetEndpoint() override;
    NetEndpoint(const NetEndpoint&) = delete;
    NetEndpoint& operator=(const NetEndpoint&) = delete;

    // The kind's socket work; results are raw (0, 4097-4099, sockets codes, library codes).
    virtual std::uint32_t createSocket() = 0;
    virtual std::uint32_t connect(const NetAddress& address) = 0;
    virtual std::uint32_t close(std::uint16_t graceful, std::uint32_t p2) = 0;
    virtual std::uint32_t bind(NetAddress& address);
    virtual std::uint32_t listen(int backlog);
    virtual std::uint32_t accept(NetEndpoint& listening);
    virtual std::uint32_t bytesReadable() = 0;
    virtual bool hasSocket() const = 0;
    // Bytes moved, or -1 with the cause in lastError.
    virtual int rawSend(const char* data, std::size_t length) = 0;
    virtual int rawReceive(char* buffer, std::size_t length) = 0;
    virtual std::uint32_t lastError() = 0;
    virtual const NetAddress* address() const = 0;
    // The other end of a connection; address() where it is the same.
    virtual const NetAddress* peerAddress() const { return address(); }
    // The send's extra data (a datagram's destination); non-zero when it is refused.
    virtual std::uint32_t setSendExtra(std::uintptr_t extra)
    {
        fSendExtra = extra;
        return 0;
    }
    virtual void setReceiveExtra(std::uintptr_t extra) { fReceiveExtra = extra; }

    // Queued send: the only buffer starts at once, the others wait their turn.
    std::uint32_t queueSend(const char* data, std::size_t length, DWORD timeoutMs);
    // Sends the whole buffer before it returns; length gets the bytes sent.
    std::uint32_t blockingSend(const char* data, std::size_t* length, DWORD timeoutMs);
    std::uint32_t beginReceive(char* buffer, std::size_t length, std::size_t minimum);
    std::uint32_t waitForData(std::size_t minimum, DWORD timeoutMs);
    std::uint32_t readBlocking(char* buffer, std::size_t* length);
    // Blocks until connected, failed, aborted or timed out.
    std::uint32_t waitConnected(DWORD timeoutMs);
    void abort();
    std::uint32_t sendNext();

    // Socket notifications, on the worker thread.
    void onWrite();
    void onRead();
    void onConnect();
    // true when a receive was pending: the close is to be handled again after it.
    bool onClose(int error);
    // An error that came with a notification: aborts and keeps the mapped status.
    void onSocketError(int error);

    bool connected() const { return fConnected; }
    // Data is there to receive; until it is, a receive is refused (12011).
    bool readable() const { return fReadable; }
    bool aborted() const { return fAborted; }
    // The status of this endpoint's last failure found by a notification.
    NetStatus error() const { return fError; }
    const std::shared_ptr<NetProvider>& provider() const { return fProvider; }
    const std::shared_ptr<NetCallback>& callback() const { return fCallback; }

protected:
    class Outbox;

    NetStatus report(std::uint32_t result);
    std::uint32_t sendNextLocked(Outbox& out);
    std::uint32_t sendOneLocked(Outbox& out);
    void receiveNextLocked(Outbox& out);
    void beginBufferLocked(NetSendBuffer* buffer);
    void finishBufferLocked();
    void takeOutLocked(NetSendBuffer* buffer);
    std::uint32_t startSendLocked(NetSendBuffer* buffer, Outbox& out);

    std::shared_ptr<NetProvider> fProvider;
    std::shared_ptr<NetCallback> fCallback;
    std::size_t fChunk = 0; // 0: no limit
    std::atomic<bool> fWritable{false};
    std::atomic<bool> fReadable{false};
    std::atomic<bool> fConnected{false};
    std::atomic<bool> fAborted{false};
    std::atomic<NetStatus> fError{0};
    // Outboxes that announce data left after a receive and have not delivered yet.
    std::atomic<int> fAnnouncing{0};
    std::uintptr_t fSendExtra = 0;
    std::uintptr_t fReceiveExtra = 0;

private:
    std::recursive_mutex fLock;
    // Guarded by fLock.
    NetSendBuffer* fCurrent = nullptr;
    std::deque<NetSendBuffer*> fQueue;
    std::vector<std::unique_ptr<NetSendBuffer>> fOwned; // the queued (non-blocking) buffers
    const char* fSendData = nullptr;
    std::size_t fSendRemaining = 0;
    std::size_t fSendDone = 0;
    NetTimeout fSendTimeout;
    bool fSendPending = false;
    bool fReceivePending = false;
    bool fBlockingRead = false;
    bool fHeldBySend = false;
    char* fReceiveBuffer = nullptr;
    std::size_t fReceiveRemaining = 0;
    std::size_t fReceiveDone = 0;
    std::size_t fReceiveThreshold = 0;
    NetMessagePump fPump;
};
