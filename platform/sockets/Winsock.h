// Windows Sockets 1.1 shapes for the sockets stand-in: handles, socket
// addresses, host entries, error codes, notification bits and the table of
// the 28 functions that callers reach the sockets library through.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

// A socket is a table id, never a descriptor: ids are not reused, so a
// notification for a socket closed meanwhile names no socket at all.
using SOCKET = std::uint32_t;
// SOCKET is unsigned, so a failed call shows only by comparison with this value; a test for less
// than zero is never true.
inline constexpr SOCKET INVALID_SOCKET = 0xFFFFFFFFu;
inline constexpr int SOCKET_ERROR = -1;

// The numbers are the Windows library's, not the host's, and need translating before a POSIX call.
// On Linux, for example, AF_IPX is 4 rather than 6, and SO_REUSEADDR is 2 rather than 4.
inline constexpr int AF_UNSPEC_WS = 0;
inline constexpr int AF_INET_WS = 2;
inline constexpr int AF_IPX_WS = 6;
inline constexpr int SOCK_STREAM_WS = 1;
inline constexpr int SOCK_DGRAM_WS = 2;
inline constexpr int NSPROTO_IPX = 1000;
inline constexpr int NSPROTO_SPX = 1256;

inline constexpr int SOL_SOCKET_WS = 0xFFFF;
inline constexpr int SO_BROADCAST_WS = 0x0020;
inline constexpr int SO_LINGER_WS = 0x0080;
inline constexpr int SO_REUSEADDR_WS = 0x0004;

// These three happen to equal SHUT_RD, SHUT_WR and SHUT_RDWR on Linux.
inline constexpr int SD_RECEIVE = 0;
inline constexpr int SD_SEND = 1;
inline constexpr int SD_BOTH = 2;

inline constexpr long FIONREAD_WS = 0x4004667F;
// The top bit is set, so the value is positive where long has 64 bits and negative where it has
// 32. Compare commands with this constant, not with a sign-extended copy of the number.
inline constexpr long FIONBIO_WS = static_cast<long>(0x8004667Eu);

inline constexpr std::uint32_t INADDR_ANY_WS = 0x00000000u;
inline constexpr std::uint32_t INADDR_NONE_WS = 0xFFFFFFFFu;

// Single bits that combine into the mask for WSAAsyncSelect: FD_READ | FD_CLOSE is 0x21. A
// notification carries just one of them.
inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_OOB = 0x04;
inline constexpr long FD_ACCEPT = 0x08;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;

constexpr WORD WSAGETSELECTEVENT(LPARAM value)
{
    return LOWORD(static_cast<std::uintptr_t>(value));
}
// Zero means that the event succeeded; otherwise this is a WSA code, which fits because the codes
// stay below 65536.
constexpr WORD WSAGETSELECTERROR(LPARAM value)
{
    return HIWORD(static_cast<std::uintptr_t>(value));
}
// Packs the event low and the error high, the inverse of the two readers above. FD_CONNECT (0x10)
// with WSAECONNREFUSED (10061, 0x274D) gives 0x274D0010. The error is widened before the shift
// because a WORD would promote to a signed int, which a high bit could overflow.
constexpr LPARAM WSAMAKESELECTREPLY(WORD event, WORD error)
{
    return static_cast<LPARAM>(static_cast<std::uint32_t>(event) | (static_cast<std::uint32_t>(error) << 16));
}
// For the answer to WSAAsyncGetHostByName, whose low word holds a buffer length and not an event.
constexpr WORD WSAGETASYNCERROR(LPARAM value)
{
    return HIWORD(static_cast<std::uintptr_t>(value));
}

// The socket codes are 10000 plus the classic BSD number, which differs from the Linux one: a
// refused connection is 61 there and 111 on Linux. Adding 10000 to errno therefore gives wrong
// codes; use SocketErrorFromErrno.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSANOTINITIALISED = 10093;
// Look-up failures have their own range; SocketErrorFromLookup produces the first three of these
// four.
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;

// A buffer of this size is large enough for any WSAAsyncGetHostByName answer.
inline constexpr int MAXGETHOSTSTRUCT = 1024;

// The generic form in which typed addresses are passed. The family occupies the first two bytes of
// each kind and decides how the rest is read.
struct SOCKADDR
{
    std::uint16_t sa_family = 0;
    char sa_data[14] = {};
};

struct IN_ADDR
{
    std::uint32_t s_addr = 0; // network order
};

struct SOCKADDR_IN
{
    std::int16_t sin_family = 0;
    // Port 80 is stored as the bytes 00 50, which a little-endian host reads as 0x5000.
    std::uint16_t sin_port = 0; // network order
    IN_ADDR sin_addr;
    char sin_zero[8] = {};
};
static_assert(sizeof(SOCKADDR_IN) == 16);

struct SOCKADDR_IPX
{
    std::int16_t sa_family = 0;
    BYTE sa_netnum[4] = {};
    BYTE sa_nodenum[6] = {};
    std::uint16_t sa_socket = 0; // network order
};
// 2 + 4 + 6 + 2 bytes without padding, two fewer than SOCKADDR, so address lengths must come from
// the actual type.
static_assert(sizeof(SOCKADDR_IPX) == 14);

// Both pointer arrays end with a null entry. The addresses are h_length raw bytes in network
// order, not text.
struct HOSTENT
{
    char* h_name = nullptr;
    char** h_aliases = nullptr;
    std::int16_t h_addrtype = 0;
    std::int16_t h_length = 0;
    char** h_addr_list = nullptr;
};

// Two 16-bit fields, where the POSIX struct linger has two ints, so it must be converted field by
// field. On with a time of zero means that closing drops the connection at once.
struct LINGER_WS
{
    std::uint16_t l_onoff = 0;
    std::uint16_t l_linger = 0;
};

struct WSADATA
{
    WORD wVersion = 0;
    WORD wHighVersion = 0;
    // Room for 256 characters and the terminator; the status text below has 128 and one.
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
    std::uint16_t iMaxSockets = 0;
    std::uint16_t iMaxUdpDg = 0;
    char* lpVendorInfo = nullptr;
};

// The sockets library as callers see it: 28 entries, looked up by name in
// this order. A table may also carry the initialisation entry of a layer
// that is loaded in the library's place and told which library to use.
struct RSocketsTable
{
    // The 28 entries have no default: a local table declared without an initialiser holds
    // indeterminate pointers, while braces null the ones left out. Positional initialisers depend
    // on this order.
    SOCKET (*accept)(SOCKET socket, SOCKADDR* address, int* length);
    int (*ioctlsocket)(SOCKET socket, long command, std::uint32_t* argument);
    std::uint32_t (*inet_addr)(const char* text);
    int (*setsockopt)(SOCKET socket, int level, int option, const char* value, int length);
    int (*listen)(SOCKET socket, int backlog);
    int (*WSAStartup)(WORD version, WSADATA* data);
    // The buffer must stay valid until the completion message arrives or the request is cancelled.
    HANDLE (*WSAAsyncGetHostByName)(HWND window, UINT message, const char* name, char* buffer, int length);
    int (*WSACancelAsyncRequest)(HANDLE request);
    int (*WSACleanup)();
    // Each call replaces the socket's earlier event mask instead of adding to it.
    int (*WSAAsyncSelect)(SOCKET socket, HWND window, UINT message, long events);
    int (*bind)(SOCKET socket, const SOCKADDR* address, int length);
    int (*closesocket)(SOCKET socket);
    int (*connect)(SOCKET socket, const SOCKADDR* address, int length);
    std::uint32_t (*htonl)(std::uint32_t value);
    std::uint16_t (*htons)(std::uint16_t value);
    std::uint32_t (*ntohl)(std::uint32_t value);
    std::uint16_t (*ntohs)(std::uint16_t value);
    SOCKET (*socket)(int family, int type, int protocol);
    // Read it straight after the failing call, since a later call may change it.
    int (*WSAGetLastError)();
    int (*shutdown)(SOCKET socket, int how);
    int (*send)(SOCKET socket, const char* data, int length, int flags);
    int (*sendto)(SOCKET socket, const char* data, int length, int flags, const SOCKADDR* to, int toLength);
    int (*recv)(SOCKET socket, char* buffer, int length, int flags);
    int (*recvfrom)(SOCKET socket, char* buffer, int length, int flags, SOCKADDR* from, int* fromLength);
    HOSTENT* (*gethostbyname)(const char* name);
    char* (*inet_ntoa)(IN_ADDR address);
    int (*getsockname)(SOCKET socket, SOCKADDR* address, int* length);
    int (*gethostname)(char* name, int length);

    // Only a layer loaded in the library's place has it; non-zero is success.
    int (*initWinsock)(const char* libraryName) = nullptr;
};
