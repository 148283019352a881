/*
 * Checks the options a rich edit adds: a passive edit hands the focus to its parent and shows the
 * arrow cursor, and an edit with a parent background takes the colour of the parent's brush when
 * it is erased. The parent is a dialog that answers WM_CTLCOLORDLG with a solid green brush. Since
 * the edit's background colour cannot be read directly, it is read back through the message that
 * changes it.
 */
#include "controls/richedit/RRichEditCtrlEx.h"

#include "platform/bitmaps/Cursors.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

using namespace skin_test;
using namespace dialog_test;

namespace
{
constexpr WORD kParentTemplate = 4701;
constexpr COLORREF kParentColour = RGB(10, 140, 60);

// A dialog whose background brush is solid green.
class RGreenDialog : public CDialog
{
public:
    RGreenDialog() : CDialog(kParentTemplate) {}
    // The dialog owns the brush. The message handler only lends out its handle, so it has to live
    // as long as the dialog can still be asked for it.
    ~RGreenDialog() override { DeleteObject(m_Brush); }

protected:
    LRESULT OnCtlColorDialog(const MSG&) { return LRESULT(m_Brush.id); }
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_Brush = CreateSolidBrush(kParentColour);
};

BEGIN_MESSAGE_MAP(RGreenDialog, CDialog)
ON_MESSAGE(WM_CTLCOLORDLG, &RGreenDialog::OnCtlColorDialog)
END_MESSAGE_MAP()

class RichEditExTest : public RSkinFixture
{
protected:
    RichEditExTest()
    {
        AddDialog(ResourceName::FromId(kParentTemplate),
                  Dialog(WS_POPUP | WS_VISIBLE, {Item("Button", IDOK, BS_PUSHBUTTON, "OK")}));
        Publish();
        EXPECT_TRUE(parent.Create(kParentTemplate));
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{10, 30, 110, 90}, &parent, 77));
        edit.SetWindowText("credits");
    }
    ~RichEditExTest() override
    {
        edit.DestroyWindow();
        parent.DestroyWindow();
    }

    RGreenDialog parent;
    RRichEditCtrlEx edit;
};

TEST_F(RichEditExTest, APassiveEditGivesTheFocusAwayAndShowsTheArrow)
{
    edit.SetOptions(RRichEditCtrlEx::kPassive);
    edit.SetFocus();
    EXPECT_EQ(::GetFocus(), parent.GetSafeHwnd());
    ::SetCursor(HCURSOR());
    // The cursor is cleared just before, so the arrow found afterwards must have been set by this
    // message. TRUE says that the message was handled.
    EXPECT_EQ(edit.SendMessage(WM_SETCURSOR, WPARAM(edit.GetSafeHwnd().id), HTCLIENT), TRUE);
    EXPECT_EQ(::GetCursor(), LoadCursor(HINSTANCE(), IDC_ARROW));
}

TEST_F(RichEditExTest, AnActiveEditTakesTheFocus)
{
    edit.SetFocus();
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
}

TEST_F(RichEditExTest, ASolidParentBrushColoursTheBackground)
{
    // The colour set shows as the previous one of the next change.
    const auto backgroundAfterErase = [this] {
        const HDC dc = CreateCompatibleDC(HDC());
        edit.SendMessage(WM_ERASEBKGND, WPARAM(dc.id));
        DeleteDC(dc);
        // EM_SETBKGNDCOLOR returns the colour it replaces. It also leaves RGB(1, 2, 3) behind, so
        // the second call can give the green only if the erase before it set that colour.
        return COLORREF(edit.SendMessage(EM_SETBKGNDCOLOR, 0, LPARAM(RGB(1, 2, 3))));
    };
    EXPECT_EQ(backgroundAfterErase(), RGB(255, 255, 255));
    edit.SetOptions(RRichEditCtrlEx::kParentBackground);
    EXPECT_EQ(backgroundAfterErase(), kParentColour);
}
} // namespace
