/*
 * Keeps a text and a number together and derives from them a socket address, for IP and for IPX.
 * Text and number are the source: rebuild() makes the socket address anew from them, and
 * takeFromSocketAddress() goes the other way. set() and setNumber() change only the source, so
 * rebuild() has to follow before the socket address is used. No host name is resolved here.
 */
#include "netlib/NetAddress.h"

#include "platform/sockets/SocketsModules.h"

#include <cstdio>
#include <cstring>

namespace
{
const RSocketsTable& Conversions()
{
    return PosixSocketsTable();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// count hex digits from text into bytes, high digit first; false on a non-digit.
bool ParseHex(const char* text, std::size_t count, BYTE* bytes)
{
    // For "4F" the first digit sets the byte to 0x40 and the second adds 0x0F, giving 0x4F. bytes
    // needs room for half of count, and may be partly filled when the answer is false.
    for (std::size_t index = 0; index < count; ++index)
    {
        const int digit = HexDigit(text[index]);
        if (digit < 0)
            return false;
        BYTE& byte = bytes[index / 2];
        byte = static_cast<BYTE>(index % 2 == 0 ? digit << 4 : byte | digit);
    }
    return true;
}
} // namespace

NetString::NetString(const char* text, std::uint16_t number)
{
    set(text, number);
}

NetString::NetString(const NetString& other)
    : fText(other.fText ? std::make_unique<std::string>(*other.fText) : nullptr), fNumber(other.fNumber)
{
}

NetString& NetString::operator=(const NetString& other)
{
    if (this != &other)
    {
        fText = other.fText ? std::make_unique<std::string>(*other.fText) : nullptr;
        fNumber = other.fNumber;
    }
    return *this;
}

WORD NetString::set(const char* text, std::uint16_t number)
{
    fNumber = number;
    if (text == nullptr || *text == '\0')
    {
        fText.reset();
        return 0;
    }
    // The new string is built before the old one is freed, so text may point into the present
    // text.
    fText = std::make_unique<std::string>(text);
    return 1;
}

WORD NetString::equals(const NetString& other) const
{
    if (this == &other)
        return 1;
    // Two separate objects without a text are not equal, even when their numbers match.
    return fText && other.fText && fNumber == other.fNumber && *fText == *other.fText ? 1 : 0;
}

void NetString::copyTo(char* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0)
        return;
    const char* source = fText ? fText->c_str() : "";
    std::strncpy(buffer, source, size - 1);
    buffer[size - 1] = '\0';
}

NetIpAddress& NetIpAddress::operator=(const NetIpAddress& other)
{
    NetString::operator=(other);
    rebuild();
    return *this;
}

void NetIpAddress::setText(const char* text)
{
    set(text, fNumber);
    rebuild();
}

bool NetIpAddress::isNumeric(const char* text) const
{
    // inet_addr gives the same value for a bad text and for the broadcast address, so the latter
    // is told apart by its spelling.
    return text != nullptr &&
           (Conversions().inet_addr(text) != INADDR_NONE_WS || std::strcmp(text, "255.255.255.255") == 0);
}

void NetIpAddress::rebuild()
{
    // The star is replaced in the text itself, so text() gives the dotted form afterwards.
    if (startsWithStar())
        fText = std::make_unique<std::string>("255.255.255.255");
    fAddress = SOCKADDR_IN{};
    fAddress.sin_addr.s_addr = INADDR_NONE_WS;
    if (fText && isNumeric(fText->c_str()))
    {
        fAddress.sin_family = AF_INET_WS;
        fAddress.sin_port = Conversions().htons(fNumber);
        fAddress.sin_addr.s_addr = Conversions().inet_addr(fText->c_str());
    }
    else if (!fText && fNumber != 0)
    {
        // No text but a port stands for any local address on that port.
        fAddress.sin_family = AF_INET_WS;
        fAddress.sin_port = Conversions().htons(fNumber);
        fAddress.sin_addr.s_addr = INADDR_ANY_WS;
    }
}

std::uint32_t NetIpAddress::addressNumber()
{
    // The none value may be out of date after set(), so it is worked out once more; a host name
    // still gives none.
    if (fAddress.sin_addr.s_addr == INADDR_NONE_WS)
        rebuild();
    return fAddress.sin_addr.s_addr;
}

void NetIpAddress::takeFromSocketAddress()
{
    set(Conversions().inet_ntoa(fAddress.sin_addr), Conversions().ntohs(fAddress.sin_port));
}

void NetIpxAddress::rebuild()
{
    fAddress = SOCKADDR_IPX{};
    fAddress.sa_family = AF_IPX_WS;
    // This stays, with zero network and node, when the text is missing or malformed.
    fAddress.sa_socket = 0xFFFF;
    if (!fText)
        return;
    std::string text = *fText;
    if (text == "0.0.0.0")
        text = "00000000.000000000000";
    else if (text[0] == '*' || text == "255.255.255.255")
        text = "FFFFFFFF.FFFFFFFFFFFF";
    const std::size_t dot = text.find('.');
    // 8 network digits, the dot and 12 node digits make 21 characters.
    if (text.size() < 21 || dot == std::string::npos || dot < 8 || text.size() - dot - 1 < 12)
        return;
    BYTE network[4] = {};
    BYTE node[6] = {};
    if (!ParseHex(text.c_str() + dot - 8, 8, network) || !ParseHex(text.c_str() + dot + 1, 12, node))
        return;
    std::memcpy(fAddress.sa_netnum, network, 4);
    std::memcpy(fAddress.sa_nodenum, node, 6);
    // With the dot at 8 the node ends at 21, so a socket part such as ".4000" needs 26 characters.
    // Its bytes are already in network order and are copied without htons; a non-zero number takes
    // precedence over it.
    const std::size_t after = dot + 13;
    BYTE socket[2] = {};
    if (fNumber == 0 && after < text.size() && text[after] == '.' && text.size() >= after + 5 &&
        ParseHex(text.c_str() + after + 1, 4, socket))
        std::memcpy(&fAddress.sa_socket, socket, 2);
    else
        fAddress.sa_socket = Conversions().htons(fNumber);
}

void NetIpxAddress::takeFromSocketAddress()
{
    char text[32];
    const BYTE* net = fAddress.sa_netnum;
    const BYTE* node = fAddress.sa_nodenum;
    const std::uint16_t socket = Conversions().ntohs(fAddress.sa_socket);
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X.%02X%02X%02X%02X%02X%02X.%04X", net[0], net[1], net[2],
                  net[3], node[0], node[1], node[2], node[3], node[4], node[5], socket);
    set(text, socket);
}
