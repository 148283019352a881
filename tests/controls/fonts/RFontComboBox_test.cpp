#include "controls/fonts/RFontComboBox.h"

#include "framework/application/RApplicationGlobals.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/SysColors.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace dialog_test;
using namespace skin_test;

namespace
{
constexpr UINT kTemplate = 4600;
constexpr int kCombo = 400;
constexpr COLORREF kRed = RGB(255, 0, 0);

class RComboDialog : public CDialog
{
public:
    RComboDialog() : CDialog(kTemplate) {}
    RFontComboBox combo;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kCombo, combo); }
};

class FontComboTest : public RSkinFixture
{
protected:
    FontComboTest()
    {
        DialogItemTemplate combo =
            Item("ComboBox", kCombo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL);
        combo.cy = 80;
        AddDialog(ResourceName::FromId(kTemplate), Dialog(WS_POPUP | WS_VISIBLE, {combo}));
        Publish();
    }
    ~FontComboTest() override { RApplication::m_gsApplicationGlobals.m_FontList.Empty(); }

    static void SetFonts(const char* list) { RApplication::m_gsApplicationGlobals.m_FontList = list; }
    static std::vector<std::string> Entries(CWnd& combo)
    {
        std::vector<std::string> entries;
        const int count = int(combo.SendMessage(CB_GETCOUNT));
        for (int index = 0; index < count; ++index)
        {
            char text[64] = {};
            combo.SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    static DRAWITEMSTRUCT Row(RFontComboBox& combo, int item, UINT state, HDC dc, const RECT& rect)
    {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = kCombo;
        draw.itemID = UINT(item);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = combo.m_hWnd;
        draw.hDC = dc;
        draw.rcItem = rect;
        return draw;
    }
};

TEST_F(FontComboTest, TheListHoldsTheApplicationsFacesInTheirOrder)
{
    SetFonts("Zeta Sans|Alpha Serif||Mid Mono");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    const LRESULT listHeight = dialog.combo.SendMessage(CB_GETITEMHEIGHT, 0);
    ASSERT_TRUE(dialog.combo.Initialize());
    EXPECT_EQ(Entries(dialog.combo), (std::vector<std::string>{"Zeta Sans", "Alpha Serif", "Mid Mono"}));
    // Sample rows are a quarter taller than the list's rows were.
    EXPECT_EQ(dialog.combo.GetSampleRowHeight(), int(listHeight * 1.25));
    EXPECT_EQ(dialog.combo.SendMessage(CB_GETITEMHEIGHT, 0), LRESULT(dialog.combo.GetSampleRowHeight()));

    // A refill replaces the faces.
    SetFonts("Serif|Sans");
    dialog.combo.RefillFaces();
    EXPECT_EQ(Entries(dialog.combo), (std::vector<std::string>{"Serif", "Sans"}));
    SetFonts("");
    dialog.combo.RefillFaces();
    EXPECT_TRUE(Entries(dialog.combo).empty());
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, ARowIsItsSampleInTheListsColours)
{
    SetFonts("Sans|Serif");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    ASSERT_TRUE(dialog.combo.Initialize());
    const int width = RFontComboBox::GetSampleWidth();
    const int height = dialog.combo.GetSampleRowHeight();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    const RECT row{0, 0, width + 20, height};
    const RECT sample{0, 0, width, height};
    const RECT beyond{width, 0, width + 20, height};
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const struct
    {
        int item;
        UINT state;
        std::set<COLORREF> colours; // of the sample's part of the row
    } cases[] = {
        {0, 0, {black, white}},
        {1, 0, {black, white}},
        {1, ODS_SELECTED | ODS_FOCUS, {highlight, highlightText}},
        {-1, ODS_SELECTED, {kRed}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.item << " " << test.state);
        RMemoryTarget target(width + 20, height, kRed);
        DRAWITEMSTRUCT draw = Row(dialog.combo, test.item, test.state, target.dc(), row);
        dialog.combo.DrawItem(&draw);
        EXPECT_EQ(target.ColoursIn(sample), test.colours);
        // Only the sample's width is drawn.
        EXPECT_EQ(target.ColoursIn(beyond), std::set<COLORREF>{kRed});
    }
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, TheSelectionFieldShowsThePlainName)
{
    SetFonts("Sans");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    ASSERT_TRUE(dialog.combo.Initialize());
    const RECT field{0, 0, 80, 18};
    RMemoryTarget target(100, 18, kRed);
    DRAWITEMSTRUCT draw = Row(dialog.combo, 0, ODS_COMBOBOXEDIT, target.dc(), field);
    dialog.combo.DrawItem(&draw);
    const std::set<COLORREF> colours = target.ColoursIn(field);
    EXPECT_TRUE(colours.contains(GetSysColor(COLOR_WINDOW)));
    EXPECT_TRUE(colours.contains(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_FALSE(colours.contains(kRed));
    EXPECT_EQ(target.ColoursIn(RECT{80, 0, 100, 18}), std::set<COLORREF>{kRed});
    dialog.DestroyWindow();
}
} // namespace
