/*
 * Checks when the message loop may run its idle pass, first on the trigger alone and then in a
 * running application. The trigger starts out wanting one pass, uses that wish up when it runs,
 * and wants another after an event that could change what the user sees in the bars. Paints and Qt
 * timers do not count, otherwise a pass that repaints would call for the next one without end. The
 * last test runs the real loop and counts its passes.
 */
#include "platform/shell/IdleTrigger.h"

#include "platform/shell/CWinApp.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Threads.h"
#include "platform/window/Messages.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <memory>

using namespace shell_test;

namespace
{
// Nothing ties the trigger to the widget, so the events sent to it are noticed application-wide.
class IdleTriggerTest : public RShellFixture
{
protected:
    // Answers whether the trigger runs a pass now.
    bool Runs()
    {
        bool ran = false;
        // The callback runs before the call returns or not at all, so the flag holds the answer.
        m_trigger.RunIfWanted([&] { ran = true; });
        return ran;
    }

    RIdleTrigger m_trigger;
    QWidget m_widget;
};

TEST_F(IdleTriggerTest, TheFirstPassRunsThenNoneUntilSomethingHappens)
{
    EXPECT_TRUE(Runs());
    EXPECT_FALSE(Runs());
}

TEST_F(IdleTriggerTest, PaintingAndQtsOwnTimersAskForNoPassButInputAndPostedWorkDo)
{
    // Uses up the pass a new trigger starts with, so the later answers depend on the events alone.
    ASSERT_TRUE(Runs());
    QPaintEvent paint(QRect(0, 0, 4, 4));
    QCoreApplication::sendEvent(&m_widget, &paint);
    QTimerEvent caretBlink(1);
    QCoreApplication::sendEvent(&m_widget, &caretBlink);
    EXPECT_FALSE(Runs()) << "a repaint or a blink changes nothing the bars show";

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&m_widget, &key);
    EXPECT_TRUE(Runs());
    EXPECT_FALSE(Runs());

    QEvent posted(QEvent::User);
    QCoreApplication::sendEvent(&m_widget, &posted);
    EXPECT_TRUE(Runs()) << "the message queue wakes the loop with a custom event";
}

TEST_F(IdleTriggerTest, WhatThePassItselfDeliversAsksForNoOtherPass)
{
    // The key press would ask for a pass if it came from outside; sent during the pass it must
    // leave no wish behind.
    m_trigger.RunIfWanted(
        [&]
        {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
            QCoreApplication::sendEvent(&m_widget, &key);
        });
    EXPECT_FALSE(Runs());
}

TEST(IdleTriggerKinds, OnlyPresentationEventsLeaveIdleAlone)
{
    struct RCase
    {
        QEvent::Type type;
        bool wakes;
    };
    const RCase cases[] = {
        {QEvent::Paint, false},           {QEvent::UpdateRequest, false}, {QEvent::Expose, false},
        {QEvent::LayoutRequest, false},   {QEvent::Timer, false},         {QEvent::DeferredDelete, false},
        {QEvent::MouseButtonPress, true}, {QEvent::KeyPress, true},       {QEvent::FocusIn, true},
        {QEvent::MetaCall, true},         {QEvent::User, true},
    };
    for (const RCase& testCase : cases)
        EXPECT_EQ(RIdleTrigger::WakesIdle(testCase.type), testCase.wakes) << testCase.type;
}

class CWinAppIdleTest : public RShellFixture
{
};

// An update handler that repaints used to bring the loop straight back to
// idle, over and over, while the user did nothing.
TEST_F(CWinAppIdleTest, RunRepeatsTheUpdatePassOnlyAfterAPostedMessageNotAfterItsOwnRepaint)
{
    // Asks for a repaint in each pass. The widget is shown first, since Qt does not paint a hidden
    // one.
    class RRepaintingApp : public CWinApp
    {
    public:
        RRepaintingApp() : CWinApp("Idle") { m_widget.show(); }
        int updatePasses = 0;
        BOOL OnIdle(LONG count) override
        {
            // Count 0 marks the start of a new idle round; higher counts continue the same one and
            // are not counted as update passes.
            if (count == 0)
            {
                m_widget.update();
                // The first pass posts a message, which must bring exactly one more. The second
                // sets a 50 ms timer to leave the loop, giving a repaint that wakes idle time to
                // push the count past 2.
                if (++updatePasses == 1)
                    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);
                else
                    QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
            }
            return CWinApp::OnIdle(count);
        }

    private:
        QWidget m_widget;
    };
    RRepaintingApp app;
    app.Run();
    EXPECT_EQ(app.updatePasses, 2);
}
} // namespace
