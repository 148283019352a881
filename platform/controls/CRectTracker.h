// The class library's rectangle tracker: a frame with eight resize handles
// that is drawn over a window and moved or resized with the mouse. Its
// tracking runs from the window's own mouse messages (BeginTrack on the
// press, TrackTo on each move, EndTrack on the release) rather than in a
// loop of its own.
#pragma once

#include "platform/WinTypes.h"

class CRectTracker
{
public:
    enum EStyle : UINT
    {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum EHit : int
    {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    static constexpr int kDefaultHandleSize = 5;

    CRectTracker() = default;
    CRectTracker(const RECT& rect, UINT style) : m_rect(rect), m_nStyle(style) {}

    // The part of the tracker at point (client pixels).
    int HitTest(POINT point) const;
    // The sizing or moving cursor over the tracker at the pointer; FALSE
    // when the pointer is not over it.
    BOOL SetCursor(HWND window, UINT hitTest) const;
    void Draw(HDC dc) const;
    // The frame with its outside handles or hatching.
    void GetTrueRect(RECT* rect) const;

    // Starts moving or resizing by the part at point; false when the point
    // misses the tracker. clipTo (null for none) bounds the frame.
    bool BeginTrack(POINT point, const RECT* clipTo);
    void TrackTo(POINT point);
    // Ends the track; TRUE when the frame changed.
    BOOL EndTrack();
    bool IsTracking() const { return m_nTrackHit != hitNothing; }

    RECT m_rect{};
    UINT m_nStyle = 0;
    int m_nHandleSize = kDefaultHandleSize;
    SIZE m_sizeMin{2 * kDefaultHandleSize, 2 * kDefaultHandleSize};

private:
    RECT HandleRect(int handle) const;

    int m_nTrackHit = hitNothing;
    POINT m_ptStart{};
    RECT m_rcStart{};
    RECT m_rcClip{};
    bool m_fClip = false;
};
