#pragma once
// Decides when the message loop's idle passes run: once after the loop has
// handled something that can change what bars, titles and status texts show
// (input, posted messages, timers the program set), and not again after
// painting or a caret's blink, which the idle passes themselves cause.

#include <QEvent>
#include <QObject>

class RIdleTrigger : public QObject
{
public:
    // Watches every event of the running application; the first idle pass
    // is wanted.
    RIdleTrigger();
    ~RIdleTrigger() override;
    RIdleTrigger(const RIdleTrigger&) = delete;
    RIdleTrigger& operator=(const RIdleTrigger&) = delete;

    // Runs the pass when one is wanted and clears the wish; what the pass
    // itself delivers (its sent messages, its repaints) is no reason for
    // another.
    template <typename TPass>
    void RunIfWanted(TPass&& pass)
    {
        if (!m_wanted || m_inPass)
            return;
        m_wanted = false;
        m_inPass = true;
        struct REnd
        {
            bool& inPass;
            ~REnd() { inPass = false; }
        } end{m_inPass};
        pass();
    }

    // Painting, layout and Qt's own timers (a line edit's blinking caret)
    // are what idle work leads to, not news it must follow.
    static bool WakesIdle(QEvent::Type type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_wanted = true;
    bool m_inPass = false;
};
