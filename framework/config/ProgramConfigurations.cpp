#include "framework/config/ProgramConfigurations.h"

const RMBCString RMainframeConfiguration::kPath2Project("Path2Project");

const RMBCString RCorvaneUserPreferences::kDefaultFont("DefaultFont");
const RMBCString RCorvaneUserPreferences::kHiResPhoto("HiResPhoto");
const RMBCString RCorvaneUserPreferences::kFullPanelBitmapPrinting("FullPanelBitmapPrinting");
const RMBCString RCorvaneUserPreferences::kDesktopImageTile("DesktopImageTile");
