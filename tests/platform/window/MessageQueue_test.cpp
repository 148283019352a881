/*
 * Sent and posted messages are checked on their way to a window's handler: a send runs the handler
 * and returns its result, while a post waits in the queue of the window's thread until a peek, a
 * get or the Qt loop takes it. Handlers are installed per window and message with On, and they
 * record what arrives in variables of the test. One test repeats this across two threads, which
 * meet through an event and a shared struct. The last group throws from handlers and expects a
 * reporter to receive the exception while the loop goes on. That reporter is global state, so the
 * fixture swaps it in and puts the previous one back.
 */
#include "platform/window/MessageQueue.h"

#include "platform/window/ExceptionReporter.h"
#include "platform/window/Threads.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

using namespace window_test;

namespace
{
class MessageQueue : public testing::Test, public RWindowFixture
{
};

TEST_F(MessageQueue, SendCallsTheProcedureAndAnswersItsResult)
{
    const HWND window = Create(WS_POPUP);
    On(window, WM_USER + 1,
       [](HWND, WPARAM wParam, LPARAM lParam) { return LRESULT(wParam * 100 + lParam); });
    // The handler computes 4 * 100 + 2 = 402. The send after it goes to a handle that names no
    // window and answers 0.
    EXPECT_EQ(SendMessage(window, WM_USER + 1, 4, 2), 402);
    EXPECT_EQ(SendMessage(HWND(0x7FFFFFF0u), WM_USER + 1, 4, 2), 0);
}

TEST_F(MessageQueue, PostsArriveInOrderAfterThePosterReturns)
{
    const HWND window = Create(WS_POPUP);
    std::vector<std::string> events;
    On(window, WM_USER,
       [&](HWND hwnd, WPARAM, LPARAM)
       {
           // The handler posts to its own window while it is still running. A post that called the
           // procedure directly would record "post 1" before "poster returns".
           for (WPARAM i = 1; i <= 3; ++i)
               PostMessage(hwnd, WM_USER + 1, i, 0);
           events.push_back("poster returns");
           return LRESULT(0);
       });
    On(window, WM_USER + 1,
       [&](HWND, WPARAM wParam, LPARAM)
       {
           events.push_back("post " + std::to_string(wParam));
           return LRESULT(0);
       });
    PostMessage(window, WM_USER, 0, 0);
    EXPECT_TRUE(events.empty()) << "posting never calls the procedure";
    RunQtLoop(); // the Qt loop drains the queue of the Qt thread
    const std::vector<std::string> expected = {"poster returns", "post 1", "post 2", "post 3"};
    EXPECT_EQ(events, expected);
}

TEST_F(MessageQueue, RangePeekRemovesOnlyMouseButtonMessages)
{
    const HWND window = Create(WS_POPUP);
    struct Posted
    {
        UINT message;
        bool removed;
    };
    // WM_MOUSEMOVE (0x200) and WM_RBUTTONDOWN (0x204) lie just outside the filtered range 0x201 to
    // 0x203, so an error of one at either bound would change the count of 3.
    const Posted posted[] = {
        {WM_MOUSEMOVE, false},    {WM_LBUTTONDOWN, true},  {WM_KEYDOWN, false}, {WM_LBUTTONUP, true},
        {WM_LBUTTONDBLCLK, true}, {WM_RBUTTONDOWN, false}, {WM_USER, false},
    };
    for (const Posted& p : posted)
        PostMessage(window, p.message, 0, 0);
    MSG message;
    int removed = 0;
    while (PeekMessage(&message, HWND(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE))
    {
        EXPECT_GE(message.message, WM_LBUTTONDOWN);
        EXPECT_LE(message.message, WM_LBUTTONDBLCLK);
        ++removed;
    }
    EXPECT_EQ(removed, 3);
    // Walks the same table and skips what the range peek took. The four left must come out as
    // mouse move, key down, right button down and WM_USER, with both bounds 0 meaning no filter.
    for (const Posted& p : posted)
    {
        if (p.removed)
            continue;
        ASSERT_TRUE(PeekMessage(&message, HWND(), 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, p.message) << "the rest keep their order";
    }
    EXPECT_FALSE(PeekMessage(&message, HWND(), 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueue, WindowFilterTakesTheWindowAndItsChildren)
{
    const HWND dialog = Create(WS_POPUP);
    const HWND control = Create(WS_CHILD, dialog, 1);
    const HWND inner = Create(WS_CHILD, control, 2);
    const HWND other = Create(WS_POPUP);
    // The unrelated window is posted to first, so a peek filtered on the dialog has to look past
    // the head of the queue.
    for (HWND window : {other, dialog, control, inner})
        PostMessage(window, WM_USER, window.id, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);

    MSG message;
    ASSERT_TRUE(PeekMessage(&message, dialog, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.hwnd, dialog) << "no-remove leaves it first";
    std::vector<HWND> taken;
    while (PeekMessage(&message, dialog, 0, 0, PM_REMOVE))
        taken.push_back(message.hwnd);
    EXPECT_EQ(taken, (std::vector<HWND>{dialog, control, inner}));
    ASSERT_TRUE(PeekMessage(&message, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, other);
    ASSERT_TRUE(PeekMessage(&message, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, HWND()) << "a thread message";
}

TEST_F(MessageQueue, QuitEndsGetMessageAfterWhatWasPosted)
{
    const HWND window = Create(WS_POPUP);
    PostMessage(window, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG message;
    EXPECT_EQ(GetMessage(&message, HWND(), 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_USER);
    // WM_QUIT makes GetMessage answer FALSE but still fills in the message, which is how the exit
    // code 3 can be read from wParam.
    EXPECT_EQ(GetMessage(&message, HWND(), 0, 0), FALSE);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    // The answer -1 counts as true in a plain condition, so a message loop has to compare with >
    // 0, as the worker's loop further down does.
    EXPECT_EQ(GetMessage(&message, HWND(0x7FFFFFF0u), 0, 0), -1) << "a filter window that does not exist";
}

TEST_F(MessageQueue, TranslateMessageQueuesTheCharacterNext)
{
    const HWND window = Create(WS_POPUP);
    struct Case
    {
        UINT message;
        WPARAM key;
        DWORD character;
        UINT expectedMessage;
        WPARAM expectedCharacter;
    };
    // A character of 0 leaves the translation to work from the key, so 'A' gives 'a'. A non-zero
    // one wins over the key, so 'A' with 0x00E9 gives 0x00E9. An expected message of 0 marks keys
    // that yield no character.
    const Case cases[] = {
        {WM_KEYDOWN, 'A', 0, WM_CHAR, 'a'},
        {WM_KEYDOWN, 'A', 0x00E9, WM_CHAR, 0x00E9},
        {WM_KEYDOWN, VK_RETURN, 0, WM_CHAR, 0x0D},
        {WM_SYSKEYDOWN, 'F', 0, WM_SYSCHAR, 'f'},
        {WM_KEYDOWN, VK_LEFT, 0, 0, 0},
        {WM_KEYUP, 'A', 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // This message is queued before the translation, so the character must overtake it to be
        // taken first.
        PostMessage(window, WM_USER, 0, 0);
        MSG key;
        key.hwnd = window;
        key.message = c.message;
        key.wParam = c.key;
        key.lPrivate = c.character;
        EXPECT_EQ(TranslateMessage(&key) != FALSE, c.expectedMessage != 0);
        MSG next;
        ASSERT_TRUE(PeekMessage(&next, HWND(), 0, 0, PM_REMOVE));
        if (c.expectedMessage)
        {
            EXPECT_EQ(next.message, c.expectedMessage);
            EXPECT_EQ(next.wParam, c.expectedCharacter);
            // Takes the WM_USER that was overtaken, which also leaves the queue empty for the next
            // case.
            ASSERT_TRUE(PeekMessage(&next, HWND(), 0, 0, PM_REMOVE));
        }
        EXPECT_EQ(next.message, WM_USER);
    }
}

TEST_F(MessageQueue, SendsCrossThreadsBothWaysAndAnswerTheResult)
{
    // The worker fills in workerWindow and workerGot before it sets ready, and the test reads them
    // after waiting for ready, so these plain fields need no lock. The handler writes
    // handlerThread on the UI thread itself.
    struct Shared
    {
        HWND uiWindow;
        HWND workerWindow;
        DWORD uiThread = 0;
        DWORD handlerThread = 0;
        LRESULT workerGot = 0;
        HANDLE ready;
    } shared;
    shared.uiWindow = Create(WS_POPUP);
    shared.uiThread = GetCurrentThreadId();
    shared.ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    On(shared.uiWindow, WM_USER + 1,
       [&](HWND, WPARAM wParam, LPARAM lParam)
       {
           shared.handlerThread = GetCurrentThreadId();
           return LRESULT(wParam + lParam);
       });

    DWORD workerId = 0;
    const HANDLE worker = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD
        {
            auto& s = *static_cast<Shared*>(parameter);
            s.workerWindow = CreateWindowEx(0, kRecorderClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(),
                                            HINSTANCE(), nullptr);
            RWindowFixture::On(s.workerWindow, WM_USER + 2,
                               [](HWND, WPARAM wParam, LPARAM)
                               { return LRESULT(GetCurrentThreadId() * 1000 + wParam); });
            // Blocks the worker until the UI thread has run the handler, which answers 40 + 2 =
            // 42.
            s.workerGot = SendMessage(s.uiWindow, WM_USER + 1, 40, 2);
            // Ends the GetMessage in which the UI thread is waiting. The send alone would not, as
            // it is served inside that call without being returned from it.
            PostMessage(s.uiWindow, WM_USER + 9, 0, 0);
            SetEvent(s.ready);
            MSG message;
            while (GetMessage(&message, HWND(), 0, 0) > 0)
                DispatchMessage(&message);
            return static_cast<DWORD>(message.wParam);
        },
        &shared, 0, &workerId);
    ASSERT_TRUE(worker);

    // The UI thread serves the worker's send while it waits for its own message.
    MSG posted;
    // The filter admits WM_USER + 9 alone, yet the worker's WM_USER + 1 is still handled here
    // because it is sent, not posted.
    ASSERT_EQ(GetMessage(&posted, HWND(), WM_USER + 9, WM_USER + 9), TRUE);
    ASSERT_EQ(WaitForSingleObject(shared.ready, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(shared.workerGot, 42);
    EXPECT_EQ(shared.handlerThread, shared.uiThread) << "the handler ran on the window's own thread";
    EXPECT_EQ(GetWindowBackingImage(shared.workerWindow), nullptr) << "worker windows are message-only";
    // The worker is in its message loop by now or about to enter it, and serves this send there.
    // The thread id in the result proves that the handler ran on the worker.
    EXPECT_EQ(SendMessage(shared.workerWindow, WM_USER + 2, 7, 0), static_cast<LRESULT>(workerId * 1000 + 7));

    // The 5 travels as wParam of WM_QUIT, ends the worker's loop and becomes the thread's exit
    // code.
    PostThreadMessage(workerId, WM_QUIT, 5, 0);
    EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(worker, &code);
    EXPECT_EQ(code, 5u);
    EXPECT_FALSE(IsWindow(shared.workerWindow)) << "a thread's windows end with it";
    EXPECT_FALSE(PostThreadMessage(workerId, WM_USER, 0, 0));
    CloseHandle(worker);
    CloseHandle(shared.ready);
    PumpAll();
}

std::vector<std::string> gReports;
void RecordReport(std::exception_ptr error)
{
    // An exception_ptr gives no direct access to its exception, so it is thrown again here to read
    // the text.
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& thrown)
    {
        gReports.push_back(thrown.what());
    }
}

// Sends reports to gReports for the length of one test. The list is emptied first, because the
// parameterised runs share it within a process.
class ExceptionFromLoop : public MessageQueue, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        gReports.clear();
        m_previous = SetExceptionReporter(&RecordReport);
    }
    void TearDown() override { SetExceptionReporter(m_previous); }

private:
    RExceptionReporter m_previous = nullptr;
};

TEST_P(ExceptionFromLoop, IsReportedAndTheLoopGoesOn)
{
    const std::string kind = GetParam();
    RFakeClock clock;
    const HWND window = Create(WS_POPUP | WS_VISIBLE);
    // Lets the messages from creating and showing the window run out before the throwing handler
    // goes in, so that they add no report.
    RunQtLoop();
    const auto thrower = [kind](HWND, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error(kind); };
    int later = 0;
    On(window, WM_USER + 7, [&](HWND, WPARAM, LPARAM) { return LRESULT(++later); });
    if (kind == "paint")
    {
        On(window, WM_PAINT, thrower);
        InvalidateRect(window, nullptr, TRUE);
    }
    else if (kind == "timer")
    {
        On(window, WM_TIMER, thrower);
        SetTimer(window, 1, 10, nullptr);
        // Moving the fake clock by the whole period of 10 makes the timer due without real
        // waiting.
        clock.Advance(10);
    }
    else
    {
        On(window, WM_COMMAND, thrower);
        PostMessage(window, WM_COMMAND, 5, 0);
    }
    // Queued behind the failing work, so it is counted only if the loop outlives the exception.
    PostMessage(window, WM_USER + 7, 0, 0);
    RunQtLoop();
    EXPECT_EQ(gReports, (std::vector<std::string>{kind}));
    EXPECT_EQ(later, 1) << "the next message still arrives";
    // Matters for the timer case. The other kinds set no timer, and the result is ignored.
    KillTimer(window, 1);
    PostMessage(window, WM_USER + 7, 0, 0);
    RunQtLoop();
    EXPECT_EQ(later, 2);
    EXPECT_EQ(gReports.size(), 1u) << "a failed paint is not repeated for ever";
}

INSTANTIATE_TEST_SUITE_P(Handlers, ExceptionFromLoop, testing::Values("paint", "timer", "command"));
} // namespace
