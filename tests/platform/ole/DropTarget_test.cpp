/*
 * Sends hand-made Qt drag events to a window's widget and checks what a registered COleDropTarget
 * hears and what the events answer. The recording target accepts a single format, keeps the last
 * keys, point and bytes it was given, and can be told to throw. Registration ties it to the
 * widget, so each test registers first and then sends an enter, followed in some by a drop or a
 * leave. The remaining cases revoke the target, or destroy its window, before that tie is used
 * again.
 */
#include "platform/ole/DropTarget.h"

#include "../window/WindowTestSupport.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/window/CWnd.h"
#include "platform/window/ExceptionReporter.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
constexpr const char* kComponentFormat = "IKD 5.0 Drag&Drop";

// Accepts drags that carry the component format; remembers what it saw.
class RRecordingTarget : public COleDropTarget
{
public:
    // Hears the enter event too: the tests send no move events, yet read the keys and point
    // recorded here. The recording comes before the throw, so a failing call is still counted.
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, POINT point) override
    {
        ++overs;
        lastKeys = keyState;
        lastPoint = point;
        if (throwOnOver)
            throw std::runtime_error("drag handler failed");
        return data->IsDataAvailable(kComponentFormat) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { ++leaves; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, POINT point) override
    {
        const std::vector<std::uint8_t> bytes = data->GetData(kComponentFormat);
        dropped.assign(bytes.begin(), bytes.end());
        dropEffect = effect;
        lastPoint = point;
        return TRUE;
    }

    int overs = 0;
    int leaves = 0;
    bool throwOnOver = false;
    DWORD lastKeys = 0;
    POINT lastPoint;
    std::string dropped;
    DROPEFFECT dropEffect = DROPEFFECT_NONE;
};

// The caller owns the result and must keep it until its events are done, since Qt's drag events
// only point at their mime data. The text is taken up to its terminating NUL.
QMimeData* ComponentData(const char* bytes)
{
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(ClipboardMimeType(kComponentFormat)), QByteArray(bytes));
    return data;
}

class DropTargetTest : public ::testing::Test, protected window_test::RWindowFixture
{
protected:
    void SetUp() override
    {
        m_window.Attach(Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        ASSERT_NE(GetWindowWidget(m_window.GetSafeHwnd()), nullptr);
    }
    void TearDown() override
    {
        // Revoked while m_window still holds its handle; the wrapper lets go of the window
        // afterwards.
        m_target.Revoke();
        m_window.Detach();
    }

    // sendEvent delivers before it returns, so the event's accepted flag and drop action can be
    // read straight after.
    bool Send(QEvent& event) { return QCoreApplication::sendEvent(GetWindowWidget(m_window.GetSafeHwnd()), &event); }

    CWnd m_window;
    RRecordingTarget m_target;
};
} // namespace

TEST_F(DropTargetTest, AcceptsTheProgramsFormatAndDeliversTheDrop)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    QMimeData* data = ComponentData("component bytes");
    QDragEnterEvent enter(QPoint(12, 30), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::ShiftModifier);
    Send(enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    EXPECT_EQ(m_target.lastKeys, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(m_target.lastPoint, (POINT{12, 30}));

    // The drop uses another point than the enter, so the check on lastPoint proves that OnDrop got
    // its own position.
    QDropEvent drop(QPointF(40, 50), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    Send(drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(m_target.dropped, "component bytes");
    EXPECT_EQ(m_target.dropEffect, DROPEFFECT_COPY);
    EXPECT_EQ(m_target.lastPoint, (POINT{40, 50}));
    delete data;
}

TEST_F(DropTargetTest, RefusesForeignDataAndHearsTheLeave)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    QMimeData text;
    text.setText("plain text");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    Send(enter);
    EXPECT_FALSE(enter.isAccepted());

    // A refused enter comes first and an accepted one second, so the count of 1 belongs to the
    // single leave event.
    QMimeData* data = ComponentData("x");
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    Send(accepted);
    QDragLeaveEvent leave;
    Send(leave);
    EXPECT_EQ(m_target.leaves, 1);
    delete data;
}

TEST_F(DropTargetTest, AnErrorInAHandlerIsReportedAndRefusesTheDrag)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    m_target.throwOnOver = true;
    int reports = 0;
    // The reporter lambda captures nothing and reaches the local count through this static
    // pointer. The previous reporter is put back before the test ends, because the pointer would
    // then outlive the count.
    static int* counter = nullptr;
    counter = &reports;
    const RExceptionReporter previous = SetExceptionReporter([](std::exception_ptr) { ++*counter; });
    QMimeData* data = ComponentData("x");
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    Send(enter);
    SetExceptionReporter(previous);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(enter.isAccepted());
    delete data;
}

TEST_F(DropTargetTest, ARevokedTargetHearsNothing)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    m_target.Revoke();
    // Running the loop lets any work still queued after Revoke finish before the enter arrives.
    window_test::RunQtLoop();
    QMimeData* data = ComponentData("x");
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    Send(enter);
    EXPECT_EQ(m_target.overs, 0);
    delete data;
}

TEST_F(DropTargetTest, AWindowDestroyedFirstLeavesTheTargetSafe)
{
    // A separate target and window are used because SetUp's window has to last until TearDown.
    RRecordingTarget target;
    CWnd window;
    window.Attach(Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ASSERT_TRUE(target.Register(&window));
    DestroyWindow(window.Detach());
    window_test::RunQtLoop();
    target.Revoke(); // must not touch the filter its widget took down
    // There is no value to compare: the test passes if Revoke returns normally after the widget
    // has gone.
    SUCCEED();
}
