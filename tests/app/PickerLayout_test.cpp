// The picker's pages as they stand on screen: each page fills the picker
// and its background covers it, the page's visible controls stay inside it
// and none covers another, and no other page shows beside it.
#include "framework/controls/BitmapFace.h"
#include "platform/window/Window.h"
#include "projects/RProjectPickerDlg.h"
#include "tests/app/StartupTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// The rectangle follows the Windows convention: right and bottom lie one past the last pixel
// covered.
struct RPlacedControl
{
    int id = 0;
    RECT rect{};
};

// The page's visible children in page coordinates.
std::vector<RPlacedControl> VisibleControls(const CWnd& page)
{
    std::vector<RPlacedControl> controls;
    // Walks the page's direct children only; controls nested deeper are not listed.
    for (HWND child = GetWindow(page.GetSafeHwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        // IsWindowVisible is also false when a parent is hidden, so a hidden page would give an
        // empty list; ExpectCleanPage asserts the page's visibility before it calls here.
        if (!::IsWindowVisible(child))
            continue;
        RECT rect;
        ::GetWindowRect(child, &rect);
        // ScreenToClient converts one point at a time, hence the two corners. With the page's
        // client origin at screen (100, 50), a control at (110, 70, 190, 95) becomes (10, 20, 90,
        // 45).
        POINT topLeft{rect.left, rect.top};
        POINT bottomRight{rect.right, rect.bottom};
        ::ScreenToClient(page.GetSafeHwnd(), &topLeft);
        ::ScreenToClient(page.GetSafeHwnd(), &bottomRight);
        controls.push_back({GetDlgCtrlID(child), RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}});
    }
    return controls;
}

// The comparisons are strict, so controls that merely touch pass: with a.right and b.left both 50,
// 50 < 50 is false.
bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const RPlacedControl& control)
{
    return std::to_string(control.id) + " (" + std::to_string(control.rect.left) + ", " +
           std::to_string(control.rect.top) + ", " + std::to_string(control.rect.right) + ", " +
           std::to_string(control.rect.bottom) + ")";
}

// A failed ASSERT returns from this helper alone; the caller's walk through the picker goes on,
// and the trace names the page that failed.
void ExpectCleanPage(RProjectPickerDlg& picker, const char* where)
{
    SCOPED_TRACE(where);
    RPickerPage* page = picker.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsWindowVisible());
    RECT pickerClient;
    picker.GetClientRect(&pickerClient);
    RECT pageRect;
    page->GetClientRect(&pageRect);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height
    // compared here and with the bitmap below.
    EXPECT_EQ(pageRect.right, pickerClient.right);
    EXPECT_EQ(pageRect.bottom, pickerClient.bottom);
    const SIZE background = BitmapSize(page->GetBackgroundBitmap());
    EXPECT_EQ(background.cx, pageRect.right) << "the background's width against the page's";
    EXPECT_EQ(background.cy, pageRect.bottom) << "the background's height against the page's";

    for (HWND child = GetWindow(picker.GetSafeHwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (child != page->GetSafeHwnd())
        {
            EXPECT_FALSE(::IsWindowVisible(child)) << "another page shows: " << GetDlgCtrlID(child);
        }
    }

    const std::vector<RPlacedControl> controls = VisibleControls(*page);
    // Without a control the loops below would pass having checked nothing.
    EXPECT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i)
    {
        const RECT& rect = controls[i].rect;
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= pageRect.right && rect.bottom <= pageRect.bottom)
            << "outside the page: " << Describe(controls[i]);
        // Starting at i + 1 takes each pair once and never a control with itself: three controls
        // give (0, 1), (0, 2) and (1, 2).
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(rect, controls[j].rect))
                << Describe(controls[i]) << " overlaps " << Describe(controls[j]);
    }
}

class PickerLayoutTest : public StartupTest
{
protected:
    PickerLayoutTest()
    {
        // Answers the picker of the program's start; the one under test is opened later by
        // RunPicker.
        QueueClosedPicker();
        m_fStarted = m_Application.InitInstance() != FALSE;
    }
    ~PickerLayoutTest() override { m_Application.ExitInstance(); }

    void RunPicker(const std::function<void(RProjectPickerDlg&)>& steps)
    {
        RDialogScript script;
        // The steps are captured by value, so the script does not depend on the caller's argument.
        // The cast to a reference throws if another dialog turns up.
        script.Do([steps](CDialog& dialog) { steps(dynamic_cast<RProjectPickerDlg&>(dialog)); });
        m_Runner.Queue(RProjectPickerDlg::kTemplateId, script);
        // The script must be queued by now, since it drives the picker that this call opens.
        m_Application.DoStartupDialog();
    }

    RCorvaneApplication m_Application;
    bool m_fStarted = false;
};

// One picker stays open for the whole walk, so the order of steps matters: each branch has to go
// back to the project type page before the next ChooseKind.
TEST_F(PickerLayoutTest, EveryPageFillsThePickerAndItsControlsStandApart)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker(
        [](RProjectPickerDlg& picker)
        {
            ExpectCleanPage(picker, "project type page");
            // A card: construction, then formats with two buttons.
            picker.GetProjectPage().ChooseKind(1);
            ExpectCleanPage(picker, "construction page");
            picker.GetConstructionPage().SelectOption(1);
            picker.GetConstructionPage().OnPageOK();
            ExpectCleanPage(picker, "formats page of a card");
            // One step back lands on the construction page with the card still chosen, so option 2
            // can follow without choosing the kind again.
            picker.GetFormatsPage().OnPageBack();
            // From a ready-made: the theme page.
            picker.GetConstructionPage().SelectOption(2);
            picker.GetConstructionPage().OnPageOK();
            ExpectCleanPage(picker, "theme page");
            picker.GetThemePage().OnPageBack();
            picker.GetConstructionPage().OnPageBack();
            // A calendar: the type page.
            picker.GetProjectPage().ChooseKind(9);
            // The same option 1 that led a card to the formats page leads a calendar to the type
            // page.
            picker.GetConstructionPage().SelectOption(1);
            picker.GetConstructionPage().OnPageOK();
            ExpectCleanPage(picker, "type page");
            picker.GetTypePage().OnPageBack();
            picker.GetConstructionPage().OnPageBack();
            // Stickers and post cards: the sheet list and the paper combo.
            picker.GetProjectPage().ChooseKind(14);
            picker.GetConstructionPage().SelectOption(1);
            picker.GetConstructionPage().OnPageOK();
            ExpectCleanPage(picker, "formats page of a sticker");
            picker.GetFormatsPage().OnPageBack();
            picker.GetConstructionPage().OnPageBack();
            picker.GetProjectPage().ChooseKind(10);
            picker.GetConstructionPage().SelectOption(1);
            picker.GetConstructionPage().OnPageOK();
            ExpectCleanPage(picker, "formats page of a post card");
            picker.GetFormatsPage().OnPageBack();
            picker.GetConstructionPage().OnPageBack();
            // Photo fun: the photo theme page.
            picker.GetProjectPage().ChooseKind(5);
            ExpectCleanPage(picker, "photo theme page");
            picker.GetPhotoThemePage().OnPageBack();
            // The script has no closing click of its own; this cancel ends the dialog so that
            // DoStartupDialog can return.
            picker.SendMessage(WM_COMMAND, IDCANCEL);
        });
}
} // namespace
