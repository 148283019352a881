// Print runs on the test printer: a panel that takes merge fields and can
// refuse entries by name, a named merge list, a main window that answers the
// turn-paper question from a queue, and the printer's call trace.
#pragma once

#include "framework/core/MessageBoxSink.h"
#include "framework/merge/RMergeData.h"
#include "platform/controls/Controls.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/Messages.h"
#include "printing/RPrintJob.h"
#include "tests/projects/ProjectFixture.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

// One string serves as the entry's name and as the value of each field, so the field index is
// ignored. Write stores nothing, so an entry of this class leaves no trace in a storage.
class RNamedEntry : public RMergeEntry
{
public:
    explicit RNamedEntry(std::string name) : m_Name(name) {}
    const RMBCString& GetField(unsigned char) const override { return m_Name; }
    const RMBCString& GetName() const override { return m_Name; }
    void Write(RStorage&) const override {}

private:
    RMBCString m_Name;
};

// Entries named by the texts; the selected ones marked.
class RNamedList : public RMergeData
{
public:
    // The two lists are matched by position, and selected may be the shorter one: an entry without
    // a flag counts as not selected. For example, names {"a", "b", "c"} with selected {true} mark
    // only "a".
    RNamedList(const std::vector<std::string>& names, const std::vector<bool>& selected)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            auto* entry = new RNamedEntry(names[i]);
            entry->SetSelected(i < selected.size() && selected[i]);
            InsertMergeEntry(entry);
        }
    }
    const RMBCString& GetFieldTitle(unsigned char) const override { return GetEmptyMergeString(); }
    bool ChooseField(RArray<unsigned char>&) override { return false; }
    int GetListKind() const override { return 2; }
    // The copy is built from the name alone, so the selected mark of the source entry is not
    // carried over here.
    RMergeEntry* CloneEntry(const RMergeEntry& entry) const override
    {
        return new RNamedEntry(entry.GetName().ToStdString());
    }
    void ReadList(RStorage&) override {}
    void ImportList(RStorage&) override {}
    void GetFileText(RMBCString&, bool) const override {}
    void GetFileFilter(RMBCString& filter, bool) const override { filter = RMBCString("List|*.lst"); }
};

// A panel with merge fields: each drawing records the entry it shows ("-" for none).
class RMergePanel : public RFillingPanel
{
public:
    using RFillingPanel::RFillingPanel;

    bool HasMergeFields() const override { return true; }
    // A refused name returns false before m_Current is touched, so the panel goes on recording the
    // entry it had. A null entry cannot be refused and resets the record to "-".
    bool Associate(RMergeEntry* entry) override
    {
        if (entry != nullptr && m_Refused.count(entry->GetName().ToStdString()) != 0)
            return false;
        m_Current = entry != nullptr ? entry->GetName().ToStdString() : "-";
        return true;
    }
    void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                          int extra) override
    {
        // Recorded before the base class draws, so the order in m_Shown is the order in which
        // drawings began.
        m_Shown.push_back(m_Current);
        RFillingPanel::RenderComponents(surface, transform, rect, extra);
    }

    std::set<std::string> m_Refused;
    std::string m_Current = "-";
    std::vector<std::string> m_Shown;
};

// Panels of either kind and the print job the test asks for.
class RJobProject : public RFillingProject
{
public:
    using RFillingProject::RFillingProject;

    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        // The flag is static because panels are created while the project itself is being made,
        // before a test holds an object it could set a member on.
        if (s_bMergePanels)
            return new RMergePanel(index, printer, this, GetDocument(), flag);
        return RFillingProject::CreatePanel(index, printer, flag);
    }
    RPrintJob* CreatePrintJob() override
    {
        // The label flag is tested first, so it wins when both flags are set; with neither, the
        // base class picks the job.
        if (m_bLabelJob)
            return new RLabelPrintJob;
        if (m_bBannerJob)
            return new RBannerPrintJob;
        return RFillingProject::CreatePrintJob();
    }
    RIntSize GetTileGrid() const override { return m_TileGrid; }

    // The cast is unchecked: call this only on a project made with mergePanels set, since other
    // panels are not of this type.
    RMergePanel& MergePanel(int index) { return static_cast<RMergePanel&>(*GetPanel(index)); }

    static inline bool s_bMergePanels = false;
    bool m_bLabelJob = false;
    bool m_bBannerJob = false;
    RIntSize m_TileGrid{1, 1};
};

// The main window's turn-paper answers, in order; the question after the last answers 0.
class RTurnPaperWindow : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // WM_APP carries the turn-paper question; other messages go to the normal window handling
        // and are not counted.
        if (message != WM_APP)
            return CWnd::WindowProc(message, wParam, lParam);
        ++m_nAsked;
        // The callback runs after the count and before the queue is read, so a test can look at
        // the state at the moment of asking or still push the answer to this very question.
        if (m_OnAsk)
            m_OnAsk();
        if (m_Answers.empty())
            return 0;
        const LRESULT answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    std::deque<LRESULT> m_Answers;
    int m_nAsked = 0;
    std::function<void()> m_OnAsk;
};

// Connects the fakes to the global hooks of the printing code: the alert sink, the application's
// main window and the turn-paper wait. Each hook outlives a single test, so the destructor has to
// undo what the constructor set.
class PrintJobTest : public ProjectTest
{
protected:
    PrintJobTest()
    {
        RJobProject::s_bMergePanels = false;
        // The sink captures this and answers OK to each alert, so no box waits for a user. The
        // previous sink is kept because the destructor must put it back before this object is
        // gone.
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Shown.push_back(request.text.ToStdString());
                return kAlertOk;
            });
        RegisterControlClasses();
        EXPECT_TRUE(m_Window.CreateEx(0, "Static", "Main", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU()));
        m_App.m_pMainWnd = &m_Window;
        // The wait between turn-paper questions becomes a plain counter, so tests do not spend
        // real time on it.
        RPrintJob::SetTurnPaperWait([this](RCancelPrintingSignal&) { ++m_nWaits; });
    }
    ~PrintJobTest() override
    {
        // The wait hook goes first because it captures this, and the main window pointer is
        // cleared before its window is destroyed, so neither is left pointing at something dead.
        RPrintJob::SetTurnPaperWait(nullptr);
        m_App.m_pMainWnd = nullptr;
        m_Window.DestroyWindow();
        SetMessageBoxSink(m_PreviousSink);
        RJobProject::s_bMergePanels = false;
    }

    RJobProject& MakeJobProject(const RProjInfo& record, bool mergePanels = false,
                                std::int32_t orientation = 0)
    {
        // The flag is raised only around MakeProject, so a project made directly afterwards gets
        // ordinary panels again.
        RJobProject::s_bMergePanels = mergePanels;
        RJobProject& project = MakeProject<RJobProject>(record, orientation);
        RJobProject::s_bMergePanels = false;
        return project;
    }

    void SetList(const std::vector<std::string>& names, const std::vector<bool>& selected)
    {
        m_Document.SetMergeData(std::make_unique<RNamedList>(names, selected));
    }

    // The printer's calls as letters: D StartDoc, P StartPage, p EndPage, d EndDoc, A AbortDoc.
    std::string Trace() const
    {
        // Calls are joined in the order they were recorded. StartDoc, two StartPage and EndPage
        // pairs and EndDoc read "DPpPpd"; a StartDoc followed at once by AbortDoc reads "DA".
        std::string trace;
        for (const RRecordedCall& call : m_TestPrinter.Calls())
        {
            switch (call.call)
            {
            case EPrintCall::kStartDoc:
                trace += 'D';
                break;
            case EPrintCall::kStartPage:
                trace += 'P';
                break;
            case EPrintCall::kEndPage:
                trace += 'p';
                break;
            case EPrintCall::kEndDoc:
                trace += 'd';
                break;
            case EPrintCall::kAbortDoc:
                trace += 'A';
                break;
            }
        }
        return trace;
    }

    CWinApp m_App;
    RTurnPaperWindow m_Window;
    int m_nWaits = 0;
    RAlertMessageSink m_PreviousSink;
    std::vector<std::string> m_Shown;
};
