// A view that lives in a platform window: it draws into the window, keeps
// the viewport the window's client size, scrolls with the window's scroll
// messages, redraws the window when it is invalidated and scrolls by
// itself on a timer while a tracker is dragged near an edge. The window's
// messages reach it through RMessageDispatch.
#pragma once

#include "framework/views/RView.h"

class CWnd;
class RDrawingSurface;

// The timer that drives auto-scrolling, and how often it fires.
inline constexpr std::uintptr_t kAutoScrollTimerId = 0x5243;
inline constexpr unsigned kAutoScrollIntervalMs = 50;
// How near an edge, in local units, a dragged point starts auto-scrolling.
inline constexpr float kAutoScrollMargin = 180.0f;
// Pixels moved by one auto-scroll step and one scroll-bar line.
inline constexpr long kAutoScrollStepPixels = 16;
inline constexpr long kScrollLinePixels = 16;

// Edges auto-scrolling may move towards.
inline constexpr unsigned kAutoScrollLeft = 1;
inline constexpr unsigned kAutoScrollUp = 2;
inline constexpr unsigned kAutoScrollRight = 4;
inline constexpr unsigned kAutoScrollDown = 8;
inline constexpr unsigned kAutoScrollAll = 15;

class RWindowView : public RView
{
public:
    RWindowView(RDocument* document, RView* parentView) : RView(document, parentView) {}

    // The window the view draws in; null before it has one.
    virtual CWnd* GetCWnd() const = 0;

    // --- Events from the window. Points are client pixels.
    // Draws the update rectangle of the window.
    virtual void OnXRender(RDrawingSurface& surface, const RIntRect& rect);
    virtual void OnXResize(const RRealSize& size);
    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    // Scroll-bar codes as the window sends them (line, page, thumb, ends).
    virtual void OnHScroll(int code, long position);
    virtual void OnVScroll(int code, long position);
    virtual void OnXTimer(std::uintptr_t id);

    // --- Auto-scrolling while tracking. Points are local units.
    // Whether the point lies within kAutoScrollMargin of an edge of what is
    // visible (or beyond it) where the view can still scroll.
    virtual bool WillAutoScroll(const RRealPoint& point) const;
    // Runs the auto-scroll timer while a tracker is dragged to where the
    // view will auto-scroll, and stops it otherwise.
    virtual void SetupAutoScrollTimer(const RRealPoint& point);
    // Scrolls one step towards the edges near the point (within distance),
    // only in the directions given; answers whether the view moved.
    virtual bool AutoScroll(const RRealPoint& point, float distance, bool fUpdate, unsigned directions);
    bool IsAutoScrollTimerRunning() const { return m_fAutoScrollTimer; }

    // Redraws the window as well.
    void Invalidate(bool fErase) override;
    // The window takes the keyboard focus.
    void SetKeyFocus() override;
    // Going inactive also stops auto-scrolling and gives the mouse back.
    void OnXActivate(bool fActive) override;

protected:
    // Shows the view's scroll bars on the window's own.
    void OnScrollBarsChanged() override;
    // Scroll-bar code to a new position of the bar.
    static long ScrollPosition(const RScrollBar& bar, int code, long position);
    void KillAutoScrollTimer();

private:
    RRealPoint m_LastTrackPoint; // client pixels
    bool m_fAutoScrollTimer = false;
};

// The modifier flags of the views from a mouse message's key flags, and
// from the keyboard's present state.
unsigned ModifierFlagsFromMouseKeys(unsigned long keys);
unsigned GetModifierKeyState();
