// A request to end the program (a closing session's SIGTERM) with a changed
// project open: the first asks as the frame's close does, one that comes
// while the question is open ends the program without asking again.
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RProjInfoTable.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/window/ModalLoops.h"
#include "tests/app/StartupTestSupport.h"

#include <QCoreApplication>

#include <chrono>

namespace
{
class TerminationTest : public StartupTest
{
protected:
    TerminationTest()
    {
        QueueClosedPicker();
        m_fStarted = m_Application.InitInstance() != FALSE;
        m_Frame = m_Application.m_pMainWnd ? m_Application.m_pMainWnd->GetSafeHwnd() : HWND();
    }
    ~TerminationTest() override
    {
        SetMessageBoxSink(std::move(m_PreviousSink));
        DiscardChanges(m_Application);
        if (auto* frame = dynamic_cast<RCorvaneMainframe*>(m_Application.m_pMainWnd))
            frame->CloseAllDocuments();
        m_Application.ExitInstance();
    }

    void OpenChangedCard()
    {
        const EProjType type = 11;
        RCorvaneDocument* document = m_Application.CreateProjectDocument(
            RProjectParams(type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
        ASSERT_NE(document, nullptr);
        document->InitialUpdate();
        document->SetModifiedFlag(TRUE);
    }

    // The question about the changes, answered by onQuestion as a real
    // message box's loop would run it.
    void AnswerQuestions(std::function<int()> onQuestion)
    {
        m_PreviousSink = SetMessageBoxSink(
            [this, onQuestion = std::move(onQuestion)](const RMessageBoxCall& call)
            {
                m_Questions.push_back(call.text);
                const RModalLoopScope loop([] {});
                return onQuestion();
            });
    }

    // Turns the event loop until the frame is gone or the wait has passed.
    bool FrameCloses(std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (IsWindow(m_Frame) && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !IsWindow(m_Frame);
    }

    RCorvaneApplication m_Application;
    bool m_fStarted = false;
    HWND m_Frame;
    std::vector<std::string> m_Questions;
    RMessageBoxSink m_PreviousSink;
};

TEST_F(TerminationTest, TheFirstRequestAsksAboutChangesAndCancelKeepsTheProgram)
{
    ASSERT_TRUE(m_fStarted);
    OpenChangedCard();
    AnswerQuestions([] { return IDCANCEL; });
    m_Application.RequestTermination();
    EXPECT_FALSE(FrameCloses(std::chrono::milliseconds(300)));
    EXPECT_EQ(m_Questions.size(), 1u);
}

TEST_F(TerminationTest, ASecondRequestWhileTheQuestionIsOpenEndsWithoutAskingAgain)
{
    ASSERT_TRUE(m_fStarted);
    OpenChangedCard();
    AnswerQuestions(
        [this]
        {
            if (m_Questions.size() == 1)
            {
                // The box's loop is cancelled, so it answers Cancel.
                m_Application.RequestTermination();
                return IDCANCEL;
            }
            return IDYES;
        });
    m_Application.RequestTermination();
    EXPECT_TRUE(FrameCloses());
    EXPECT_EQ(m_Questions.size(), 1u);
}

TEST_F(TerminationTest, WithoutChangesOneRequestEndsTheProgram)
{
    ASSERT_TRUE(m_fStarted);
    AnswerQuestions([] { return IDCANCEL; });
    m_Application.RequestTermination();
    EXPECT_TRUE(FrameCloses());
    EXPECT_TRUE(m_Questions.empty());
}
} // namespace
