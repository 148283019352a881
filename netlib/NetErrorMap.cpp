/*
 * Turns endpoint results and sockets codes into the library's statuses through one switch, and
 * reports a sockets code that has no status of its own before answering it.
 */
#include "netlib/NetErrorMap.h"

NetStatus mapError(std::uint32_t result, const NetReporter& report)
{
    switch (result)
    {
    case 0:
    case 10035:
        return 0; // would block: the operation carries on at the next notification
    case 1:
    case kNetResultAborted:
        return NETERR_FAILED;
    case 2:
    case kNetResultNoConnection:
    case 10054:
        return NETERR_CONNECTION_LOST;
    case 3:
    case kNetResultTimedOut:
    case 10060:
        return NETERR_TIMEOUT;
    case kNetResultNoIpConnectivity:
        return NETERR_NOT_CONNECTED;
    case 10061:
        return NETERR_CONNECTION_REFUSED;
    default:
        break;
    }
    if (result >= 10000 && result <= 11999)
    {
        if (report)
            report(NETERR_WINSOCK, result, 0xFFFFFFFFu);
        return NETERR_WINSOCK;
    }
    // Other values pass unchanged, so a status already mapped, such as 12017, stays as it is.
    return static_cast<NetStatus>(result);
}
