#include "platform/window/Window.h"

#include "tests/platform/window/WindowTestSupport.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace window_test;

namespace
{
class WidgetOwnership : public testing::Test, public RWindowFixture
{
protected:
    static void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Qt widgets of other kinds (a file chooser, a colour picker) live on our
// windows' widgets: a window's teardown must leave them to Qt, and Qt
// deleting them (or our widgets with them) must leave no record pointing at
// a freed widget, whichever goes first.
TEST_F(WidgetOwnership, ForeignChildWidgetsAndOurChildWindowsTearDownInAnyOrder)
{
    enum class EFirst
    {
        kParentWindow,    // DestroyWindow on the parent takes the whole tree
        kChildWindow,     // our child window goes, then the parent
        kForeignWidget,   // Qt deletes the foreign widget, then the parent goes
        kParentWidget,    // Qt deletes the parent's widget, then the windows go
        kForeignDestroys, // the foreign widget's teardown destroys the parent window
    };
    struct RCase
    {
        const char* name;
        EFirst first;
        bool hostedInForeign; // our child's widget sits inside the foreign widget
    };
    const RCase cases[] = {
        {"parent window", EFirst::kParentWindow, false},
        {"parent window, hosted", EFirst::kParentWindow, true},
        {"child window", EFirst::kChildWindow, false},
        {"child window, hosted", EFirst::kChildWindow, true},
        {"foreign widget", EFirst::kForeignWidget, false},
        {"foreign widget, hosted", EFirst::kForeignWidget, true},
        {"parent widget", EFirst::kParentWidget, false},
        {"parent widget, hosted", EFirst::kParentWidget, true},
        {"foreign teardown destroys", EFirst::kForeignDestroys, false},
        {"foreign teardown destroys, hosted", EFirst::kForeignDestroys, true},
    };
    for (const RCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{50, 50, 350, 250});
        const HWND child = Create(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 110, 60});
        const HWND grandchild = Create(WS_CHILD | WS_VISIBLE, child, 2, RECT{5, 5, 25, 25});
        ASSERT_TRUE(WidgetOf(top) && WidgetOf(child) && WidgetOf(grandchild));
        QPointer<QWidget> foreign = new QWidget(WidgetOf(top));
        QPointer<QWidget> inner = new QWidget(foreign);
        foreign->show();
        if (test.hostedInForeign)
            WidgetOf(child)->setParent(foreign);
        if (test.first == EFirst::kForeignDestroys)
            QObject::connect(inner, &QObject::destroyed, [top] { DestroyWindow(top); });

        switch (test.first)
        {
        case EFirst::kChildWindow:
            EXPECT_TRUE(DestroyWindow(child));
            DeleteDeferred();
            break;
        case EFirst::kForeignWidget:
            delete foreign.data();
            break;
        case EFirst::kParentWidget:
        case EFirst::kForeignDestroys:
            delete WidgetOf(top);
            break;
        case EFirst::kParentWindow:
            break;
        }
        EXPECT_EQ(IsWindow(child),
                  test.first != EFirst::kChildWindow && test.first != EFirst::kForeignDestroys);
        DestroyWindow(top);
        DeleteDeferred();

        EXPECT_FALSE(IsWindow(top));
        EXPECT_FALSE(IsWindow(child));
        EXPECT_FALSE(IsWindow(grandchild));
        EXPECT_TRUE(foreign.isNull()) << "Qt deletes the foreign widget with our widget";
        EXPECT_TRUE(inner.isNull());
    }
}

// A window whose widget went with a foreign host keeps working without one.
TEST_F(WidgetOwnership, AWindowOutlivingItsWidgetStillAnswers)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{50, 50, 350, 250});
    const HWND child = Create(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 110, 60});
    QPointer<QWidget> host = new QWidget(WidgetOf(top));
    WidgetOf(child)->setParent(host);
    delete host.data();
    EXPECT_EQ(WidgetOf(child), nullptr);
    EXPECT_TRUE(SetWindowPos(child, HWND(), 20, 20, 50, 40, SWP_NOZORDER));
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(child);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(child));
}
} // namespace
