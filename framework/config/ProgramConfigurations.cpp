/*
 * Defines the registry value names that callers pass to the configuration getters and setters,
 * plus two default addresses.
 */
#include "framework/config/ProgramConfigurations.h"

// The quoted text is the name in the registry, so changing it leaves values already saved under
// the old name unread.
const RMBCString RMainframeConfiguration::kPath2Project("Path2Project");
const RMBCString RMainframeConfiguration::kWebSiteAddress1("WebSiteAddress1");
const RMBCString RMainframeConfiguration::kWebSiteAddress2("WebSiteAddress2");
// These two are values to fall back on, not names.
const RMBCString RMainframeConfiguration::kDefaultWebSiteAddress1("https://www.example.com/designer/");
const RMBCString
    RMainframeConfiguration::kDefaultWebSiteAddress2("https://www.example.com/designer/support/");

const RMBCString RCorvaneUserPreferences::kDefaultFont("DefaultFont");
const RMBCString RCorvaneUserPreferences::kHiResPhoto("HiResPhoto");
const RMBCString RCorvaneUserPreferences::kFullPanelBitmapPrinting("FullPanelBitmapPrinting");
const RMBCString RCorvaneUserPreferences::kDesktopImageTile("DesktopImageTile");

const RMBCString RListConfiguration::kAddressListPath("AddressListPath");
const RMBCString RListConfiguration::kCustomListPath("CustomListPath");
