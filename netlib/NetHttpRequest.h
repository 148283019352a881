// The request record of an HTTP session: what to ask of which server, and
// where the caller wants the response's bytes. The caller fills it and keeps
// it alive for the request.
#pragma once

#include <cstdint>

enum ENetHttpMethod : std::uint32_t
{
    kNetHttpRaw = 0, // url holds the whole request text, sent as it stands
    kNetHttpGet = 1,
    kNetHttpHead = 2,
    kNetHttpPost = 3
};

struct NetHttpRequest
{
    std::uint32_t size = 0; // kNetHttpRequestSize; other values are refused
    std::uint16_t majorVersion = 0; // 0.0 means 1.0
    std::uint16_t minorVersion = 0;
    std::uint32_t method = kNetHttpGet;
    const char* url = nullptr;
    // Extra header lines, each ending in CR LF; may be null.
    const char* headers = nullptr;
    // 0 means 80; a port in the url replaces it and is written back here.
    std::uint16_t port = 0;
    char* receiveBuffer = nullptr;
    std::uint32_t receiveSize = 0;
    const char* body = nullptr;
    std::uint32_t bodyLength = 0;
};

inline constexpr std::uint32_t kNetHttpRequestSize = sizeof(NetHttpRequest);

inline constexpr std::uint16_t NETEVT_HTTP_DATA = 2002;   // p2 1: a header line; 0: body data
inline constexpr std::uint16_t NETEVT_HTTP_STATUS = 2010; // p1 the line's length, p2 the code
inline constexpr std::uint16_t NETEVT_HTTP_DONE = 2011;   // p1 body bytes, p2 header bytes
