// String ids of the about box's system page.
#pragma once

#include "platform/WinTypes.h"

// Gives names to the string resources the system page looks up: row labels, the two column titles,
// fixed words used as values, and formats whose first "%s" is replaced.
inline constexpr UINT kSysOperatingSystem = 7894;
inline constexpr UINT kSysVersion = 7895;
// Stands in for a file system's free space when that is not known.
inline constexpr UINT kSysUnknown = 7899;
inline constexpr UINT kSysColours = 7901;
inline constexpr UINT kSysScreenWidth = 7902;
// Shared by the screen width and height rows.
inline constexpr UINT kSysPixelsFormat = 7903;
inline constexpr UINT kSysFonts = 7904;
inline constexpr UINT kSysMemory = 7905;
// A format as well as a label: the mount point is put into it.
inline constexpr UINT kSysFreeSpaceLabel = 7907;
inline constexpr UINT kSysPrinterDriver = 7910;
inline constexpr UINT kSysPrinterPort = 7911;
inline constexpr UINT kSysPrinter = 7912;
inline constexpr UINT kSysScreenHeight = 7917;
inline constexpr UINT kSysDisplayDriver = 7918;
// Receives the memory size already divided by 1024.
inline constexpr UINT kSysMemoryFormat = 7921;
inline constexpr UINT kSysItemColumn = 7925;
inline constexpr UINT kSysValueColumn = 7926;
inline constexpr UINT kSysProcessor = 7927;
inline constexpr UINT kSysFreeSpaceFormat = 7928;
inline constexpr UINT kSysYes = 7929;
inline constexpr UINT kSysNo = 7930;
inline constexpr UINT kSysAuthoring = 7931;
inline constexpr UINT kSysProgramFolder = 7932;
inline constexpr UINT kSysBuild = 7937;
inline constexpr UINT kSysServicePack = 7938;
