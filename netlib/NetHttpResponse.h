// The reading side of one HTTP exchange: bytes as they arrive, split at any
// point, become the status line, the header lines and the body, framed as
// RFC 9112 section 6.3 says. It owns no connection; what it finds goes to
// its listener.
#pragma once

#include "netlib/NetStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

class NetHttpResponseListener
{
public:
    virtual ~NetHttpResponseListener() = default;
    // The line without its line end.
    virtual void onStatusLine(const std::string& line, int code) = 0;
    virtual void onHeaderLine(const std::string& line) = 0;
    virtual void onBody(const char* data, std::size_t length) = 0;
};

class NetHttpResponse
{
public:
    // lineLimit: the longest line taken, in bytes with its line end.
    NetHttpResponse(NetHttpResponseListener& listener, bool head, std::size_t lineLimit);

    // 0, or the failure that ends the response: 12007 for a line over the
    // limit, 12004 for a bad length or chunk size.
    NetStatus feed(const char* data, std::size_t length);
    // The connection ended: 0 when that ends the response whole, else 12004.
    NetStatus closed();
    bool complete() const { return fState == EState::kDone; }
    // Bytes fed past the end of a complete response.
    bool overrun() const { return fOverrun; }

    int code() const { return fCode; }
    const std::string& location() const { return fLocation; }
    // Framed by its length or chunks, and the server keeps the connection.
    bool reusable() const { return complete() && !fCloseDelimited && !fConnectionClose && fVersion >= 0x10001; }
    std::uint32_t bodyBytes() const { return fBodyBytes; }
    std::uint32_t headerBytes() const { return fHeaderBytes; }

private:
    enum class EState
    {
        kStatus,
        kHeaders,
        kBodyByLength,
        kBodyToClose,
        kChunkSize,
        kChunkData,
        kChunkEnd,
        kTrailers,
        kDone
    };

    NetStatus takeLine(std::string& line, const char*& data, std::size_t& length, bool& whole);
    NetStatus onStatus(const std::string& line);
    NetStatus onHeader(const std::string& line);
    NetStatus endOfHeaders();
    NetStatus onChunkSize(const std::string& line);
    void body(const char* data, std::size_t length);

    NetHttpResponseListener& fListener;
    bool fHead;
    std::size_t fLineLimit;
    EState fState = EState::kStatus;
    std::string fLine;
    bool fDroppingLine = false;
    int fCode = 0;
    std::uint32_t fVersion = 0x10000;
    std::string fLocation;
    bool fChunked = false;
    bool fHasLength = false;
    std::uint64_t fLength = 0;
    std::uint64_t fRemaining = 0;
    bool fCloseDelimited = false;
    bool fConnectionClose = false;
    bool fOverrun = false;
    std::uint32_t fBodyBytes = 0;
    std::uint32_t fHeaderBytes = 0;
};
