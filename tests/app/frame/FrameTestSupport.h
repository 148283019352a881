// Main frame tests: the program started with a keyword project, so its main
// frame, bars and one document are there, and a probe document kind whose
// view hears the commands that reach it and whose documents may refuse to
// close.
#pragma once

#include "app/RCorvaneMainframe.h"
#include "framework/application/RMdiChildFrame.h"
#include "framework/documents/RStandaloneDocument.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CView.h"
#include "tests/app/StartupTestSupport.h"

#include <memory>
#include <vector>

namespace frame_test
{
inline constexpr UINT kViewCommand = 8252;

class RProbeDocument : public RStandaloneDocument
{
public:
    // While refuse is set the base class is not called, so the document stays open.
    void OnCloseDocument() override
    {
        if (!refuse)
            RStandaloneDocument::OnCloseDocument();
    }
    bool refuse = false;
};

class RProbeView : public CView
{
public:
    void OnDraw(CDC*) override {}
    std::vector<UINT> heard;

protected:
    LRESULT OnCommandHeard(const MSG& message)
    {
        // The low word of a WM_COMMAND wParam is the command id; the high word, a notification
        // code, is dropped.
        heard.push_back(LOWORD(message.wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

class RFrameTest : public StartupTest
{
protected:
    // A constructor cannot use the ASSERT macros, so failure is kept in started and frame: frame
    // is null when the main window is missing or of another type.
    RFrameTest()
    {
        m_Application.SetCommandLine({"-Certificate"});
        started = m_Application.InitInstance() != FALSE;
        frame = dynamic_cast<RCorvaneMainframe*>(m_Application.m_pMainWnd);
    }
    // Refusals are lifted first, or a refusing probe would ignore CloseAllDocuments and still be
    // open at ExitInstance.
    ~RFrameTest() override
    {
        for (CDocument* document : m_Probes.GetDocuments())
            static_cast<RProbeDocument*>(document)->refuse = false;
        DiscardChanges(m_Application);
        if (frame)
            frame->CloseAllDocuments();
        m_Application.ExitInstance();
    }

    // A null path opens a new, unnamed document. The refuse flag is set only once it is open, and
    // null is returned when opening fails.
    RProbeDocument* OpenProbe(bool refuse = false)
    {
        auto* document = static_cast<RProbeDocument*>(m_Probes.OpenDocumentFile(nullptr));
        if (document)
            document->refuse = refuse;
        return document;
    }
    RProbeView* ProbeView(RProbeDocument* document)
    {
        // Null for a null document, one without views, or a first view of another class.
        return document && !document->CDocument::GetViews().empty()
                   ? dynamic_cast<RProbeView*>(document->CDocument::GetViews().front())
                   : nullptr;
    }
    std::size_t OpenDocumentCount() const
    {
        return m_Probes.GetDocuments().size() +
               m_Application.GetDocTemplates().front()->GetDocuments().size();
    }

    RCorvaneApplication m_Application;
    bool started = false;
    RCorvaneMainframe* frame = nullptr;
    // Declared after m_Application, so it is destroyed before it.
    CDocTemplate m_Probes{201, [] { return new RProbeDocument; }, [] { return new RMdiChildFrame; },
                          [] { return new RProbeView; }};
};
} // namespace frame_test
