/*
 * Makes the network connection first and then hands a web address either to a given browser
 * command or to the desktop's handler. With connection type 3 the configured service program is
 * started instead of the dialer, and the prompt callback can stop the rest. Failures found here go
 * through the host's report, while a host that isn't running is answered without one.
 */
#include "netlib/NetOpenUrl.h"

#include "platform/system/Process.h"
#include "platform/system/Shell.h"
#include "platform/system/SystemErrors.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace
{
std::function<bool()> gBrowserQuery;

bool QueryXdgMime()
{
    return !AskXdgMime({"query", "default", "x-scheme-handler/http"}).empty();
}

bool IsWebAddress(const std::string& text)
{
    return strncasecmp(text.c_str(), "http://", 7) == 0 || strncasecmp(text.c_str(), "https://", 8) == 0;
}
} // namespace

bool HasDefaultBrowser()
{
    return gBrowserQuery ? gBrowserQuery() : QueryXdgMime();
}
void SetDefaultBrowserQuery(std::function<bool()> query)
{
    gBrowserQuery = std::move(query);
}

NetStatus OpenURL(const char* url, const char* browser, NetPromptCallback prompt,
                  std::uintptr_t promptArgument, const NetConnectionConfig& config, NetUrlHost& host)
{
    if (!host.running())
        return NETERR_NOT_INITIALISED;
    const bool haveBrowser = browser != nullptr && *browser != '\0';
    if (!haveBrowser && url == nullptr)
        return host.report(NETERR_BAD_ARGUMENT, 0, 0);
    bool dropUrl = false;
    if (config.IPConnectionType == 3)
    {
        // The length is bounded at 512, so a field filled to its end without a terminator isn't
        // read past.
        const std::string service(config.IPConnectionString, strnlen(config.IPConnectionString, 512));
        std::uint16_t flag;
        if (haveBrowser && strcasecmp(browser, service.c_str()) != 0)
            flag = 0xFFFF;
        else
        {
            // The prompt gets 0xFFFF when another browser was named, else 0 with a default browser
            // and 1 without one. Only 1 drops the address, since nothing here could show it.
            flag = HasDefaultBrowser() ? 0 : 1;
            dropUrl = flag == 1;
        }
        RProcess started = RProcess::StartCommandLine(service);
        if (!started.IsStarted())
            return host.report(NETERR_LAUNCH_FAILED, GetLastError(), 0);
        if (prompt != nullptr && prompt(flag, promptArgument) == 0)
            return NETERR_FAILED;
        if (url == nullptr || dropUrl)
            return 0;
        browser = nullptr;
    }
    else
    {
        // Making the connection here starts the dialer but does not wait for TCP/IP.
        NetConnectionConfig noWait = config;
        noWait.IPConnectionTimeout = 0;
        const NetStatus status = host.connectNetwork(noWait);
        if (status != 0)
            return status;
    }
    if (url == nullptr || *url == '\0')
        return 0;
    const std::string text =
        std::strstr(url, "://") != nullptr ? std::string(url) : "http://" + std::string(url);
    // Any other scheme would run whatever handler the desktop has for it.
    if (!IsWebAddress(text))
        return host.report(NETERR_BAD_ARGUMENT, 0, 0);
    if (browser != nullptr && *browser != '\0')
    {
        // The browser setting is a command line; the address is one argument more.
        RProcess started = RProcess::StartCommandLine(browser, {text});
        if (!started.IsStarted())
            return host.report(NETERR_LAUNCH_FAILED, GetLastError(), 0);
        return 0;
    }
    const HINSTANCE result = ShellExecute(HWND{}, "open", text.c_str(), nullptr, nullptr, 1);
    // ShellExecute answers a value above 32 on success; smaller ones are error codes, passed on as
    // p1.
    if (result.id <= 32)
        return host.report(NETERR_LAUNCH_FAILED, result.id, 0);
    return 0;
}
