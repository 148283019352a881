/*
 * Checks that making, activating, opening and closing documents through RStandaloneApplication
 * keeps the MDI child frames, the views and the global active object in step. The fixture builds a
 * main frame and registers one document template, whose three factories make the document, the
 * child frame and the view. The tests then act through the application or a window message and
 * compare its document list with the child the main frame reports as active. The main window has
 * to be set before a document is made, because CreateNewDocument returns null without it.
 */
#include "framework/application/RMdiChildFrame.h"

#include "framework/application/RStandaloneApplication.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/fileformats/RFileFormat.h"
#include "framework/views/RStandaloneView.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace shell_test;

namespace
{
std::string TextOf(HWND window)
{
    // The zeroed buffer leaves an empty string when there is no title to copy. A title longer than
    // 127 characters is cut, since the last place goes to the terminator.
    char text[128] = {};
    ::GetWindowText(window, text, sizeof text);
    return text;
}

class MdiDocumentsTest : public RShellFixture
{
protected:
    MdiDocumentsTest()
    {
        m_pMainFrame = new CMDIFrameWnd;
        EXPECT_TRUE(m_pMainFrame->LoadFrame(kMainFrame));
        m_app.m_pMainWnd = m_pMainFrame;
        m_pMainFrame->MoveWindow(0, 0, 640, 480);
        RApplication::m_gsApplicationGlobals.m_pApplication = &m_Application;
        RFileFormatCollection formats;
        formats.Add(std::make_unique<RNativeFileFormat>(RFileType("Designs", {"dsn"})));
        m_Application.RegisterDocument(
            kDocumentTemplate,
            []
            {
                auto document = std::make_unique<RStandaloneDocument>();
                // Each document from this factory starts with one box, so the drawing test has
                // something to find.
                document->AddComponent(MakeTestBox(RRealRect(1440, 1440, 2880, 2880)));
                return document;
            },
            [] { return new RMdiChildFrame; }, [] { return new RStandaloneView; }, std::move(formats));
    }
    ~MdiDocumentsTest() override
    {
        // Documents are closed from the last to the first while the main frame and the global
        // application pointer are still in place. The loop ends only because CloseDocument takes
        // the document out of the list.
        while (!m_Application.GetDocuments().empty())
            m_Application.CloseDocument(m_Application.GetDocuments().back().get());
        RApplication::m_gsApplicationGlobals.m_pApplication = nullptr;
        if (m_pMainFrame->GetSafeHwnd())
            m_pMainFrame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    // Gives the document's first view, or null if it has no view or the first one is of another
    // class.
    static RStandaloneView* ViewOf(RStandaloneDocument* document)
    {
        const auto& views = document->CDocument::GetViews();
        return views.empty() ? nullptr : dynamic_cast<RStandaloneView*>(views.front());
    }

    // Members are destroyed in reverse order, so m_Application goes before the box manager and the
    // CWinApp.
    CWinApp m_app{"MdiDocumentsTest"};
    ScopedTestBoxManager m_Manager;
    RStandaloneApplication m_Application;
    CMDIFrameWnd* m_pMainFrame = nullptr;
};

TEST_F(MdiDocumentsTest, ANewDocumentOpensInAChildFrameShowingItsView)
{
    RStandaloneDocument* document = m_Application.CreateNewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(m_Application.GetDocuments().size(), 1u);
    EXPECT_EQ(m_Application.GetDocuments().front().get(), document);

    auto* child = dynamic_cast<RMdiChildFrame*>(m_pMainFrame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(::GetParent(child->GetSafeHwnd()), m_pMainFrame->m_hWndMDIClient);
    RStandaloneView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(child->GetActiveView(), view);
    EXPECT_EQ(child->GetRView(), view);
    EXPECT_EQ(view->GetRDocument(), document) << "the view shows the document's components";
    EXPECT_TRUE(view->IsReady());
    EXPECT_EQ(document->GetTitle(), "Picture1");
    EXPECT_NE(TextOf(child->GetSafeHwnd()).find("Picture1"), std::string::npos);
    EXPECT_EQ(RApplication::m_gsApplicationGlobals.m_pActiveObject, view);

    // It draws the document's box.
    ::UpdateWindow(view->GetSafeHwnd());
    const HDC dc = ::GetDC(view->GetSafeHwnd());
    // The box spans 1440 to 2880 document units on both axes, so this pixel must lie inside it
    // once the view has scaled it.
    EXPECT_EQ(::GetPixel(dc, 144, 144), RGB(200, 30, 30));
    ::ReleaseDC(view->GetSafeHwnd(), dc);
}

TEST_F(MdiDocumentsTest, TheActiveObjectFollowsTheActiveChild)
{
    RStandaloneDocument* first = m_Application.CreateNewDocument();
    RStandaloneDocument* second = m_Application.CreateNewDocument();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitle(), "Picture2");
    EXPECT_EQ(RApplication::m_gsApplicationGlobals.m_pActiveObject, ViewOf(second));
    // MDIActivate needs the child frame, so the test goes from the document to its view and on to
    // the parent frame.
    m_pMainFrame->MDIActivate(ViewOf(first)->GetParentFrame());
    EXPECT_EQ(RApplication::m_gsApplicationGlobals.m_pActiveObject, ViewOf(first));
}

TEST_F(MdiDocumentsTest, ClosingTheChildClosesTheDocument)
{
    RStandaloneDocument* document = m_Application.CreateNewDocument();
    ASSERT_NE(document, nullptr);
    CMDIChildWnd* child = m_pMainFrame->MDIGetActive();
    // SendMessage returns after the close has been handled, so the checks can follow at once.
    // Neither document nor child is used again.
    child->SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_Application.GetDocuments().empty());
    EXPECT_EQ(m_pMainFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(RApplication::m_gsApplicationGlobals.m_pActiveObject, nullptr);
    // The application and its template keep separate document lists, and closing must empty both.
    EXPECT_TRUE(m_Application.GetDocTemplate()->GetDocuments().empty());
}

TEST_F(MdiDocumentsTest, AnOpenedFileShowsInAChildFrameTitledByItsName)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "designer-mdi-open";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "card.dsn").string();
    {
        // The inner scope ends the saved document before the file is opened, so what is checked
        // below comes from the file.
        RStandaloneDocument saved;
        saved.AddComponent(MakeTestBox(RRealRect(0, 0, 720, 720)));
        saved.AddComponent(MakeTestBox(RRealRect(720, 0, 1440, 720)));
        m_Application.GetFileFormats().FindWriter(path.c_str())->Write(saved, path.c_str());
    }
    RStandaloneDocument* document = m_Application.OpenFile(path.c_str());
    ASSERT_NE(document, nullptr);
    // The template's factory puts one box in a document it makes. A count of two shows that only
    // the boxes from the file are present.
    EXPECT_EQ(document->GetComponentCollection().Count(), 2u);
    EXPECT_EQ(document->GetTitle(), "card.dsn");
    auto* child = dynamic_cast<RMdiChildFrame*>(m_pMainFrame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetRView(), ViewOf(document));
    EXPECT_NE(TextOf(child->GetSafeHwnd()).find("card.dsn"), std::string::npos);
    // A file no format reads opens no window.
    EXPECT_EQ(m_Application.OpenFile((folder / "missing.dsn").string().c_str()), nullptr);
    EXPECT_EQ(m_pMainFrame->MDIGetActive(), child);
    EXPECT_EQ(m_Application.GetDocuments().size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST_F(MdiDocumentsTest, WithoutAMainFrameNoDocumentIsMade)
{
    // Only the application's main window is taken away. The frame itself lives on and is put back
    // at the end.
    m_app.m_pMainWnd = nullptr;
    EXPECT_EQ(m_Application.CreateNewDocument(), nullptr);
    EXPECT_TRUE(m_Application.GetDocuments().empty());
    EXPECT_TRUE(m_Application.GetDocTemplate()->GetDocuments().empty());
    m_app.m_pMainWnd = m_pMainFrame;
}
} // namespace
