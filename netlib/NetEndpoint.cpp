/*
 * Moves bytes between callers and a socket that tells its readiness through the notification
 * methods. A send becomes a NetSendBuffer, current or queued, which sendOneLocked pushes out from
 * the caller's thread or from onWrite; a receive is one buffer that receiveNextLocked fills from
 * beginReceive, onRead or onClose. Methods ending in Locked expect fLock to be held, and the
 * events they find go into an Outbox that their caller declares before taking the lock. Blocking
 * calls loop over fPump and test the flags and marks which the notifications set.
 */
#include "netlib/NetEndpoint.h"

#include "netlib/NetProvider.h"
#include "netlib/NetSession.h"

#include <algorithm>

// Events found under the endpoint's lock go out once it is let go: declared
// before the lock guard, the outbox is destroyed after it. Events 0 to 4 are
// judged when found, so one raised while a blocking call holds the callback
// stays dropped even when the call has ended by the time it goes out.
class NetEndpoint::Outbox
{
public:
    explicit Outbox(NetCallback* callback) : fCallback(callback) {}
    // Delivers in the order the events were added, so a receive's completion goes out before the
    // announcement of the data left. The count drops after the loop: lowered earlier, it would let
    // onRead announce the same data ahead of that completion.
    ~Outbox()
    {
        for (const Item& item : fItems)
        {
            if (item.deferred)
                fCallback->deliverDeferred(item.event, item.p1, item.p2);
            else
                fCallback->deliver(item.event, item.p1, item.p2);
        }
        if (fAnnouncing != nullptr)
            --*fAnnouncing;
    }
    // The data left after a receive is announced by this outbox: the count
    // stays raised until it has gone out.
    void announceData(std::atomic<int>& announcing, std::uint32_t readable)
    {
        // One announcement per outbox: the destructor lowers a single counter once, so a second
        // raise would not be undone.
        if (fCallback == nullptr || fAnnouncing != nullptr)
            return;
        ++announcing;
        fAnnouncing = &announcing;
        add(NETEVT_DATA_AVAILABLE, readable);
    }
    void add(std::uint16_t event, std::uint32_t p1 = 0, std::uint32_t p2 = 0, bool deferred = false)
    {
        // Without a callback nothing is collected, which is why the destructor can use fCallback
        // unchecked.
        if (fCallback == nullptr || (event <= NETEVT_CONNECTED && !fCallback->enabled()))
            return;
        fItems.push_back({event, p1, p2, deferred});
    }

private:
    struct Item
    {
        std::uint16_t event;
        std::uint32_t p1, p2;
        bool deferred;
    };
    NetCallback* fCallback;
    std::vector<Item> fItems;
    std::atomic<int>* fAnnouncing = nullptr;
};

NetEndpoint::NetEndpoint(std::shared_ptr<NetProvider> provider, std::shared_ptr<NetCallback> callback)
    : fProvider(std::move(provider)), fCallback(std::move(callback))
{
}

NetEndpoint::~NetEndpoint() = default;

// The base refuses bind, listen and accept with a reported error and 0xFFFFFFFF; a kind that can
// do them overrides them.
std::uint32_t NetEndpoint::bind(NetAddress&)
{
    reportError(NETERR_NOT_SUPPORTED, 0, 0);
    return 0xFFFFFFFFu;
}

std::uint32_t NetEndpoint::listen(int)
{
    reportError(NETERR_NOT_SUPPORTED, 0, 0);
    return 0xFFFFFFFFu;
}

std::uint32_t NetEndpoint::accept(NetEndpoint&)
{
    reportError(NETERR_NOT_SUPPORTED, 0, 0);
    return 0xFFFFFFFFu;
}

NetStatus NetEndpoint::report(std::uint32_t result)
{
    // Without a provider to map it, a raw result passes as the status unchanged. A status of 0 is
    // success and is not reported.
    const NetStatus status = fProvider ? fProvider->mapError(result) : static_cast<NetStatus>(result);
    return status == 0 ? 0 : reportError(status, 0, 0);
}

// Makes the buffer current and puts the cursor at its start: for 1000 bytes, 1000 remain and 0 are
// done. An earlier abort is cleared, since a set flag would stop the send loop before its first
// piece.
void NetEndpoint::beginBufferLocked(NetSendBuffer* buffer)
{
    fAborted = false;
    fSendData = buffer->data;
    fSendRemaining = buffer->length;
    fSendDone = 0;
    fSendPending = true;
    if (buffer->blocking)
    {
        // Records that this send turned the callback off, so finishBufferLocked turns it on again
        // once, and does not do so for sends that left it alone.
        fHeldBySend = true;
        if (fCallback)
            fCallback->enable(false);
    }
    // Copied as it stands, not restarted: it was set by queueSend or blockingSend, before a
    // possible stay in the queue.
    fSendTimeout = buffer->timeout;
    fCurrent = buffer;
}

// Ends the current buffer whatever the outcome. A blocking buffer belongs to its sender's stack
// frame and gets its byte count and done mark here; a queued one is freed by its removal from
// fOwned. Marks such as timedOut must therefore be set before this call.
void NetEndpoint::finishBufferLocked()
{
    NetSendBuffer* buffer = fCurrent;
    fSendPending = false;
    fSendData = nullptr;
    fSendRemaining = 0;
    fCurrent = nullptr;
    if (fHeldBySend)
    {
        fHeldBySend = false;
        if (fCallback)
            fCallback->enable(true);
    }
    if (buffer == nullptr)
        return;
    if (buffer->blocking)
    {
        buffer->length = fSendDone;
        buffer->done = true; // its sender frees it
    }
    else
        std::erase_if(fOwned, [buffer](const auto& owned) { return owned.get() == buffer; });
}

// Takes a blocking sender's buffer out before its stack frame ends; a pointer left in fCurrent or
// fQueue would dangle. A buffer that is already finished is found in neither, and nothing changes.
void NetEndpoint::takeOutLocked(NetSendBuffer* buffer)
{
    if (fCurrent == buffer)
    {
        const std::size_t sent = fSendDone;
        finishBufferLocked();
        buffer->length = sent;
    }
    else
        std::erase(fQueue, buffer);
}

// The buffer becomes current before the tests, so a refusal does not remove it: a non-blocking one
// answered with NETERR_NOT_WRITABLE stays current until onWrite sends it. A blocking one passes
// that test, as its sender waits for room in its own loop.
std::uint32_t NetEndpoint::startSendLocked(NetSendBuffer* buffer, Outbox& out)
{
    beginBufferLocked(buffer);
    if (!fWritable && !buffer->blocking)
        return NETERR_NOT_WRITABLE; // goes out at the next write notification
    if (!hasSocket())
        return NETERR_NO_SOCKET;
    if (!fConnected)
        return NETERR_SOCKET_NOT_CONNECTED;
    return sendNextLocked(out);
}

std::uint32_t NetEndpoint::sendNextLocked(Outbox& out)
{
    // Buffer after buffer while there is room: a finished buffer must not
    // leave the next one waiting for a write notification that never comes.
    for (;;)
    {
        const std::uint32_t result = sendOneLocked(out);
        // With one current and one queued buffer and room for both, the first pass finishes the
        // current one and the second takes the other from the queue; then the queue is empty and
        // the loop ends.
        if (result != 0 || fSendPending || fQueue.empty() || !fWritable || fAborted)
            return result;
    }
}

std::uint32_t NetEndpoint::sendOneLocked(Outbox& out)
{
    if (!fSendPending)
    {
        if (fQueue.empty())
            return 0;
        NetSendBuffer* next = fQueue.front();
        fQueue.pop_front();
        beginBufferLocked(next);
    }
    // Judged before the writable test, so a buffer stuck on a full socket can still time out. The
    // result is 0, not an error: the outcome is told by the event and by the timedOut mark.
    if (fSendTimeout.expired())
    {
        out.add(NETEVT_TIMEOUT, 1, static_cast<std::uint32_t>(fSendDone));
        if (fCurrent != nullptr)
            fCurrent->timedOut = true;
        finishBufferLocked();
        return 0;
    }
    if (!fWritable)
        return 0;
    if (!fConnected)
        return 2;
    std::uint32_t error = 0;
    while (fSendRemaining > 0 && fWritable && !fAborted)
    {
        // A chunk of 0 offers the whole remainder. With a chunk of 1000 and 2500 bytes left, the
        // pieces are 1000, 1000 and 500 if the socket takes each in full; if it takes less, the
        // cursor moves by that much and the rest is offered again.
        const std::size_t piece = fChunk == 0 ? fSendRemaining : std::min(fSendRemaining, fChunk);
        const int sent = rawSend(fSendData, piece);
        if (sent < 0)
        {
            const std::uint32_t cause = lastError();
            // This cause is handled as no room for now, not as a failure: the buffer stays current
            // with its cursor, and onWrite resumes from there.
            if (cause == 10035)
            {
                fWritable = false;
                break;
            }
            // The rest of the buffer is dropped; the send failed, it did not complete.
            error = cause;
            report(cause);
            // A failure met on the worker thread reaches the blocking sender through this mark,
            // since the error itself is returned to onWrite.
            if (fCurrent != nullptr && fCurrent->blocking)
                fCurrent->aborted = true;
            finishBufferLocked();
            return error;
        }
        fSendData += sent;
        fSendRemaining -= static_cast<std::size_t>(sent);
        fSendDone += static_cast<std::size_t>(sent);
    }
    // A buffer of length 0 skips the loop and completes here with 0 bytes. The event is added
    // before the finish, so it is judged while a blocking send still holds the callback off.
    if (fSendRemaining == 0 && fSendPending)
    {
        out.add(NETEVT_SEND_COMPLETE, static_cast<std::uint32_t>(fSendDone));
        finishBufferLocked();
    }
    return error;
}

std::uint32_t NetEndpoint::sendNext()
{
    Outbox out(fCallback.get());
    std::lock_guard guard(fLock);
    return sendNextLocked(out);
}

// Keeps the pointer, not the bytes: the caller's data must stay valid until the send has ended.
// fOwned owns the buffer object, while fCurrent and fQueue hold plain pointers to it.
std::uint32_t NetEndpoint::queueSend(const char* data, std::size_t length, DWORD timeoutMs)
{
    if (!fConnected)
        return kNetResultNoConnection;
    Outbox out(fCallback.get());
    std::lock_guard guard(fLock);
    auto buffer = std::make_unique<NetSendBuffer>();
    buffer->data = data;
    buffer->length = length;
    buffer->timeout.restart(timeoutMs);
    NetSendBuffer* raw = buffer.get();
    fOwned.push_back(std::move(buffer));
    if (fCurrent == nullptr && fQueue.empty())
        return startSendLocked(raw, out);
    fQueue.push_back(raw);
    return 0;
}

std::uint32_t NetEndpoint::blockingSend(const char* data, std::size_t* length, DWORD timeoutMs)
{
    if (!fConnected)
        return kNetResultNoConnection;
    NetSendBuffer buffer;
    buffer.data = data;
    buffer.length = length != nullptr ? *length : 0;
    buffer.blocking = true;
    buffer.timeout.restart(timeoutMs);
    std::uint32_t result = 0;
    {
        // The inner scope lets the lock go and delivers the events before the wait loop begins.
        Outbox out(fCallback.get());
        std::lock_guard guard(fLock);
        if (fCurrent == nullptr && fQueue.empty())
            result = startSendLocked(&buffer, out);
        else
            fQueue.push_back(&buffer);
    }
    for (;;)
    {
        {
            std::lock_guard guard(fLock);
            if (buffer.done)
                break;
        }
        if (result != 0)
            break;
        // Sends from this thread too, without waiting for a write notification. The done mark is
        // tested again right after, so a send finished here does not go on to wait in the pump.
        result = sendNext();
        {
            std::lock_guard guard(fLock);
            if (buffer.done)
                break;
        }
        fPump.pumpOne();
        // Tested here as well because sendOneLocked judges the current buffer alone, and this one
        // may still be queued behind others.
        if (buffer.timeout.expired())
            result = kNetResultTimedOut;
        else if (!fConnected)
            result = kNetResultNoConnection;
        else if (fError != 0)
            result = fError;
    }
    {
        std::lock_guard guard(fLock);
        if (!buffer.done || result != 0)
            takeOutLocked(&buffer);
        // A time-out found by sendOneLocked and an abort both leave the result at 0, so they are
        // read from the buffer's marks.
        if (buffer.timedOut && result == 0)
            result = kNetResultTimedOut;
        else if (buffer.aborted && result == 0)
            result = kNetResultAborted;
    }
    if (length != nullptr)
        *length = buffer.length;
    return result;
}

// Makes one read per call and leaves the receive pending when too little came, so that onRead or
// onClose continues it at fReceiveDone.
void NetEndpoint::receiveNextLocked(Outbox& out)
{
    if (!fReceivePending || fAborted)
        return;
    const std::size_t asked = fReceiveRemaining;
    int got = hasSocket() ? rawReceive(fReceiveBuffer + fReceiveDone, asked) : 0;
    if (got < 0)
    {
        const std::uint32_t cause = lastError();
        if (cause == 10035)
            fReadable = false;
        else
        {
            report(cause);
            // With nothing left to ask for, the receive counts as complete below, so a failure
            // ends it with the bytes it already had.
            fReceiveRemaining = 0;
        }
        got = 0;
    }
    fReceiveDone += static_cast<std::size_t>(got);
    fReceiveRemaining -= std::min(fReceiveRemaining, static_cast<std::size_t>(got));
    const std::uint32_t left = hasSocket() ? bytesReadable() : 0;
    if (left == 0)
        fReadable = false;
    // With room for 100 bytes and a threshold of 10, a read of 4 leaves the receive pending and a
    // further read of 8 completes it with 12. After a disconnect a short read completes it too, as
    // no more is expected.
    const bool complete = fReceiveRemaining == 0 || fReceiveDone >= fReceiveThreshold ||
                          (!fConnected && static_cast<std::size_t>(got) < asked);
    if (!complete)
        return;
    out.add(NETEVT_RECEIVE_COMPLETE, static_cast<std::uint32_t>(fReceiveDone));
    fReceivePending = false;
    fReceiveBuffer = nullptr;
    // A close that onClose put off for this receive is announced here, behind the completion. If
    // data is left, that is announced instead, and the close follows the receive that empties the
    // socket.
    if (left > 0)
        out.announceData(fAnnouncing, left);
    else if (!fConnected && hasSocket())
        out.add(NETEVT_CLOSED, 0, 0, true);
}

std::uint32_t NetEndpoint::beginReceive(char* buffer, std::size_t length, std::size_t minimum)
{
    if (!hasSocket())
        return NETERR_NO_SOCKET;
    // Read once, so both tests judge the same value although the worker may change the flag
    // between them.
    const bool readable = fReadable;
    if (fConnected && !readable)
        return NETERR_NO_DATA;
    if (!fConnected && !readable)
        return NETERR_SOCKET_NOT_CONNECTED;
    Outbox out(fCallback.get());
    std::lock_guard guard(fLock);
    fReceiveBuffer = buffer;
    fReceiveRemaining = length;
    // A minimum of 50 with a buffer of 20 becomes 20. A minimum of 0 completes the receive on its
    // first pass, even with no bytes.
    fReceiveThreshold = std::min(minimum, length);
    fReceiveDone = 0;
    fReceivePending = true;
    fAborted = false;
    receiveNextLocked(out);
    return 0;
}

std::uint32_t NetEndpoint::waitForData(std::size_t minimum, DWORD timeoutMs)
{
    if (!fConnected && fReadable)
        return 0; // data left after the peer closed
    fAborted = false;
    // The loop below is left by break alone, so the matching enable is reached on each way out.
    if (fCallback)
        fCallback->enable(false);
    NetTimeout timeout(timeoutMs);
    timeout.start();
    fPump.pumpOne(0);
    bool expired = false;
    std::uint32_t result = 0;
    for (;;)
    {
        if (fError != 0)
        {
            result = fError;
            break;
        }
        if ((fReadable && bytesReadable() >= minimum) || !fConnected || fAborted)
            break;
        if (timeout.expired())
        {
            expired = true;
            break;
        }
        fPump.pumpOne();
    }
    if (fCallback)
        fCallback->enable(true);
    if (expired)
    {
        // Delivered after the callback is on again, and directly: no lock is held here, so no
        // outbox is needed.
        if (fCallback)
            fCallback->deliver(NETEVT_TIMEOUT, 0, 0);
        return kNetResultTimedOut;
    }
    if (fAborted && !fReadable)
        return kNetResultAborted;
    if (!fConnected && !fReadable)
        return kNetResultNoConnection;
    return result;
}

std::uint32_t NetEndpoint::readBlocking(char* buffer, std::size_t* length)
{
    fAborted = false;
    if (fCallback)
        fCallback->enable(false);
    // Asking for no more than is readable keeps the read from waiting: a buffer of 4096 with 100
    // bytes there asks for 100.
    const std::size_t room = length != nullptr ? std::min<std::size_t>(*length, bytesReadable()) : 0;
    {
        std::lock_guard guard(fLock);
        fBlockingRead = true;
    }
    const std::uint32_t result = beginReceive(buffer, room, room);
    std::size_t received = 0;
    {
        std::lock_guard guard(fLock);
        // A refused receive leaves fReceiveDone from an earlier one, so the count is used with
        // result 0 alone.
        received = result == 0 ? fReceiveDone : 0;
        if (bytesReadable() == 0)
            fReadable = false;
        fBlockingRead = false;
        // Ends the receive even if it came short; otherwise a later onRead would write into a
        // buffer the caller has taken back.
        fReceivePending = false;
        fReceiveBuffer = nullptr;
        fReceiveRemaining = 0;
    }
    if (length != nullptr)
        *length = received;
    if (fCallback)
        fCallback->enable(true);
    return result;
}

std::uint32_t NetEndpoint::waitConnected(DWORD timeoutMs)
{
    NetTimeout timeout(timeoutMs);
    timeout.start();
    while (!fConnected)
    {
        fPump.pumpOne();
        if (fConnected)
            break;
        if (fError != 0)
            return fError;
        // The error is read again because onSocketError stores it before it aborts, and both may
        // happen after the test above.
        if (fAborted)
            return fError != 0 ? fError.load() : NETERR_FAILED;
        if (timeout.expired())
            return NETERR_TIMEOUT;
    }
    return 0;
}

// A blocking send is finished at once, which gives its sender the done mark. A non-blocking
// current buffer is marked but stays current.
void NetEndpoint::abort()
{
    std::lock_guard guard(fLock);
    fAborted = true;
    if (fCurrent != nullptr)
    {
        fCurrent->aborted = true;
        if (fCurrent->blocking)
            finishBufferLocked();
    }
}

void NetEndpoint::onWrite()
{
    fWritable = true;
    Outbox out(fCallback.get());
    std::lock_guard guard(fLock);
    sendNextLocked(out);
    // Readiness is announced when no buffer is left unfinished; otherwise the room just gained has
    // already been used.
    if (!fSendPending)
        out.add(NETEVT_READY_TO_SEND);
}

void NetEndpoint::onRead()
{
    Outbox out(fCallback.get());
    std::lock_guard guard(fLock);
    // Under the lock: a receive on the caller's thread clears the flag once
    // it finds nothing left, and data that came after it looked must not be
    // cleared with it; this notification is the only one that data gets.
    fReadable = true;
    receiveNextLocked(out);
    // A receive that just ended on another thread announces the rest itself;
    // a second announcement could overtake its completion.
    if (!fReceivePending && fAnnouncing == 0)
        if (const std::uint32_t readable = bytesReadable(); readable > 0)
            out.add(NETEVT_DATA_AVAILABLE, readable);
}

void NetEndpoint::onConnect()
{
    // Set before the event goes out, so a handler that asks finds the endpoint connected.
    fConnected = true;
    Outbox out(fCallback.get());
    out.add(NETEVT_CONNECTED);
}

bool NetEndpoint::onClose(int error)
{
    if (error != 0)
    {
        std::lock_guard guard(fLock);
        fAborted = true;
    }
    fConnected = false;
    Outbox out(fCallback.get());
    std::lock_guard guard(fLock);
    if (fReceivePending)
    {
        // The data first: the close is handled once the receive is done.
        const bool wasAborted = fAborted;
        // receiveNextLocked returns at once when aborted, so the flag is lowered for this last
        // read and then put back. fConnected is already false, which lets a short read complete
        // the receive.
        fAborted = false;
        receiveNextLocked(out);
        fAborted = wasAborted;
        return true;
    }
    // With data still unread no close is announced here; the receive that empties the socket does
    // it.
    if (bytesReadable() == 0)
        out.add(NETEVT_CLOSED, static_cast<std::uint32_t>(error), 0, true);
    return false;
}

void NetEndpoint::onSocketError(int error)
{
    const NetStatus status =
        fProvider ? fProvider->mapError(static_cast<std::uint32_t>(error)) : static_cast<NetStatus>(error);
    // Stored before the abort, so a waiting call finds the cause and returns it rather than a
    // plain abort.
    fError = status;
    // Reported before the abort wakes a caller waiting on the endpoint, so
    // the failure is known by the time that call returns.
    if (status != 0)
        reportError(status, 0, 0);
    abort();
}
