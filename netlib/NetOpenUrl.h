// Showing a web page in the user's browser after making the connection;
// for users of an online service program, starting that program instead.
#pragma once

#include "netlib/NetConnectionConfig.h"
#include "netlib/NetStatus.h"

#include <cstdint>
#include <functional>

using NetPromptCallback = std::uint16_t (*)(std::uint16_t flag, std::uintptr_t argument);

// What the URL opening needs of the engine.
class NetUrlHost
{
public:
    virtual ~NetUrlHost() = default;
    virtual bool running() = 0;
    virtual NetStatus report(NetStatus code, std::uint32_t p1, std::uint32_t p2) = 0;
    // Starts the dialer when configured and answers 0 or 12012.
    virtual NetStatus connectNetwork(const NetConnectionConfig& config) = 0;
};

// Whether a browser opens web pages here: the http handler xdg-mime names.
bool HasDefaultBrowser();
// Tests put their own answer in place; an empty function restores the query.
void SetDefaultBrowserQuery(std::function<bool()> query);

NetStatus OpenURL(const char* url, const char* browser, NetPromptCallback prompt,
                  std::uintptr_t promptArgument, const NetConnectionConfig& config, NetUrlHost& host);
