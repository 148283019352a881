// The program going inactive reaches the project window the user works in:
// the main window takes the activation message and the active view ends a
// drag in progress, so nothing moves when the user comes back.
#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RCorvaneView.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/selection/RMouseTracker.h"
#include "platform/window/Messages.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/StartupTestSupport.h"

namespace
{

TEST_F(StartupTest, WhenTheProgramGoesInactiveTheMainWindowEndsADragInTheActiveProjectWindow)
{
    RCorvaneApplication application;
    // Has to be set before InitInstance, which starts the program from it.
    application.SetCommandLine({"-Certificate"});
    ASSERT_TRUE(application.InitInstance());
    auto* frame = dynamic_cast<RCorvaneMainframe*>(application.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* document = dynamic_cast<RCorvaneDocument*>(frame->GetActiveStandaloneDocument());
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<RCorvaneView*>(RApplication::m_gsApplicationGlobals.m_pActiveObject);
    ASSERT_NE(view, nullptr) << "the project window's view is the active one";
    RPanelView& panelView = *view->GetActivePanelView();

    const RRealRect frameRect(1440, 1440, 4320, 2160);
    std::unique_ptr<RComponentDocument> headline = RComponentManager::GetComponentManager()->CreateNewComponent(
        RMBCString("Headline"), panelView.GetRDocument(), &panelView,
        RCorvaneDocument::GetDefaultComponentAttributes(RMBCString("Headline")), RRealVectorRect(frameRect), 0);
    ASSERT_NE(headline, nullptr);
    // The document takes over the component below, leaving headline empty, so the test keeps this
    // reference for its later checks.
    RComponentDocument& added = *headline;
    panelView.GetRDocument()->AddComponent(std::move(headline));
    // Read after adding, so it holds the rectangle the component has inside the document.
    const RRealRect before = added.GetBoundingRect();

    const R2dTransform toWindow = view->GetViewTransform();
    // The press lands on the centre of the headline: (1440 + 4320) / 2 = 2880 and (1440 + 2160) /
    // 2 = 1800. The points are in panel units and are converted for the window.
    view->OnXMouseMessage(kLeftButtonDown, RRealPoint(2880, 1800) * toWindow, 0);
    view->OnXMouseMessage(kMouseMove, RRealPoint(5000, 5000) * toWindow, 0);
    // Without a tracker at this point the check after the deactivation would pass without a drag
    // having been ended.
    ASSERT_NE(panelView.GetActiveTracker(), nullptr) << "a drag is under way";

    frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(panelView.GetActiveTracker(), nullptr);
    // The button comes up after the drag has ended, and this late release must not complete the
    // move to (5000, 5000).
    view->OnXMouseMessage(kLeftButtonUp, RRealPoint(5000, 5000) * toWindow, 0);
    EXPECT_EQ(added.GetBoundingRect(), before);

    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(panelView.GetSelection()->IsSelected(&added)) << "coming back keeps the selection";
    // Shuts the program down while the application object still exists.
    application.ExitInstance();
}

} // namespace
