/*
 * Turns host failure numbers into the codes that socket callers compare against, with one switch
 * for errno values and another for getaddrinfo results. Neither keeps state or reads errno itself,
 * so the caller must save the value before another call overwrites it. Zero passes through both as
 * success.
 */
#include "platform/sockets/SocketErrors.h"

#include "platform/sockets/Winsock.h"

#include <cerrno>
#include <netdb.h>

int SocketErrorFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return 0;
    // A non-blocking connect answers would-block in the 1.1 library, and the
    // callers let only that code through as "carry on".
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Guarded because two case labels of equal value do not compile, and on Linux both names have
    // the same number.
    case EWOULDBLOCK:
#endif
    case EINPROGRESS:
        return WSAEWOULDBLOCK;
    case ECONNRESET:
    // Sending on a broken connection gives EPIPE, which has no WSA code of its own and so counts
    // as a reset.
    case EPIPE:
        return WSAECONNRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case ENOTCONN:
        return WSAENOTCONN;
    case EINTR:
        return WSAEINTR;
    case EBADF:
        return WSAEBADF;
    case EACCES:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EALREADY:
        return WSAEALREADY;
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    // EINVAL has no case and arrives here along with unlisted values, so WSAEINVAL alone does not
    // prove a bad argument.
    default:
        return WSAEINVAL;
    }
}

int SocketErrorFromLookup(int gaiError)
{
    switch (gaiError)
    {
    case 0:
        return 0;
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
    case EAI_FAMILY:
        return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
        return WSATRY_AGAIN;
    // EAI_SYSTEM also ends here; the errno that goes with it is not consulted.
    default:
        return WSANO_RECOVERY;
    }
}
