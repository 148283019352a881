/*
 * Builds the set of section and key names used in the settings file, letting the string resources
 * replace the built-in texts one by one.
 */
#include "launchers/webaccess/store/LauncherIniNames.h"

#include "platform/resources/Resources.h"

namespace
{
void Load(HINSTANCE instance, UINT id, std::string& name)
{
    // Takes names of up to 63 characters; a longer one is cut.
    char text[64];
    // A missing or empty string leaves the built-in name in place, so a lookup never gets an empty
    // name.
    if (LoadString(instance, id, text, sizeof text) > 0)
        name = text;
}
} // namespace

LauncherIniNames LoadLauncherIniNames(HINSTANCE instance)
{
    LauncherIniNames names;
    Load(instance, 1020, names.connect);
    Load(instance, 1021, names.web);
    Load(instance, 1022, names.tcpip);
    Load(instance, 1023, names.autoConfigure);
    Load(instance, 1030, names.steps);
    Load(instance, 1031, names.connectCommand);
    Load(instance, 1032, names.browse);
    Load(instance, 1033, names.connectionType);
    Load(instance, 1034, names.url);
    Load(instance, 1035, names.winsock);
    Load(instance, 1036, names.knownHost);
    Load(instance, 1037, names.timeOut);
    Load(instance, 1038, names.isdnDelay);
    Load(instance, 1039, names.browserType);
    return names;
}
