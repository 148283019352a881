// Tells listening windows when a volume is mounted or unmounted. While a
// window listens, the mount table is read again every two seconds; each
// change is sent to every listener as WM_DEVICECHANGE, wParam
// DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE and lParam the address of a
// DEV_BROADCAST_VOLUME that lives for the call. A new medium at a mount point
// that was already mounted is sent as its removal, then its arrival.
#pragma once

#include "platform/window/Window.h"

inline constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
inline constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr DWORD DBT_DEVTYP_VOLUME = 0x0002;
inline constexpr WORD DBTF_MEDIA = 0x0001;

struct DEV_BROADCAST_VOLUME
{
    DWORD dbcv_size;
    DWORD dbcv_devicetype;
    DWORD dbcv_reserved;
    DWORD dbcv_unitmask; // no drive letters here: always 0
    WORD dbcv_flags;
    const char* dbcv_mountPoint; // the volume's mount point
};

void AddVolumeListener(HWND window);
void RemoveVolumeListener(HWND window);

// Reads the mount table now and tells the listeners what changed since the
// last reading. The timer calls it; tests call it after changing the table.
void PollVolumes();
