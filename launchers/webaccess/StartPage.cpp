/*
 * Picks the address the browser is to open, the configured page or else the default one, and
 * completes it with a scheme when it has none.
 */
#include "launchers/webaccess/StartPage.h"

#include "launchers/webaccess/LauncherText.h"

#include <cctype>
#include <string_view>

namespace
{
// A scheme (a letter, then letters, digits, "+", "-" or ".") and "://".
bool NamesAScheme(std::string_view page)
{
    const std::size_t colon = page.find("://");
    // The cast keeps characters above 127 within the range isalpha accepts.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(page[0])))
        return false;
    for (const char c : page.substr(0, colon))
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}
} // namespace

std::string BuildStartUrl(const LauncherSettings& settings)
{
    if (settings.connectionType == kConnectionAmericaOnline && settings.steps == 1)
        return {};
    bool present = false;
    std::string page =
        ReadLauncherString(settings, settings.names.web, settings.names.url, kStringReadSize, &present);
    if (!present)
        page = LauncherString(settings.instance, kDefaultStartPageText, "https://www.example.com/");
    return NamesAScheme(page) ? page : "http://" + page;
}
