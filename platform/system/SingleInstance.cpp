/*
 * Lets one copy of a program hold a named token, and lets later copies ask it to come forward. The
 * constructor takes a non-blocking lock on a file and records whether it got it or another holder
 * has it. The holder may then listen on a Unix socket beside that file, and a later copy makes its
 * request by connecting to it. The lock decides who may replace or remove the socket.
 */
#include "platform/system/SingleInstance.h"

#include "platform/system/StoreRoot.h"

#include <QObject>
#include <QSocketNotifier>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Accepts each request on the holder's socket and tells the handler.
class RRaiseListener
{
public:
    // Takes over the listening socket and closes it at the end. The connection alone is the
    // request: no bytes are read from it.
    RRaiseListener(int socket, std::function<void()> handler)
        : fSocket(socket), fNotifier(socket, QSocketNotifier::Read), fHandler(std::move(handler))
    {
        QObject::connect(&fNotifier, &QSocketNotifier::activated,
                         [this]
                         {
                             const int request = ::accept4(fSocket, nullptr, nullptr, SOCK_CLOEXEC);
                             // The socket is non-blocking, so a request that has already gone
                             // gives an error here instead of stalling the Qt thread.
                             if (request < 0)
                                 return;
                             ::close(request);
                             fHandler();
                         });
    }
    ~RRaiseListener() { ::close(fSocket); }
    RRaiseListener(const RRaiseListener&) = delete;
    RRaiseListener& operator=(const RRaiseListener&) = delete;

private:
    int fSocket;
    QSocketNotifier fNotifier;
    std::function<void()> fHandler;
};

namespace
{
bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its null: on Linux sun_path has 108 bytes, so 107 is the
    // longest.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}
} // namespace

RSingleInstanceToken::RSingleInstanceToken(std::string_view name)
{
    std::string fileName;
    // "my app/2" becomes "my_app_2", so no name can lead out of the store root; names that differ
    // only in replaced characters share a token.
    for (const char c : name)
        fileName.push_back(
            std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ? c : '_');
    if (!EnsureStoreRoot())
        return;
    const std::string path = StoreRoot() + fileName + ".instance";
    fRaisePath = StoreRoot() + fileName + ".raise";
    // Close-on-exec keeps programs started later from inheriting the descriptor, and with it the
    // lock, beyond this process.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        // Read before close can change errno. Other lock errors leave both flags unset, so the
        // token is neither held nor held by another.
        fHeldByAnother = errno == EWOULDBLOCK;
        ::close(descriptor);
        return;
    }
    fDescriptor = descriptor;
}

RSingleInstanceToken::~RSingleInstanceToken()
{
    // The socket goes while the lock is still held; after the lock is released, the path could
    // already belong to the next holder.
    if (fListener)
    {
        fListener.reset();
        ::unlink(fRaisePath.c_str());
    }
    // Closing releases the lock. The file stays: if it were removed, one copy could lock the old
    // file and another a new one.
    if (fDescriptor >= 0)
        ::close(fDescriptor);
}

bool RSingleInstanceToken::OnRaiseRequest(std::function<void()> handler)
{
    sockaddr_un address;
    if (!IsHeld() || fListener || !SocketAddress(fRaisePath, address))
        return false;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return false;
    // A socket left by a holder that ended is stale: the lock says so.
    ::unlink(fRaisePath.c_str());
    // bind creates the socket file under this mask, leaving it to its owner alone. The mask
    // belongs to the whole process, so it is put back at once.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(listener, 4) != 0)
    {
        ::close(listener);
        return false;
    }
    fListener = std::make_unique<RRaiseListener>(listener, std::move(handler));
    return true;
}

bool RSingleInstanceToken::RequestRaise() const
{
    sockaddr_un address;
    if (!fHeldByAnother || !SocketAddress(fRaisePath, address))
        return false;
    const int request = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (request < 0)
        return false;
    // Success means that the connection was queued for the holder, not that its handler has run.
    const bool sent = ::connect(request, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(request);
    return sent;
}
