/*
 * Checks how address texts turn into socket addresses and back, how strings with a port compare
 * and copy, and which e-mail addresses are accepted. Most tests walk a table of inputs and
 * expected fields, so a new case is usually a new row. Socket fields are held in network order and
 * converted before they are compared. The tests share no state and can run in any order.
 */
#include "netlib/NetAddress.h"

#include "netlib/NetEmail.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <string>

namespace
{
TEST(NetAddressTest, IpTextsBuildTheirSocketAddress)
{
    // A star becomes the broadcast address, and no text gives address 0 with the family set. A
    // host name keeps its text but has family 0 and address 0xFFFFFFFF. That is also the broadcast
    // value, so the family is what tells the two apart.
    const struct
    {
        const char* text;
        std::uint16_t port;
        const char* textAfter;
        std::int16_t family;
        std::uint32_t address; // host order
    } cases[] = {
        {"127.0.0.1", 25, "127.0.0.1", AF_INET_WS, 0x7F000001u},
        {"*", 9, "255.255.255.255", AF_INET_WS, 0xFFFFFFFFu},
        {"255.255.255.255", 9, "255.255.255.255", AF_INET_WS, 0xFFFFFFFFu},
        {nullptr, 80, nullptr, AF_INET_WS, 0},
        {"mail.example.test", 25, "mail.example.test", 0, 0xFFFFFFFFu},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text ? test.text : "(none)");
        NetIpAddress address(test.text, test.port);
        // A missing text is compared as an empty one, since a std::string can't be built from
        // null.
        EXPECT_EQ(address.text() ? std::string(address.text()) : "", test.textAfter ? test.textAfter : "");
        EXPECT_EQ(address.in().sin_family, test.family);
        EXPECT_EQ(ntohl(address.in().sin_addr.s_addr), test.address);
        // A host name has no family yet, so its port field is not checked.
        if (test.family != 0)
        {
            EXPECT_EQ(ntohs(address.in().sin_port), test.port);
        }
    }
}

TEST(NetAddressTest, IpxTextsParseAndPrint)
{
    // A number other than 0 replaces the socket in the text: 4000 with 0x5000 gives 0x5000, with 0
    // it stays 0x4000. A text that can't be parsed, such as one with the digit G, leaves network
    // and node zero and the socket 0xFFFF.
    const struct
    {
        const char* text;
        std::uint16_t number;
        BYTE network0;
        BYTE network3;
        BYTE node5;
        std::uint16_t socket; // host order
    } cases[] = {
        {"0.0.0.0", 0, 0, 0, 0, 0},
        {"*", 0, 0xFF, 0xFF, 0xFF, 0},
        {"0000000A.00000000000B.4000", 0, 0, 0x0A, 0x0B, 0x4000},
        {"0000000A.00000000000B.4000", 0x5000, 0, 0x0A, 0x0B, 0x5000},
        {"0000000A.0000000000B", 0, 0, 0, 0, 0xFFFF}, // 20 characters: invalid
        {"0000000G.00000000000B", 0, 0, 0, 0, 0xFFFF},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text);
        NetIpxAddress address(test.text, test.number);
        EXPECT_EQ(address.ipx().sa_family, AF_IPX_WS);
        // The first and last byte show the byte order: 0000000A must give 0 here and 0x0A in byte
        // 3.
        EXPECT_EQ(address.ipx().sa_netnum[0], test.network0);
        EXPECT_EQ(address.ipx().sa_netnum[3], test.network3);
        EXPECT_EQ(address.ipx().sa_nodenum[5], test.node5);
        EXPECT_EQ(ntohs(address.ipx().sa_socket), test.socket);
    }
    NetIpxAddress printed;
    // The other direction: the raw structure is filled in place, and takeFromSocketAddress then
    // derives text and number from it.
    auto* raw = reinterpret_cast<SOCKADDR_IPX*>(printed.socketAddress());
    std::memset(raw->sa_netnum, 0, 4);
    std::memset(raw->sa_nodenum, 0, 6);
    raw->sa_netnum[3] = 1;
    raw->sa_nodenum[5] = 2;
    raw->sa_socket = htons(0x4000);
    printed.takeFromSocketAddress();
    EXPECT_STREQ(printed.text(), "00000001.000000000002.4000");
    EXPECT_EQ(printed.number(), 0x4000);
}

TEST(NetAddressTest, StringsCompareCopyAndCut)
{
    NetString host("host", 25);
    EXPECT_EQ(host.equals(NetString("host", 25)), 1);
    EXPECT_EQ(host.equals(NetString("host", 26)), 0);
    EXPECT_EQ(NetString().equals(NetString()), 0) << "texts must be present";
    // Room for two characters and the terminator, so "host" is cut to "ho".
    char buffer[3];
    host.copyTo(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "ho");
    NetString empty;
    EXPECT_EQ(empty.set("", 1), 0);
    empty.copyTo(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

TEST(NetEmailTest, AddressCheck)
{
    // The domain needs a dot with something on both sides: "a@bc" has none, and "a.b@c" has it
    // before the @. Line breaks, spaces, commas and angle brackets are refused, since they could
    // end or split the address in an SMTP command. Quoted names and bytes beyond ASCII are refused
    // too.
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"a@b.c", true},
        {"first.last+tag@mail.example.org", true},
        {"a@b.", false},
        {"@ab.c", false},
        {"a@.bc", false},
        {"a.b@c", false},
        {"a@bc", false},
        {"a@b", false},
        {"a@b.c\r\nRCPT TO:<x@y.z>", false},
        {"a@b.c\n", false},
        {"a b@c.d", false},
        {"a<b@c.d", false},
        {"a@c.d>", false},
        {"a@b.c,d@e.f", false},
        {"a\xC3\xA9@b.c", false},
        {"a@b@c.d", false},
        {"a..b@c.d", false},
        {"a@b..c", false},
        {"\"q\"@b.c", false},
        {nullptr, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(IsValidEmailAddress(test.text), test.valid ? 1 : 0) << (test.text ? test.text : "(null)");
}
} // namespace
