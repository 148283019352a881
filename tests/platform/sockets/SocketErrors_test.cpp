/*
 * Pins down how errno values and getaddrinfo failures translate into Winsock error codes, one
 * expected code for each input.
 */
#include "platform/sockets/SocketErrors.h"

#include "platform/sockets/Winsock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>

namespace
{
TEST(SocketErrorsTest, ErrnoValuesMapToSocketCodes)
{
    // Several inputs share a code: a connect in progress counts as would-block, and a broken pipe
    // as a reset connection. Callers of the socket table thus have fewer cases to handle.
    const struct
    {
        int error;
        int expected;
    } cases[] = {
        {0, 0},
        {EAGAIN, WSAEWOULDBLOCK},
        {EWOULDBLOCK, WSAEWOULDBLOCK},
        {EINPROGRESS, WSAEWOULDBLOCK},
        {ECONNRESET, WSAECONNRESET},
        {EPIPE, WSAECONNRESET},
        {ECONNABORTED, WSAECONNABORTED},
        {ETIMEDOUT, WSAETIMEDOUT},
        {ECONNREFUSED, WSAECONNREFUSED},
        {ENETUNREACH, WSAENETUNREACH},
        {EHOSTUNREACH, WSAEHOSTUNREACH},
        {EADDRINUSE, WSAEADDRINUSE},
        {EAFNOSUPPORT, WSAEAFNOSUPPORT},
        {ENOTCONN, WSAENOTCONN},
        {EMFILE, WSAEMFILE},
        {EISCONN, WSAEISCONN},
    };
    for (const auto& test : cases)
        EXPECT_EQ(SocketErrorFromErrno(test.error), test.expected) << test.error;
}

TEST(SocketErrorsTest, LookupFailuresMapToHostCodes)
{
    // Lookup failures use the EAI numbers, a separate range from errno, hence the second function.
    // In both, 0 stays 0.
    EXPECT_EQ(SocketErrorFromLookup(0), 0);
    EXPECT_EQ(SocketErrorFromLookup(EAI_NONAME), WSAHOST_NOT_FOUND);
    EXPECT_EQ(SocketErrorFromLookup(EAI_AGAIN), WSATRY_AGAIN);
    EXPECT_EQ(SocketErrorFromLookup(EAI_FAIL), WSANO_RECOVERY);
}
} // namespace
