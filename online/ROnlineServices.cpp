#include "online/ROnlineServices.h"

#include "framework/core/RAlert.h"
#include "netlib/NetInterface.h"
#include "platform/resources/Resources.h"

#include <atomic>

namespace
{
std::atomic<bool> gNetworkAlertsEnabled{false};

// The library's failures are told by the text of their status code, and only
// while the services run.
void ReportNetworkError(NetStatus code, std::uint32_t, std::uint32_t)
{
    if (gNetworkAlertsEnabled)
        RAlert::AlertUser(YResourceId(code));
}
} // namespace

ROnlineServices::~ROnlineServices()
{
    StopNetwork();
}

bool ROnlineServices::StartNetwork(CWnd*)
{
    if (m_fStarted)
        return true;
    if (netInit(&ReportNetworkError, AfxGetInstanceHandle()) != 0)
        return false;
    m_fStarted = true;
    gNetworkAlertsEnabled = true;
    return true;
}

void ROnlineServices::StopNetwork()
{
    if (!m_fStarted)
        return;
    netTerm();
    gNetworkAlertsEnabled = false;
    m_fStarted = false;
}

bool ROnlineServices::AreNetworkAlertsEnabled()
{
    return gNetworkAlertsEnabled;
}
