/*
 * Checks how a dialog template's font reaches the live window, its controls and its layout.
 * Templates go into the fixture's library and are published before Create looks them up by id; the
 * tests then read back the font handle and mapped rectangles. Expected sizes are derived from the
 * font's base units, not from fixed pixel counts.
 */
#include "platform/dialogs/CDialog.h"

#include "platform/dialogs/DialogWindow.h"
#include "platform/gdi/DeviceFacts.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <cstring>
#include <memory>

using namespace dialog_test;

namespace
{
constexpr WORD kEditId = 11;

HFONT FontOf(HWND window)
{
    return HFONT(HGDIOBJ(static_cast<std::uint32_t>(SendMessage(window, WM_GETFONT, 0, 0))));
}

RECT RectInParent(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    // A null source window means screen coordinates, which is what GetWindowRect returns; the
    // result is in the parent's client area, like MapDialogRect's.
    MapWindowPoints(HWND(), GetParent(window), corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

class DialogFontsTest : public RDialogFixture
{
};

TEST_F(DialogFontsTest, TheTemplatesFontGoesToTheControlsAndSizesTheDialogUnits)
{
    struct RCase
    {
        WORD pointSize;
        const char* face;
    } const cases[] = {{8, "Sans"}, {20, "Serif"}};
    // Carries the mapped width from one case to the next, so the cases must stay in ascending
    // point size.
    LONG previousWidth = 0;
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.pointSize);
        DialogTemplate dialogTemplate = Dialog(WS_POPUP, {Item("Edit", kEditId, WS_TABSTOP)});
        dialogTemplate.pointSize = c.pointSize;
        dialogTemplate.faceName = c.face;
        AddDialog(ResourceName::FromId(c.pointSize), dialogTemplate);
        Publish();
        CDialog dialog;
        ASSERT_TRUE(dialog.Create(UINT(c.pointSize)));
        const HWND edit = GetDlgItem(dialog.GetSafeHwnd(), kEditId);
        const HFONT font = FontOf(dialog.GetSafeHwnd());
        ASSERT_TRUE(font);
        EXPECT_EQ(FontOf(edit), font);
        LOGFONT logFont;
        ASSERT_EQ(GetObject(font, sizeof logFont, &logFont), int(sizeof logFont));
        EXPECT_STREQ(logFont.lfFaceName, c.face);
        const int dpi = GetScreenFacts().dpiY;
        // Adding 360, half of 720, rounds to the nearest pixel: 8 points at 96 dpi give (7680 +
        // 360) / 720 = 11. The minus sign requests character height, not cell height.
        EXPECT_EQ(logFont.lfHeight, -LONG((c.pointSize * 10 * dpi + 360) / 720));

        const auto base = static_cast<std::uintptr_t>(GetFontBaseUnits(font));
        // Repeats the layout Item gives the edit control: top 4 + 14 * 11 = 158, height 12. Change
        // both together.
        RECT mapped{4, 4 + 14 * kEditId, 64, 16 + 14 * kEditId};
        ASSERT_TRUE(MapDialogRect(dialog.GetSafeHwnd(), &mapped));
        EXPECT_EQ(mapped.right - mapped.left, LONG(60 * LOWORD(base) / 4));
        EXPECT_EQ(RectInParent(edit), mapped) << "controls sit where the font's units put them";
        EXPECT_GT(mapped.right - mapped.left, previousWidth) << "a larger font makes larger units";
        previousWidth = mapped.right - mapped.left;
    }
}

TEST_F(DialogFontsTest, ATemplateWithoutAFontUsesTheSystemFontsUnits)
{
    DialogTemplate dialogTemplate = Dialog(WS_POPUP, {Item("Edit", kEditId, WS_TABSTOP)});
    dialogTemplate.pointSize = 0;
    dialogTemplate.faceName.clear();
    AddDialog(ResourceName::FromId(40), dialogTemplate);
    Publish();
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(40u));
    EXPECT_FALSE(FontOf(dialog.GetSafeHwnd()));
    const auto base = static_cast<std::uintptr_t>(GetDialogBaseUnits());
    RECT mapped{0, 0, 40, 16};
    ASSERT_TRUE(MapDialogRect(dialog.GetSafeHwnd(), &mapped));
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height, so this is ten widths by two heights.
    EXPECT_EQ(mapped, (RECT{0, 0, LONG(40 * LOWORD(base) / 4), LONG(16 * HIWORD(base) / 8)}));
}

TEST_F(DialogFontsTest, TheFontIsFreedWithTheDialog)
{
    AddDialog(ResourceName::FromId(41), Dialog(WS_POPUP, {}));
    Publish();
    // Declared outside the block so the old handle value can still be queried once the dialog is
    // destroyed.
    HFONT font;
    {
        auto dialog = std::make_unique<CDialog>();
        ASSERT_TRUE(dialog->Create(41u));
        font = FontOf(dialog->GetSafeHwnd());
        ASSERT_TRUE(font);
    }
    LOGFONT logFont;
    EXPECT_EQ(GetObject(font, sizeof logFont, &logFont), 0);
}
} // namespace
