/*
 * Keeps the program's table of system colours and hands out colours and brushes by index. Reading
 * a colour takes only the colour lock and fetching a brush only the drawing table's lock; a change
 * takes the drawing table's lock first and the colour lock second, so a colour and its brush
 * change together. The change hook is copied out under the locks and called after both are
 * released.
 */
#include "platform/gdi/SysColors.h"

#include "platform/gdi/GdiTable.h"

#include <array>
#include <mutex>
#include <utility>

namespace
{
// The position in the array is the COLOR_ index: entry 5 is COLOR_WINDOW, white. The order must
// follow the constants in the header.
constexpr std::array<COLORREF, kSysColorCount> kClassicColours = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3D dark shadow
    RGB(223, 223, 223), // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
};

struct RSysColours
{
    std::mutex mutex;
    std::array<COLORREF, kSysColorCount> colours = kClassicColours;
    std::function<void()> hook;
};

RSysColours& SysColours()
{
    // Built on the first call, so the table is ready whichever function is used first.
    static RSysColours state;
    return state;
}
} // namespace

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return 0;
    RSysColours& state = SysColours();
    std::lock_guard lock(state.mutex);
    return state.colours[index];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return HBRUSH();
    gdi_detail::RLock lock(gdi_detail::Mutex());
    return HBRUSH(gdi_detail::Table().sysColourBrushes[index]);
}

BOOL SetSysColors(int count, const int* indices, const COLORREF* colours)
{
    if (count < 0 || (count > 0 && (!indices || !colours)))
        return FALSE;
    // Every index is checked before the first write, so a bad one at the end of the list still
    // leaves the table untouched.
    for (int i = 0; i < count; ++i)
        if (indices[i] < 0 || indices[i] >= kSysColorCount)
            return FALSE;
    std::function<void()> hook;
    {
        gdi_detail::RLock tableLock(gdi_detail::Mutex());
        RSysColours& state = SysColours();
        std::lock_guard lock(state.mutex);
        for (int i = 0; i < count; ++i)
        {
            // Only the low 24 bits are kept: 0x02FFFFFF is stored as 0x00FFFFFF.
            state.colours[indices[i]] = colours[i] & 0x00FFFFFF;
            // The brush object is recoloured in place, so handles given out earlier stay valid and
            // show the new colour.
            if (auto* brush = gdi_detail::FindData<gdi_detail::RBrushObject>(
                    gdi_detail::Table().sysColourBrushes[indices[i]], OBJ_BRUSH))
                brush->colour = state.colours[indices[i]];
        }
        hook = state.hook;
    }
    // A count of 0 changes no colour but still gets here and calls the hook.
    if (hook)
        hook();
    return TRUE;
}

std::function<void()> SetSysColorChangeHook(std::function<void()> hook)
{
    RSysColours& state = SysColours();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.hook, std::move(hook));
}
