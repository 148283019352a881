// The program's online services: they start the network library for the
// program's run and stop it again.
#pragma once

class CWnd;

class ROnlineServices
{
public:
    ROnlineServices() = default;
    // Stops the network library when it is still started.
    ~ROnlineServices();
    ROnlineServices(const ROnlineServices&) = delete;
    ROnlineServices& operator=(const ROnlineServices&) = delete;

    // Starts the network library once; true when it runs (also when it was
    // already started), false when it reported an error. No network is
    // needed: the library starts with loopback only.
    bool StartNetwork(CWnd* mainWindow);
    void StopNetwork();
    bool IsStarted() const { return m_fStarted; }

    // While the services run, the network library may show its alerts.
    static bool AreNetworkAlertsEnabled();

private:
    bool m_fStarted = false;
};
