/*
 * Checks two parts of the library's interface: the shared connection settings, and the mapping of
 * low-level results to the library's status codes. The settings test stores a record with bad
 * values, reads back the corrected copy and then restores the defaults. The mapping test runs a
 * table through mapError with a callback that records what gets reported.
 */
#include "netlib/NetApi.h"

#include "netlib/NetErrorMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
TEST(NetApiTest, SetConfigTerminatesEveryStringInsideItsField)
{
    NetConnectionConfig incoming;
    // Each field is filled to its last byte, so the record comes without a single terminator in
    // its strings.
    std::memset(incoming.IPConnectionString, 'a', sizeof incoming.IPConnectionString);
    std::memset(incoming.winsockName, 'b', sizeof incoming.winsockName);
    std::memset(incoming.knownHostName, 'c', sizeof incoming.knownHostName);
    std::memset(incoming.winsockThunkLayer, 'd', sizeof incoming.winsockThunkLayer);
    incoming.IPConnectionType = 7;
    incoming.IPConnectionTimeout = 2;
    EXPECT_EQ(netSetConfig(&incoming), 1);
    NetConnectionConfig out;
    EXPECT_EQ(netGetConfig(&out), 1);
    // The last byte of a full field gives way to the terminator, which leaves 511 or 255
    // characters.
    EXPECT_EQ(std::string(out.IPConnectionString), std::string(511, 'a'));
    EXPECT_EQ(std::string(out.winsockName), std::string(255, 'b'));
    EXPECT_EQ(std::string(out.knownHostName), std::string(255, 'c'));
    EXPECT_EQ(std::string(out.winsockThunkLayer), std::string(255, 'd'));
    // Numbers are corrected as well: the unknown type 7 becomes 0 and the time-out of 2 is raised
    // to 5.
    EXPECT_EQ(out.IPConnectionType, 0u);
    EXPECT_EQ(out.IPConnectionTimeout, 5u);
    // The settings outlive this test, so later ones in the same process must find the defaults.
    const NetConnectionConfig defaults;
    netSetConfig(&defaults);
}

TEST(NetApiTest, MapErrorTable)
{
    // 1 to 3 and 4097 to 4099 map in pairs, 4096 apart. 10035 counts as no error, and a value that
    // is already a library status passes unchanged. Codes such as 10050, without a status of their
    // own, become NETERR_WINSOCK and are the ones reported.
    const struct
    {
        std::uint32_t result;
        NetStatus expected;
        bool reported;
    } cases[] = {
        {0, 0, false},
        {1, NETERR_FAILED, false},
        {4097, NETERR_FAILED, false},
        {2, NETERR_CONNECTION_LOST, false},
        {4098, NETERR_CONNECTION_LOST, false},
        {10054, NETERR_CONNECTION_LOST, false},
        {3, NETERR_TIMEOUT, false},
        {4099, NETERR_TIMEOUT, false},
        {10060, NETERR_TIMEOUT, false},
        {4, NETERR_NOT_CONNECTED, false},
        {10035, 0, false},
        {10061, NETERR_CONNECTION_REFUSED, false},
        {10050, NETERR_WINSOCK, true},
        {11001, NETERR_WINSOCK, true},
        {NETERR_SESSION_CLOSED, NETERR_SESSION_CLOSED, false},
    };
    for (const auto& test : cases)
    {
        std::vector<std::uint32_t> reports;
        const NetStatus status = mapError(test.result,
                                          [&](NetStatus code, std::uint32_t p1, std::uint32_t p2)
                                          {
                                              // A report is flattened into three numbers, so a
                                              // second report would make the list too long to
                                              // match.
                                              reports.insert(reports.end(), {code, p1, p2});
                                              return code;
                                          });
        EXPECT_EQ(status, test.expected) << test.result;
        // The general status loses the cause, so the original code must arrive as p1.
        if (test.reported)
            EXPECT_EQ(reports, (std::vector<std::uint32_t>{NETERR_WINSOCK, test.result, 0xFFFFFFFFu}));
        else
            EXPECT_TRUE(reports.empty()) << test.result;
    }
}
} // namespace
