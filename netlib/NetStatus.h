// The network library's status codes and the events its sessions raise.
#pragma once

#include <cstdint>

using NetStatus = std::uint16_t;

// Zero is success. These codes start above the range of Winsock's own, so an endpoint can return
// either kind through the same 32-bit result, and all of them fit the 16 bits of NetStatus.
inline constexpr NetStatus NETERR_NO_ENGINE = 12000;
inline constexpr NetStatus NETERR_BAD_TYPE = 12001;
inline constexpr NetStatus NETERR_FAILED = 12002;
inline constexpr NetStatus NETERR_SESSIONS_OPEN = 12003;
inline constexpr NetStatus NETERR_CONNECTION_LOST = 12004;
inline constexpr NetStatus NETERR_RESOURCE = 12005;
inline constexpr NetStatus NETERR_BAD_HANDLE = 12006;
inline constexpr NetStatus NETERR_BAD_ARGUMENT = 12007;
// Answered by bind, listen and close on an endpoint without a socket, and by accept when the
// listening endpoint is not a stream socket.
inline constexpr NetStatus NETERR_NO_SOCKET = 12008;
inline constexpr NetStatus NETERR_CANNOT_LISTEN = 12009;
inline constexpr NetStatus NETERR_PROVIDER_NOT_OPEN = 12010;
inline constexpr NetStatus NETERR_NO_DATA = 12011;
// Datagram sockets also answer this for a destination that does not resolve.
inline constexpr NetStatus NETERR_NOT_CONNECTED = 12012;
inline constexpr NetStatus NETERR_WRONG_SESSION_KIND = 12013;
inline constexpr NetStatus NETERR_SOCKET_NOT_CONNECTED = 12014;
inline constexpr NetStatus NETERR_NOT_INITIALISED = 12015;
inline constexpr NetStatus NETERR_SESSION_CLOSED = 12016;
inline constexpr NetStatus NETERR_WINSOCK = 12017;
inline constexpr NetStatus NETERR_TIMEOUT = 12018;
inline constexpr NetStatus NETERR_NO_RECIPIENTS = 12019;
inline constexpr NetStatus NETERR_NOT_SUPPORTED = 12020;
inline constexpr NetStatus NETERR_TYPE_DISABLED = 12021;
inline constexpr NetStatus NETERR_NOT_BLOCKING = 12022;
inline constexpr NetStatus NETERR_NO_CONNECTION = 12023;
inline constexpr NetStatus NETERR_LOCAL_FILE = 12024;
inline constexpr NetStatus NETERR_NOT_WRITABLE = 12025;
inline constexpr NetStatus NETERR_CONNECTION_REFUSED = 12026;
inline constexpr NetStatus NETERR_LAUNCH_FAILED = 12027;
// Protocol codes have blocks of their own, away from the general ones: mail from 12100, HTTP from
// 12200.
inline constexpr NetStatus NETERR_SMTP_NO_SENDER = 12100;
inline constexpr NetStatus NETERR_SMTP_HELO = 12101;
inline constexpr NetStatus NETERR_SMTP_REPLY = 12102;
inline constexpr NetStatus NETERR_HTTP_REQUEST = 12200;
inline constexpr NetStatus NETERR_HTTP_STATUS = 12201;
inline constexpr NetStatus NETERR_BAD_REQUEST_CODE = 12300;
inline constexpr NetStatus NETERR_FTP_REPLY = 12301;

// Session events start at 0; the mail session numbers its own from 1000, so one callback can tell
// them apart by range.
inline constexpr std::uint16_t NETEVT_READY_TO_SEND = 0;
inline constexpr std::uint16_t NETEVT_SEND_COMPLETE = 1;
inline constexpr std::uint16_t NETEVT_DATA_AVAILABLE = 2;
inline constexpr std::uint16_t NETEVT_RECEIVE_COMPLETE = 3;
inline constexpr std::uint16_t NETEVT_CONNECTED = 4;
inline constexpr std::uint16_t NETEVT_ACCEPTED = 5;
inline constexpr std::uint16_t NETEVT_CLOSING = 6;
inline constexpr std::uint16_t NETEVT_CLOSED = 7;
inline constexpr std::uint16_t NETEVT_TIMEOUT = 8;

// Consumed by the engine; never seen by a caller.
inline constexpr std::uint16_t NETEVT_INCOMING = 10100;
inline constexpr std::uint16_t NETEVT_SESSION_CLOSED = 10102;
inline constexpr std::uint16_t NETEVT_SET_CALLBACK = 10103;
inline constexpr std::uint16_t NETEVT_DRAIN = 10104;

// Raw endpoint results, mapped to statuses by the provider.
inline constexpr std::uint32_t kNetResultAborted = 4097;
inline constexpr std::uint32_t kNetResultNoConnection = 4098;
inline constexpr std::uint32_t kNetResultTimedOut = 4099;
// Like the three results above, this lies between 1 and 9999, the range that
// NetStreamSocket::lastError turns into 0. A Winsock error passed on from there therefore cannot
// be mistaken for one of them; a new raw result should stay in that range.
inline constexpr std::uint32_t kNetResultNoIpConnectivity = 4;
