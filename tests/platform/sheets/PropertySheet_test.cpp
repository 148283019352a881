/*
 * Runs property sheets through scripted modal sessions, as wizards and with tabs, and checks page
 * changes, button states, validation on leaving a page and the value DoModal returns. The fixture
 * publishes a caption and five page templates; a modal test adds pages to a sheet, queues a script
 * under the caption's id and then calls DoModal, which plays it. The script has to be queued
 * first, because DoModal returns only once the sheet has ended. Pages report through a shared log
 * or counters, while script steps record the state of the sheet. The last test puts a page into an
 * ordinary dialog instead.
 */
#include "platform/sheets/CPropertySheet.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/sheets/SheetTabs.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace dialog_test;

namespace
{
constexpr UINT kWizardCaption = 400;
constexpr UINT kFirstPage = 401;
constexpr int kPageEdit = 150;

// Records what the wizard asked of it; page three refuses Next once.
class RStepPage : public CPropertyPage
{
public:
    // Keeps a reference to the log, which must outlive the page. Pages given the same log leave
    // one sequence of events across the whole sheet.
    RStepPage(UINT templateId, std::vector<std::string>& log) : CPropertyPage(templateId), m_log(log) {}

    LRESULT nextAnswer = 0;
    int refusals = 0;
    std::string nextText;

    BOOL OnSetActive() override
    {
        m_log.push_back("set " + std::to_string(TemplateId()));
        // The cast holds only while the page's parent is a sheet, so this page cannot be hosted in
        // a plain dialog.
        auto* sheet = static_cast<CPropertySheet*>(GetParent());
        // The first page disables Back through the button's own window. Later pages set both
        // buttons, which also turns Back on again after page one.
        if (TemplateId() == kFirstPage)
            sheet->GetDlgItem(ID_WIZBACK)->EnableWindow(FALSE);
        else
            sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        // An empty text leaves the caption of the Next button alone.
        if (!nextText.empty())
            sheet->GetDlgItem(ID_WIZNEXT)->SetWindowText(nextText.c_str());
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        m_log.push_back("kill " + std::to_string(TemplateId()));
        return CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardNext() override
    {
        // Returning -1 keeps the wizard on this page. Each refusal is used up, so with refusals at
        // 1 the first Next fails and the second goes through with nextAnswer, where 0 means the
        // following page.
        if (refusals > 0)
        {
            --refusals;
            return -1;
        }
        return nextAnswer;
    }
    void OnCancel() override { m_log.push_back("cancel " + std::to_string(TemplateId())); }

private:
    std::vector<std::string>& m_log;
};

// A page whose edit must hold a number from 1 to 9 before it can be left.
class RCountPage : public CPropertyPage
{
public:
    explicit RCountPage(UINT templateId) : CPropertyPage(templateId) {}
    int count = 3;
    int oks = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        // The same call fills the edit from count and reads it back, depending on the direction of
        // the exchange. The range check comes right after it, since it judges the value just read:
        // 5 passes, 12 fails and keeps the page active.
        DDX_Text(exchange, kPageEdit, count);
        DDV_MinMaxInt(exchange, count, 1, 9);
    }
    void OnOK() override { ++oks; }
};

class PropertySheetTest : public RDialogFixture
{
protected:
    PropertySheetTest()
    {
        AddString(kWizardCaption, "Calibrate");
        for (UINT id = kFirstPage; id < kFirstPage + 5; ++id)
        {
            // Ids 401 to 405 become "Step 1" to "Step 5"; for 403 the sum is 403 - 401 + 1 = 3.
            const std::string caption = "Step " + std::to_string(id - kFirstPage + 1);
            AddDialog(ResourceName::FromId(static_cast<WORD>(id)),
                      Dialog(WS_CHILD, {Item("Edit", kPageEdit, WS_TABSTOP | WS_BORDER)}, caption.c_str()));
        }
        // Strings and dialogs are added first and published together.
        Publish();
    }

    static std::string Text(CWnd& window, int id)
    {
        // Zeroed, so the result is an empty string if no text is copied.
        char text[64] = {};
        ::GetWindowText(window.GetDlgItem(id)->GetSafeHwnd(), text, sizeof text);
        return text;
    }
    static bool Enabled(CWnd& window, int id) { return window.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
};

TEST_F(PropertySheetTest, FivePageWizardStepsStaysAndCancels)
{
    std::vector<std::string> log;
    // Declared before the sheet and therefore destroyed after it, so the raw pointers handed to
    // AddPage stay valid for the sheet's whole life.
    std::vector<std::unique_ptr<RStepPage>> pages;
    CPropertySheet wizard(kWizardCaption, nullptr, 0);
    for (UINT id = kFirstPage; id < kFirstPage + 5; ++id)
    {
        pages.push_back(std::make_unique<RStepPage>(id, log));
        wizard.AddPage(pages.back().get());
    }
    wizard.m_psh.dwFlags |= PSH_WIZARD;
    pages[2]->refusals = 1;
    pages[4]->nextText = "Finish";

    std::vector<int> active;
    std::vector<bool> backEnabled;
    // Both lists grow by one entry per call, so equal positions in them describe the same moment.
    const auto note = [&](CDialog& dialog)
    {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        active.push_back(sheet.GetActiveIndex());
        backEnabled.push_back(Enabled(sheet, ID_WIZBACK));
    };
    std::string lastNextText;
    RDialogScript script;
    // The notes see index 0, then 1 and 2 after two presses. The third press is refused and leaves
    // 2, the next two reach 3 and 4, and Back returns to 3 before Cancel.
    script.Do(note).Click(ID_WIZNEXT).Do(note).Click(ID_WIZNEXT).Do(note);
    script.Click(ID_WIZNEXT).Do(note).Click(ID_WIZNEXT).Do(note).Click(ID_WIZNEXT).Do(note);
    script.Do([&](CDialog& dialog) { lastNextText = Text(dialog, ID_WIZNEXT); });
    script.Click(ID_WIZBACK).Do(note).Click(IDCANCEL);
    Runner().Queue(kWizardCaption, script);

    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    // Page three answered -1 once, so one Next press left it in place.
    EXPECT_EQ(active, (std::vector<int>{0, 1, 2, 2, 3, 4, 3}));
    EXPECT_EQ(backEnabled, (std::vector<bool>{false, true, true, true, true, true, true}));
    EXPECT_EQ(lastNextText, "Finish");
    EXPECT_EQ(log.front(), "set 401");
    // Cancel is sent from page four, yet the first and the last page each hear of it exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "cancel 401"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "cancel 405"), 1);
}

TEST_F(PropertySheetTest, PageEndingTheSheetFromNextEndsDoModalWithItsValue)
{
    std::vector<std::string> log;
    RStepPage only(kFirstPage, log);
    CPropertySheet wizard(kWizardCaption);
    wizard.AddPage(&only);
    wizard.SetWizardMode();
    struct REndingPage : RStepPage
    {
        using RStepPage::RStepPage;
        LRESULT OnWizardNext() override
        {
            // Ends the sheet while the Next press is still being handled. The value given here
            // must reach the caller of DoModal, although the 0 returned below would otherwise mean
            // moving on.
            static_cast<CPropertySheet*>(GetParent())->EndDialog(0);
            return 0;
        }
    } ending(kFirstPage + 1, log);
    wizard.AddPage(&ending);
    Runner().Queue(kWizardCaption, RDialogScript().Click(ID_WIZNEXT).Click(ID_WIZNEXT));
    EXPECT_EQ(wizard.DoModal(), 0);
}

TEST_F(PropertySheetTest, DisabledOrHiddenButtonsAreNotPressed)
{
    std::vector<std::string> log;
    RStepPage first(kFirstPage, log);
    RStepPage second(kFirstPage + 1, log);
    CPropertySheet wizard(kWizardCaption);
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    wizard.SetWizardMode();
    std::vector<BOOL> pressed;
    Runner().Queue(kWizardCaption, RDialogScript()
                                       .Do([&](CDialog& dialog)
                                           {
                                               auto& sheet = static_cast<CPropertySheet&>(dialog);
                                               // Back was disabled when page one became active and
                                               // Finish is not on offer yet, so both presses answer
                                               // FALSE.
                                               pressed.push_back(sheet.PressButton(PSBTN_BACK));
                                               pressed.push_back(sheet.PressButton(PSBTN_FINISH));
                                               // Offering Finish takes Next away, so the next press
                                               // fails and only the last one works, ending the
                                               // sheet with ID_WIZFINISH.
                                               sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
                                               pressed.push_back(sheet.PressButton(PSBTN_NEXT));
                                               pressed.push_back(sheet.PressButton(PSBTN_FINISH));
                                           }));
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(pressed, (std::vector<BOOL>{FALSE, FALSE, FALSE, TRUE}));
}

TEST_F(PropertySheetTest, TabbedSheetSwitchesByTabKeepsRefusedPageAndOks)
{
    RCountPage first(kFirstPage);
    RCountPage second(kFirstPage + 1);
    // The last argument is the index of the starting page, so the second page is active even
    // before the sheet has a window.
    CPropertySheet sheet(kWizardCaption, nullptr, 1);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    EXPECT_EQ(sheet.GetActivePage(), &second);
    std::vector<int> active;
    const auto clickTab = [](int index)
    {
        return [index](CDialog& dialog)
        {
            CWnd* tabs = dialog.GetDlgItem(AFX_IDC_TAB_CONTROL);
            ASSERT_NE(tabs, nullptr);
            // The click lands two pixels inside the tab's left edge, in the coordinates of the tab
            // control, so it does not depend on the width of the captions.
            const RECT tab = static_cast<RSheetTabs*>(tabs)->TabRect(index);
            tabs->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(tab.left + 2), 3));
        };
    };
    const auto note = [&](CDialog& dialog) { active.push_back(static_cast<CPropertySheet&>(dialog).GetActiveIndex()); };
    // Starts on index 1. The 12 lies outside 1 to 9, so the first tab click is refused and the
    // index stays 1; after the 5 the same click reaches index 0.
    Runner().Queue(kWizardCaption, RDialogScript()
                                       .Do(note)
                                       .Do([&](CDialog&) { second.SetDlgItemText(kPageEdit, "12"); })
                                       .Do(clickTab(0))
                                       .Do(note)
                                       .Do([&](CDialog&) { second.SetDlgItemText(kPageEdit, "5"); })
                                       .Do(clickTab(0))
                                       .Do(note)
                                       .Click(IDOK));
    // Queued before DoModal because the refused value opens a message box inside the modal loop,
    // where the test cannot step in.
    Runner().QueueMessageBoxAnswer(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(active, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(second.count, 5);
    // OK reaches both pages, not just the active one.
    EXPECT_EQ(first.oks, 1);
    EXPECT_EQ(second.oks, 1);
    ASSERT_EQ(Runner().MessageBoxes().size(), 1u); // the refused 12
}

TEST_F(PropertySheetTest, PageHostedAsChildDialog)
{
    CDialog host;
    AddDialog(ResourceName::FromId(450), Dialog(WS_POPUP, {}));
    // The fixture published before template 450 existed, so it has to be published again before
    // Create can find it.
    Publish();
    ASSERT_TRUE(host.Create(450));
    RCountPage page(kFirstPage);
    ASSERT_TRUE(page.Create(kFirstPage, &host));
    EXPECT_EQ(page.GetParent(), &host);
    // The initial count of 3 is already in the edit, so creating the page has run its data
    // exchange.
    EXPECT_EQ(page.GetDlgItemInt(kPageEdit), 3u);
    host.DestroyWindow();
}
} // namespace
