// File > Print draws its preview from the project's own panels: the project
// window behind the dialog keeps the zoom and the scroll position the user
// chose, while the dialog is up and after Cancel or Print.
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RProjInfoTable.h"
#include "framework/printing/RPrintManager.h"
#include "framework/views/RView.h"
#include "platform/window/MessageQueue.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"

#include <ostream>
#include <string>

namespace
{
constexpr YCommandId kZoomFourTimesCommand = 8255;

// Where the project window stands: its zoom and its two scroll positions.
struct RViewPlace
{
    float zoom = 0;
    long horizontal = 0;
    long vertical = 0;

    static RViewPlace Of(RView& view)
    {
        return {view.GetZoomLevel(), view.GetHorizontalScrollBar().GetPosition(),
                view.GetVerticalScrollBar().GetPosition()};
    }
};

// What the zoom posted (the status bar's and the window's new layout) is done.
void RunPostedMessages()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

void ExpectSamePlace(const RViewPlace& before, const RViewPlace& after, const std::string& when)
{
    EXPECT_FLOAT_EQ(after.zoom, before.zoom) << when;
    EXPECT_EQ(after.horizontal, before.horizontal) << when;
    EXPECT_EQ(after.vertical, before.vertical) << when;
}

struct RPrintCase
{
    const char* name;
    EProjType type;
    UINT dialog;
    int button;
};

void PrintTo(const RPrintCase& printCase, std::ostream* out)
{
    *out << printCase.name;
}

class PrintKeepsViewTest : public EndToEndTest, public ::testing::WithParamInterface<RPrintCase>
{
};

TEST_P(PrintKeepsViewTest, TheProjectWindowKeepsItsZoomAndScrollThroughThePrintDialog)
{
    ASSERT_TRUE(m_fStarted);
    const RPrintCase& printCase = GetParam();
    // The document starts on the printer the dialog picks: a printer of
    // another reach lays the sheet out anew and moves what scrolling shows.
    RPrintManager& printers = RPrintManager::GetPrintManager();
    ASSERT_TRUE(printers.SetDefaultPrinter(
        printers.GetPrinterIndex(printers.FindPrinter("PDF file", RPrinter::kCompareName))));
    RCorvaneDocument* document = m_Application.CreateProjectDocument(RProjectParams(
        printCase.type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(printCase.type)));
    ASSERT_NE(document, nullptr);
    document->InitialUpdate();
    RView* view = document->RDocument::GetActiveView();
    ASSERT_NE(view, nullptr);

    // Zoomed in and scrolled off the centre, as a user leaves it to work on a corner.
    SendCommand(kZoomFourTimesCommand);
    RunPostedMessages();
    view->ScrollTo(7, 5);
    const RViewPlace before = RViewPlace::Of(*view);
    ASSERT_FLOAT_EQ(before.zoom, 4.0f);
    ASSERT_NE(before.horizontal + before.vertical, 0) << "the zoomed view has somewhere to scroll";

    RViewPlace during;
    m_Runner.Queue(printCase.dialog, RDialogScript()
                                         .Do(ChoosePdfPrinter())
                                         .Do([&](CDialog&) { during = RViewPlace::Of(*view); })
                                         .Click(printCase.button));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();

    ExpectSamePlace(before, during, "behind the open dialog");
    ExpectSamePlace(before, RViewPlace::Of(*view), "after the dialog closed");
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetZoomButton().GetText(), "400%");
    EXPECT_EQ(PrintedFiles().size(), printCase.button == IDOK ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintKeepsViewTest,
    ::testing::Values(RPrintCase{"EnvelopeCancelled", 23, REnvelopePrintDialog::kTemplateId, IDCANCEL},
                      RPrintCase{"EnvelopePrinted", 23, REnvelopePrintDialog::kTemplateId, IDOK},
                      RPrintCase{"RoundLabelsCancelled", 146, RLabelPrintDialog::kTemplateId, IDCANCEL},
                      RPrintCase{"RoundLabelsPrinted", 146, RLabelPrintDialog::kTemplateId, IDOK}),
    [](const ::testing::TestParamInfo<RPrintCase>& info) { return std::string(info.param.name); });
} // namespace
