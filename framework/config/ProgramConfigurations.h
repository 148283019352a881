// The configurations the program reads and writes: each is a short-lived
// local object whose values live under its level's key.
#pragma once

#include "framework/config/ConfigurationLevels.h"

// The product family's settings; its key name is the family's key, which the
// class library's own registry handling takes without its "Software\" root.
class RCorvaneConfiguration : public TConfiguration<RInkhavenFamilyConfiguration>
{
};

// The main frame's settings.
class RMainframeConfiguration : public TConfiguration<RCorvaneUserConfiguration>
{
public:
    static const RMBCString kPath2Project;
    // The two outside web pages of the Help menu, and what they are until set.
    static const RMBCString kWebSiteAddress1;
    static const RMBCString kWebSiteAddress2;
    static const RMBCString kDefaultWebSiteAddress1;
    static const RMBCString kDefaultWebSiteAddress2;
};

// The user's preferences.
class RCorvaneUserPreferences : public TConfiguration<RCorvaneUserConfiguration>
{
public:
    static const RMBCString kDefaultFont;
    static const RMBCString kHiResPhoto;
    static const RMBCString kFullPanelBitmapPrinting;
    static const RMBCString kDesktopImageTile;
};

// The merge lists' settings: the list file each kind opened last.
class RListConfiguration : public TConfiguration<RCorvaneUserConfiguration>
{
public:
    static const RMBCString kAddressListPath;
    static const RMBCString kCustomListPath;
};

// Limits for experienced users; their value names are the program's own.
class RPowerUserConfiguration : public TConfiguration<RCorvaneUserConfiguration>
{
};
