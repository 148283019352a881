/*
 * Checks that list boxes and combo boxes swap values correctly with plain variables through the
 * DDX functions. The fixture builds one dialog with three controls and gives them the same three
 * strings in the same order, so an expected index means the same item in whichever control a test
 * uses. A CDataExchange made with FALSE pushes a variable into its control, and one made with TRUE
 * reads the control back. The tests look at the control by window message between the two, so a
 * fault in one direction cannot hide behind the other.
 */
#include "platform/dialogs/DataExchange.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <string>

using namespace dialog_test;

namespace
{
enum : WORD
{
    kDropDown = 21,
    kDropList = 22,
    kList = 23,
};

std::string TextOf(HWND window)
{
    char text[64];
    GetWindowText(window, text, sizeof text);
    return text;
}

class ListExchangeTest : public RDialogFixture
{
protected:
    ListExchangeTest()
    {
        // Create below is given the same id, 60, and runs after Publish. The strings can be added
        // only once the child windows exist.
        AddDialog(ResourceName::FromId(60), Dialog(WS_POPUP, {Item("ComboBox", kDropDown, CBS_DROPDOWN),
                                                              Item("ComboBox", kDropList, CBS_DROPDOWNLIST),
                                                              Item("ListBox", kList, LBS_NOTIFY)}));
        Publish();
        EXPECT_TRUE(m_dialog.Create(60u));
        for (WORD id : {kDropDown, kDropList})
            for (const char* fruit : {"Apple", "Apricot", "Banana"})
                m_dialog.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
        for (const char* fruit : {"Apple", "Apricot", "Banana"})
            m_dialog.SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
    }

    HWND Control(int id) const { return GetDlgItem(m_dialog.GetSafeHwnd(), id); }

    CDialog m_dialog;
};

TEST_F(ListExchangeTest, LoadingAComboStringSelectsItsItemOrSetsTheEditText)
{
    using RExchange = void (*)(CDataExchange*, int, CString&);
    struct RCase
    {
        const char* name;
        RExchange exchange;
        WORD id;
        const char* value;
        int selection;
        const char* text;
    } const cases[] = {
        {"prefix", &DDX_CBString, kDropDown, "apr", 1, "Apricot"},
        {"any case", &DDX_CBString, kDropDown, "BANANA", 2, "Banana"},
        {"no match", &DDX_CBString, kDropDown, "Cherry", -1, "Cherry"},
        {"exact refuses a prefix", &DDX_CBStringExact, kDropDown, "apr", -1, "apr"},
        {"exact in any case", &DDX_CBStringExact, kDropDown, "apricot", 1, "Apricot"},
        {"drop list", &DDX_CBString, kDropList, "ban", 2, "Banana"},
        {"drop list ignores a stranger", &DDX_CBStringExact, kDropList, "Cherry", -1, ""},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left. The last row expects -1 on the drop list in which the
        // row before it selected item 2.
        m_dialog.SendDlgItemMessage(c.id, CB_SETCURSEL, static_cast<WPARAM>(-1));
        SetWindowText(Control(c.id), "");
        CString value(c.value);
        CDataExchange load(&m_dialog, FALSE);
        c.exchange(&load, c.id, value);
        EXPECT_EQ(m_dialog.SendDlgItemMessage(c.id, CB_GETCURSEL), c.selection);
        EXPECT_EQ(TextOf(Control(c.id)), c.text);
        // Starts from a wrong value, so the save has to overwrite it, even with an empty string
        // for the last row.
        CString saved("stale");
        CDataExchange save(&m_dialog, TRUE);
        c.exchange(&save, c.id, saved);
        EXPECT_EQ(saved.Str(), c.text) << "saving reads back what shows";
    }
}

TEST_F(ListExchangeTest, IndicesRoundTripAndNoSelectionIsMinusOne)
{
    // -1 comes last, when item 0 is selected in both controls, so loading it has to clear a
    // selection.
    for (const int index : {2, 0, -1})
    {
        SCOPED_TRACE(index);
        int combo = index;
        int list = index;
        CDataExchange load(&m_dialog, FALSE);
        DDX_CBIndex(&load, kDropList, combo);
        DDX_LBIndex(&load, kList, list);
        EXPECT_EQ(m_dialog.SendDlgItemMessage(kDropList, CB_GETCURSEL), index);
        EXPECT_EQ(m_dialog.SendDlgItemMessage(kList, LB_GETCURSEL), index);
        // 99 is no index used here, so a save that wrote nothing would show.
        combo = list = 99;
        CDataExchange save(&m_dialog, TRUE);
        DDX_CBIndex(&save, kDropList, combo);
        DDX_LBIndex(&save, kList, list);
        EXPECT_EQ(combo, index);
        EXPECT_EQ(list, index);
    }
}

TEST_F(ListExchangeTest, AListStringSelectsByPrefixAndSavesTheSelectedText)
{
    CString value("ban");
    CDataExchange load(&m_dialog, FALSE);
    DDX_LBString(&load, kList, value);
    EXPECT_EQ(m_dialog.SendDlgItemMessage(kList, LB_GETCURSEL), 2);
    value = CString("Cherry");
    DDX_LBString(&load, kList, value);
    EXPECT_EQ(m_dialog.SendDlgItemMessage(kList, LB_GETCURSEL), 2) << "no match keeps the selection";

    // The selection moves by message while value still holds "Cherry", so "Apricot" can only come
    // from the control.
    m_dialog.SendDlgItemMessage(kList, LB_SETCURSEL, 1);
    CDataExchange save(&m_dialog, TRUE);
    DDX_LBString(&save, kList, value);
    EXPECT_EQ(value.Str(), "Apricot");
    // With nothing selected, the save empties value instead of leaving "Apricot" in it.
    m_dialog.SendDlgItemMessage(kList, LB_SETCURSEL, static_cast<WPARAM>(-1));
    DDX_LBString(&save, kList, value);
    EXPECT_EQ(value.Str(), "");
}
} // namespace
