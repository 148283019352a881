/*
 * Runs a host dialog that lays three child dialogs over the spot of one static control. The
 * fixture publishes a host template and three page templates, and the host registers its pages in
 * its constructor, before DoModal creates any window. A script queued for the host's id then
 * inspects and switches the pages while DoModal is running. The second test gives the last page an
 * id without a template and expects the host to end with -1.
 */
#include "controls/host/RHostDialog.h"

#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

using namespace skin_test;
using namespace dialog_test;

namespace
{
constexpr WORD kHost = 4601;
constexpr WORD kPlaceholder = 1001;
constexpr WORD kOther = 1002;
constexpr WORD kPages[] = {4611, 4612, 4613};
constexpr WORD kMissingPage = 4699;

class RThreePageHost : public RHostDialog
{
public:
    // The caller picks the third page's template, so the same host serves both the working and the
    // failing case.
    explicit RThreePageHost(WORD lastTemplate) : RHostDialog(kHost)
    {
        AddControl(&pages[0], kPages[0], kPlaceholder);
        AddControl(&pages[1], kPages[1], kPlaceholder);
        AddControl(&pages[2], lastTemplate, kPlaceholder);
    }
    // Members are constructed before the constructor body runs, so AddControl gets addresses of
    // live dialogs.
    CDialog pages[3];
};

class HostDialogTest : public RSkinFixture
{
protected:
    HostDialogTest()
    {
        // The placeholder sits away from the corner, so a page left at the client origin would not
        // match it.
        DialogItemTemplate place = Item("Static", kPlaceholder, 0);
        place.x = 20;
        place.y = 16;
        place.cx = 120;
        place.cy = 80;
        AddDialog(ResourceName::FromId(kHost),
                  Dialog(WS_POPUP | WS_VISIBLE, {place, Item("Static", kOther, 0), Item("Button", IDOK, BS_OWNERDRAW)}));
        for (const WORD page : kPages)
            AddDialog(ResourceName::FromId(page), Dialog(WS_CHILD, {Item("Static", 1, 0, "page")}));
        Publish();
    }

    static RECT InParent(const CWnd& parent, const CWnd& child)
    {
        // Both windows are brought into the parent's client coordinates, which makes their
        // rectangles comparable.
        RECT rect{};
        child.GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(HostDialogTest, PagesOnOnePlaceholderTakeItsPlaceAndShowOneAtATime)
{
    RThreePageHost host(kPages[2]);
    // DoModal blocks until the dialog ends, so the script has to be queued first.
    Runner().Queue(kHost, RDialogScript().Do([](CDialog& dialog) {
        auto& host = static_cast<RThreePageHost&>(dialog);
        CWnd* placeholder = host.GetDlgItem(kPlaceholder);
        EXPECT_FALSE(placeholder->IsWindowVisible());
        EXPECT_FALSE(placeholder->IsWindowEnabled());
        const RECT place = InParent(host, *placeholder);
        for (const CDialog& page : host.pages)
        {
            const RECT taken = InParent(host, page);
            EXPECT_EQ(std::tie(taken.left, taken.top, taken.right, taken.bottom),
                      std::tie(place.left, place.top, place.right, place.bottom));
            EXPECT_TRUE(page.IsWindowVisible());
        }
        EXPECT_TRUE(host.GetDlgItem(kOther)->IsWindowVisible());
        // TRUE also hides the sibling pages; until this call the three were visible on top of one
        // another.
        host.ShowControl(kPages[1], TRUE);
        EXPECT_FALSE(host.pages[0].IsWindowVisible());
        EXPECT_TRUE(host.pages[1].IsWindowVisible());
        EXPECT_FALSE(host.pages[2].IsWindowVisible());
        // Without hiding the others, showing one leaves them as they are.
        host.ShowControl(kPages[2], FALSE);
        EXPECT_TRUE(host.pages[1].IsWindowVisible());
        EXPECT_TRUE(host.pages[2].IsWindowVisible());
    }).End(IDOK));
    EXPECT_EQ(host.DoModal(), IDOK);
}

TEST_F(HostDialogTest, APageThatCannotBeMadeEndsTheHostBeforePlacingAnything)
{
    // The first two pages have templates, so the failure comes at the third.
    RThreePageHost host(kMissingPage);
    EXPECT_EQ(host.DoModal(), -1);
    EXPECT_EQ(host.pages[2].GetSafeHwnd(), HWND());
}
} // namespace
