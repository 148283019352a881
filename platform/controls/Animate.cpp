/*
 * Plays a strip of equal frames from a resource in a window of class SysAnimate32. ACM_OPEN
 * decodes the resource into m_strip and the frame sizes, and the rest depends on that bitmap:
 * without it Play refuses and Paint draws only the background. Play sets a range and starts a
 * timer, Tick moves m_frame through the range, and a change of frame invalidates the window so
 * that WM_PAINT copies the current one. Stop ends a run, whether for a new play, a close, the last
 * repeat or the window's destruction.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <optional>
#include <span>

namespace
{
constexpr std::uintptr_t kFrameTimer = 1;
// Stands for the last frame whatever the count: a range of 0 to 0xFFFF on a strip of 10 frames
// plays 0 to 9.
constexpr WORD kLastFrame = 0xFFFF;

// Shows an animation resource (a strip of equal frames) frame by frame on a
// timer at the resource's delay. Without ACS_CENTER the control takes the
// size of a frame when it opens one.
class RAnimate : public RControl
{
public:
    using RControl::RControl;
    ~RAnimate() override { Close(); }

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case ACM_OPEN:
        {
            // The old animation goes first, so a null name just empties the control and a failed
            // open leaves it empty too.
            Close();
            const auto* name = reinterpret_cast<LPCSTR>(lParam);
            if (!name)
                return TRUE;
            if (!Open(HINSTANCE(static_cast<std::uint32_t>(wParam)), name))
                return FALSE;
            if (Style() & ACS_AUTOPLAY)
                Play(static_cast<UINT>(-1), 0, kLastFrame);
            return TRUE;
        }
        case ACM_PLAY:
            return Play(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                        HIWORD(static_cast<std::uintptr_t>(lParam)))
                       ? TRUE
                       : FALSE;
        case ACM_STOP:
            Stop();
            return TRUE;
        case WM_TIMER:
            if (wParam == kFrameTimer)
                Tick();
            return 0;
        case WM_DESTROY:
            // Stopping here kills the timer and sends ACN_STOP while the window still exists; the
            // destructor's Close then finds nothing playing.
            Stop();
            return Default(message, wParam, lParam);
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    bool Open(HINSTANCE module, LPCSTR name)
    {
        const HRSRC resource = FindResource(module, name, RT_ANIMATION);
        const HGLOBAL data = resource ? LoadResource(module, resource) : HGLOBAL();
        const void* bytes = data ? LockResource(data) : nullptr;
        if (!bytes)
            return false;
        const auto animation = AnimationResource::Decode(
            std::span(static_cast<const std::byte*>(bytes), SizeofResource(module, resource)));
        if (!animation)
            return false;
        const HBITMAP strip = CreateBitmapFromPng(reinterpret_cast<const BYTE*>(animation->png.data()),
                                                  animation->png.size(), 0);
        BITMAP info{};
        // A strip narrower than its frame count would give frames 0 pixels wide.
        if (!strip || !GetObject(strip, sizeof info, &info) || info.bmWidth < animation->frameCount)
        {
            if (strip)
                DeleteObject(strip);
            return false;
        }
        m_strip = strip;
        m_frames = animation->frameCount;
        m_delayMs = std::max<UINT>(1, animation->frameDelayMs);
        // A strip of 403 pixels with 8 frames gives frames of 50; the 3 columns left over are not
        // drawn.
        m_frameWidth = info.bmWidth / m_frames;
        m_frameHeight = info.bmHeight;
        m_frame = 0;
        if (!(Style() & ACS_CENTER))
            SetWindowPos(Window(), HWND(), 0, 0, m_frameWidth, m_frameHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Changed();
        return true;
    }

    void Close()
    {
        Stop();
        if (m_strip)
            DeleteObject(m_strip);
        m_strip = HBITMAP();
        m_frames = 0;
        m_frame = 0;
        // The destructor comes here too, when the window may already be gone.
        if (IsWindow(Window()))
            Changed();
    }

    // repeat: plays from..to this many times, -1 for ever; from == to only
    // shows that frame.
    bool Play(UINT repeat, WORD from, WORD to)
    {
        if (!m_strip)
            return false;
        const int last = m_frames - 1;
        const int first = from == kLastFrame ? last : from;
        const int end = to == kLastFrame ? last : to;
        // Checked before Stop, so a refused range leaves a running animation as it was.
        if (first > last || end > last || first > end)
            return false;
        Stop();
        m_from = first;
        m_to = end;
        m_frame = first;
        Changed();
        // A repeat of 0 also just shows the first frame, with no timer and no ACN_START.
        if (first == end || repeat == 0)
            return true;
        m_remaining = repeat;
        m_playing = SetTimer(Window(), kFrameTimer, m_delayMs, nullptr) != 0;
        if (m_playing)
            NotifyCommand(ACN_START);
        return m_playing;
    }

    void Tick()
    {
        // A WM_TIMER already queued when the timer was killed can still arrive.
        if (!m_playing)
            return;
        // The range 2 to 4 played twice shows 2, 3, 4, 2, 3, 4; the tick after that takes
        // m_remaining to 0 and stops, leaving frame 4 on show. A count of -1 is not decremented,
        // so it never runs out.
        if (m_frame < m_to)
            ++m_frame;
        else if (m_remaining != static_cast<UINT>(-1) && --m_remaining == 0)
        {
            Stop();
            return;
        }
        else
            m_frame = m_from;
        Changed();
    }

    void Stop()
    {
        if (!m_playing)
            return;
        // Cleared before the notification, so a Stop made while ACN_STOP is handled returns at
        // once and does not send a second one.
        m_playing = false;
        KillTimer(Window(), kFrameTimer);
        NotifyCommand(ACN_STOP);
    }

    void Changed() const { InvalidateRect(Window(), nullptr, TRUE); }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (m_strip)
        {
            int x = 0;
            int y = 0;
            if (Style() & ACS_CENTER)
            {
                // A frame larger than the window gets a negative origin and is cropped on both
                // sides: 50 in a client width of 40 starts at -5.
                x = (client.right - m_frameWidth) / 2;
                y = (client.bottom - m_frameHeight) / 2;
            }
            const HDC memory = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(memory, m_strip);
            // Frame n starts n frame widths into the strip, so frame 3 at 50 pixels a frame is
            // read from x = 150.
            BitBlt(dc, x, y, m_frameWidth, m_frameHeight, memory, m_frame * m_frameWidth, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        EndPaint(Window(), &paint);
    }

    HBITMAP m_strip;
    int m_frames = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    UINT m_delayMs = 1;
    int m_frame = 0;
    int m_from = 0;
    int m_to = 0;
    UINT m_remaining = 0;
    bool m_playing = false;
};
} // namespace

void RegisterAnimateClass()
{
    RegisterControlClass("SysAnimate32", &ControlProc<RAnimate>, 0);
}
