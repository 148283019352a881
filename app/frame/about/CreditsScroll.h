// The credits page's tick machine: with a tick every 50 ms, each page comes
// up, pauses about ten seconds, then the next slides up from below in
// eleven steps, and the cycle starts again.
#pragma once

#include <cmath>

class RCreditsScroll
{
public:
    enum class EAction
    {
        kNone,
        kShowNextPage,
        kScroll, // paint at SourceTop()
    };

    static constexpr int kTickMs = 50;
    static constexpr int kScrollStart = 10000;
    static constexpr int kScrollEnd = 10500;

    // pageHeight: the visible height h; the step is ceil(h x 0.1f).
    explicit RCreditsScroll(int pageHeight)
        : m_nPageHeight(pageHeight), m_dStep(std::ceil(double(pageHeight) * double(0.1f)))
    {
    }

    EAction Tick()
    {
        EAction action = EAction::kNone;
        if (m_nTicks == 0)
            action = EAction::kShowNextPage;
        else if (m_nTicks >= kScrollStart && m_nTicks <= kScrollEnd)
        {
            // The last step would read past the bitmap's lower half.
            m_nSourceTop = m_nOffset < m_nPageHeight ? m_nOffset : m_nPageHeight;
            m_nOffset += int(m_dStep);
            action = EAction::kScroll;
        }
        else if (m_nTicks > kScrollEnd)
        {
            m_nOffset = 0;
            m_nTicks = -kTickMs;
        }
        m_nTicks += kTickMs;
        return action;
    }

    // A click in the pause brings the next page up at the next tick.
    void Click()
    {
        if (m_nTicks < kScrollStart)
        {
            m_nTicks = 0;
            m_nOffset = 0;
        }
    }

    // A new page is shown from its top.
    void ShowTop() { m_nSourceTop = 0; }

    int SourceTop() const { return m_nSourceTop; }
    int Ticks() const { return m_nTicks; }
    double Step() const { return m_dStep; }

private:
    int m_nPageHeight;
    double m_dStep;
    int m_nTicks = 0;
    int m_nOffset = 0;
    int m_nSourceTop = 0;
};
