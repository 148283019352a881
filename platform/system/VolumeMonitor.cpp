/*
 * Finds volume changes by comparing successive readings of the mounted volumes, and sends each
 * difference to the listening windows. The first listener takes the starting reading and starts
 * the timer; removing the last one stops it. Listeners, last reading and timer share one state
 * without a lock.
 */
#include "platform/system/VolumeMonitor.h"

#include "platform/system/Volumes.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"

#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int kPollIntervalMs = 2000;

struct RMonitorState
{
    std::vector<HWND> listeners;
    std::vector<RVolume> volumes; // as last read
    std::unique_ptr<QTimer> timer;
};

RMonitorState& State()
{
    static RMonitorState state;
    return state;
}

bool SameVolume(const RVolume& a, const RVolume& b)
{
    // Another label at the same place is another medium.
    return a.device == b.device && a.mountPoint == b.mountPoint && a.label == b.label;
}

bool Holds(const std::vector<RVolume>& volumes, const RVolume& wanted)
{
    return std::any_of(volumes.begin(), volumes.end(),
                       [&](const RVolume& volume) { return SameVolume(volume, wanted); });
}

void Tell(WPARAM event, const RVolume& volume)
{
    // The notice points into volume's mount point, so a listener that needs the text later must
    // copy it.
    DEV_BROADCAST_VOLUME notice{sizeof notice, DBT_DEVTYP_VOLUME, 0, 0, DBTF_MEDIA, volume.mountPoint.c_str()};
    // A listener may stop listening while it is told.
    const std::vector<HWND> listeners = State().listeners;
    // An earlier listener may have destroyed this window while handling the same notice.
    for (const HWND window : listeners)
        if (::IsWindow(window))
            ::SendMessage(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&notice));
}
} // namespace

void AddVolumeListener(HWND window)
{
    RMonitorState& state = State();
    // A window added twice is still told once.
    if (std::find(state.listeners.begin(), state.listeners.end(), window) != state.listeners.end())
        return;
    if (state.listeners.empty())
    {
        // Volumes already mounted form the baseline, so they are not announced as arrivals.
        state.volumes = MountedVolumes();
        state.timer = std::make_unique<QTimer>();
        QObject::connect(state.timer.get(), &QTimer::timeout, [] { PollVolumes(); });
        state.timer->start(kPollIntervalMs);
    }
    state.listeners.push_back(window);
}

void RemoveVolumeListener(HWND window)
{
    RMonitorState& state = State();
    std::erase(state.listeners, window);
    if (state.listeners.empty())
        state.timer.reset();
}

void PollVolumes()
{
    RMonitorState& state = State();
    if (state.listeners.empty())
        return;
    // The new reading is stored before anyone is told, so a poll made from within a message does
    // not report the same changes again.
    const std::vector<RVolume> previous = std::exchange(state.volumes, MountedVolumes());
    // A copy, because such a nested poll would replace state.volumes during the loops below.
    const std::vector<RVolume> current = state.volumes;
    // Removals first, so a new medium at an old mount point is seen leaving, then coming.
    for (const RVolume& volume : previous)
        if (!Holds(current, volume))
            Tell(DBT_DEVICEREMOVECOMPLETE, volume);
    for (const RVolume& volume : current)
        if (!Holds(previous, volume))
            Tell(DBT_DEVICEARRIVAL, volume);
}
