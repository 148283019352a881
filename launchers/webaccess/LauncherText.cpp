/*
 * Fetches the launcher's texts from its string resources and shows them in message boxes, with a
 * literal fallback so that a missing string still leaves something to read.
 */
#include "launchers/webaccess/LauncherText.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/resources/Resources.h"

std::string LauncherString(HINSTANCE instance, UINT id, const char* fallback)
{
    // Room for 1023 characters and the terminator; LoadString cuts a longer text. It returns 0 for
    // a missing string, which selects the fallback.
    char text[1024];
    return LoadString(instance, id, text, sizeof text) > 0 ? std::string(text) : std::string(fallback);
}

void ShowLauncherError(HINSTANCE instance, HWND mainWindow, int code)
{
    // Code 2, for example, takes string 1040 + 2 = 1042.
    const std::string text = LauncherString(instance, kErrorTextBase + static_cast<UINT>(code),
                                            "Unable to start your Web browser");
    const std::string caption = LauncherString(instance, kErrorCaptionText, "Error going to the WWW");
    MessageBox(mainWindow, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
}

void ShowLauncherMessage(HINSTANCE instance, HWND mainWindow, UINT id, HWND parent)
{
    const std::string text = LauncherString(instance, id, "Can't load string");
    const std::string caption = LauncherString(instance, kCaptionText, "Internet Access");
    MessageBox(parent ? parent : mainWindow, text.c_str(), caption.c_str(), MB_OK);
}
