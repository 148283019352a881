// The request record of an FTP session: one download, upload, listing or
// single command, with the login that the first request brings. The caller
// fills it and keeps it alive for the request.
#pragma once

#include <cstdint>

enum ENetFtpRequest : std::uint32_t
{
    kNetFtpRaw = 0, // argument holds the whole command line
    kNetFtpRetrieve = 1,
    kNetFtpStore = 2, // argument: the local file; the remote name is its file name
    kNetFtpStoreUnique = 3,
    kNetFtpAppend = 4,
    kNetFtpDelete = 5,
    kNetFtpAbort = 6,
    kNetFtpMakeDirectory = 7,
    kNetFtpChangeDirectory = 8,
    kNetFtpParentDirectory = 9,
    kNetFtpRemoveDirectory = 10,
    kNetFtpPrintDirectory = 11,
    kNetFtpList = 12,
    kNetFtpNameList = 13
};

struct NetFtpRequest
{
    std::uint32_t size = 0; // kNetFtpRequestSize; other values are refused
    std::uint32_t code = kNetFtpRaw;
    const char* argument = nullptr;
    std::uint16_t reserved = 0;
    std::uint16_t passive = 1; // 0: the server connects to us (PORT)
    const char* user = nullptr; // null: "anonymous"
    const char* password = nullptr;
    const char* account = nullptr;
    std::uint32_t reserved2 = 0;
    char* receiveBuffer = nullptr;
    std::uint32_t receiveSize = 0;
};

inline constexpr std::uint32_t kNetFtpRequestSize = sizeof(NetFtpRequest);

inline constexpr std::uint16_t NETEVT_FTP_DATA = 3002;  // p1 bytes at the start of the receive buffer
inline constexpr std::uint16_t NETEVT_FTP_REPLY = 3010; // p1 the line's length, p2 the code
inline constexpr std::uint16_t NETEVT_FTP_DONE = 3011;  // p1 bytes received for the request
