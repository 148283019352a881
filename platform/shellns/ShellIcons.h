// The shell's small icons: one 16 x 16 cell per kind of item, drawn by the
// platform itself so that the folder tree never depends on a desktop theme.
#pragma once

#include "platform/gdi/GdiDefs.h"

enum class EShellIcon : int
{
    kDesktop,
    kComputer,
    kFixedDrive,
    kRemovableDrive,
    kCdDrive,
    kNetworkDrive,
    kFolder,
    kOpenFolder,
    kFile,
    kCount
};

// Made on first use and kept for the whole run; its cell i is EShellIcon i.
HIMAGELIST ShellSmallIconList();
