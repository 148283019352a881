/*
 * Runs the list type and field dialogs modally with scripted clicks and checks what they report,
 * first alone and then through ChooseField. A script is queued under a template id before DoModal,
 * and its steps act on the live dialog while that call blocks. List rows count from 0 but chosen
 * rows and field numbers from 1, with 0 for no selection, so much of the checking is about that
 * shift. The last two tests install the real dialogs as the chooser, so a row travels from the
 * list box through the dialog and the merge data into the array of field numbers.
 */
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/window/Messages.h"
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "printing/RMergeFieldDialogs.h"
#include "printing/RSelectAddrListFieldDialog.h"
#include "printing/RSelectCustListFieldDialog.h"
#include "printing/RSelectListTypeDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kList = RSelectListFieldDialog::kFieldList;

class MergeListDialogsTest : public testing::Test
{
protected:
    MergeListDialogsTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; }) {}
    // Scripts left over mean that an expected dialog never opened. Pumping then delivers messages
    // still posted, so they don't turn up in the next test.
    ~MergeListDialogsTest() override
    {
        m_Runner.CheckAllUsed();
        PumpPostedMessages();
    }

    RScriptedModalRunner m_Runner;
};

LRESULT ToList(CDialog& dialog, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return dialog.SendDlgItemMessage(kList, message, wParam, lParam);
}

std::vector<std::string> Rows(CDialog& dialog)
{
    std::vector<std::string> rows;
    const int count = static_cast<int>(ToList(dialog, LB_GETCOUNT));
    for (int row = 0; row < count; ++row)
    {
        // One character more than the text length, for the closing zero that LB_GETTEXT writes;
        // the resize then drops it.
        std::string text(static_cast<std::size_t>(ToList(dialog, LB_GETTEXTLEN, row)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(ToList(dialog, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        rows.push_back(text);
    }
    return rows;
}

// Returns a step to run later, inside DoModal, and so captures the row by value. A row of -1
// clears the selection, as LB_SETCURSEL defines it.
RDialogScript::RStep Select(int row)
{
    return [row](CDialog& dialog) { ToList(dialog, LB_SETCURSEL, static_cast<WPARAM>(row)); };
}

// A double click in the middle of the row, as the mouse makes it.
RDialogScript::RStep DoubleClick(int row)
{
    return [row](CDialog& dialog)
    {
        RECT rect{};
        // The rectangle is in the list's client coordinates, the same that a mouse message
        // carries, so its middle can be sent without conversion. The ASSERT leaves only this step
        // when the row does not exist.
        ASSERT_EQ(ToList(dialog, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)),
                  0);
        ::SendMessage(::GetDlgItem(dialog.GetSafeHwnd(), kList), WM_LBUTTONDBLCLK, 0,
                      MAKELPARAM(static_cast<WORD>((rect.left + rect.right) / 2),
                                 static_cast<WORD>((rect.top + rect.bottom) / 2)));
    };
}

// Field numbers start at 1, so the title at index 0 belongs to field 1 and lines up with list row
// 0.
std::vector<std::string> Titles(const RMergeData& list, int count)
{
    std::vector<std::string> titles;
    for (int number = 1; number <= count; ++number)
    {
        titles.push_back(list.GetFieldTitle(static_cast<unsigned char>(number)).ToStdString());
    }
    return titles;
}

std::vector<unsigned char> Listed(const RArray<unsigned char>& numbers)
{
    std::vector<unsigned char> listed;
    for (auto it = numbers.Start(); it != numbers.End(); ++it)
    {
        listed.push_back(*it);
    }
    return listed;
}

// The type is 1 for the address button, 2 for the custom button and 0 if neither is checked. It is
// taken over on OK only: in the Cancel case the second button was clicked, yet the type stays 1.
TEST_F(MergeListDialogsTest, ListTypeIsTheCheckedButton)
{
    struct Case
    {
        const char* name;
        RDialogScript script;
        int result;
        int listType;
    } const cases[] = {
        {"OK as shown", RDialogScript().Click(IDOK), IDOK, 1},
        {"second button", RDialogScript().Click(RSelectListTypeDialog::kCustomButton).Click(IDOK), IDOK, 2},
        {"second then first",
         RDialogScript()
             .Click(RSelectListTypeDialog::kCustomButton)
             .Click(RSelectListTypeDialog::kAddressButton)
             .Click(IDOK),
         IDOK, 1},
        {"none checked",
         RDialogScript().SetCheck(RSelectListTypeDialog::kAddressButton, BST_UNCHECKED).Click(IDOK), IDOK, 0},
        {"Cancel", RDialogScript().Click(RSelectListTypeDialog::kCustomButton).Click(IDCANCEL), IDCANCEL, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RSelectListTypeDialog dialog;
        // 99 is neither BST_CHECKED nor BST_UNCHECKED, so the checks at the end fail if the
        // recording step did not run.
        UINT first = 99;
        UINT second = 99;
        // The recording step goes in front of the case's own steps, since a click would change the
        // state in which the dialog opened.
        RDialogScript script = RDialogScript().Do(
            [&](CDialog& live)
            {
                first = live.IsDlgButtonChecked(RSelectListTypeDialog::kAddressButton);
                second = live.IsDlgButtonChecked(RSelectListTypeDialog::kCustomButton);
            });
        for (const RDialogScript::RStep& step : c.script.Steps())
        {
            script.Do(step);
        }
        m_Runner.Queue(RSelectListTypeDialog::kTemplateId, script);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_nListType, c.listType);
        EXPECT_EQ(first, UINT(BST_CHECKED));
        EXPECT_EQ(second, UINT(BST_UNCHECKED));
    }
}

TEST_F(MergeListDialogsTest, FieldDialogsListTheTitlesWithTheFirstSelected)
{
    RAddressMergeData address;
    RCustomMergeData custom;
    RSelectAddrListFieldDialog addressDialog(&address);
    RSelectCustListFieldDialog customDialog(&custom);
    struct Case
    {
        // A reference, so the two dialog classes share one loop; both dialogs are declared before
        // the table and outlive it.
        RSelectListFieldDialog& dialog;
        UINT templateId;
        std::vector<std::string> titles;
    } const cases[] = {
        {addressDialog, RSelectAddrListFieldDialog::kTemplateId, Titles(address, 12)},
        {customDialog, RSelectCustListFieldDialog::kTemplateId, Titles(custom, 6)},
    };
    // Guards the comparison below: the twelfth title is empty here but must still take up a row,
    // while the eleventh has text.
    ASSERT_EQ(cases[0].titles.size(), 12u);
    EXPECT_EQ(cases[0].titles.back(), "");
    EXPECT_NE(cases[0].titles[10], "");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.templateId);
        std::vector<std::string> rows;
        // LB_GETCURSEL gives -1 for no selection, so -2 marks a step that never ran.
        LRESULT selected = -2;
        m_Runner.Queue(c.templateId, RDialogScript()
                                         .Do(
                                             [&](CDialog& live)
                                             {
                                                 rows = Rows(live);
                                                 selected = ToList(live, LB_GETCURSEL);
                                             })
                                         .Click(IDCANCEL));
        EXPECT_EQ(c.dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(rows, c.titles);
        EXPECT_EQ(selected, 0);
    }
}

// The chosen row is the list's selection plus one: row 4 gives 5, and a selection of -1 gives 0.
// The double click case has no click on OK, so the double click alone must close the dialog with
// IDOK. After Cancel the row is 0 even though row 4 was selected.
TEST_F(MergeListDialogsTest, ChosenRowIsTheSelectionPlusOne)
{
    struct Case
    {
        const char* name;
        RDialogScript script;
        int result;
        unsigned char row;
    } const cases[] = {
        {"OK as shown", RDialogScript().Click(IDOK), IDOK, 1},
        {"fifth row", RDialogScript().Do(Select(4)).Click(IDOK), IDOK, 5},
        {"last row", RDialogScript().Do(Select(11)).Click(IDOK), IDOK, 12},
        {"no selection", RDialogScript().Do(Select(-1)).Click(IDOK), IDOK, 0},
        {"double click", RDialogScript().Do(DoubleClick(2)), IDOK, 3},
        {"Cancel", RDialogScript().Do(Select(4)).Click(IDCANCEL), IDCANCEL, 0},
    };
    RAddressMergeData list;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RSelectAddrListFieldDialog dialog(&list);
        m_Runner.Queue(RSelectAddrListFieldDialog::kTemplateId, c.script);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.GetChosenRow(), c.row);
    }
}

struct ChooseCase
{
    std::optional<int> row; // the selected list row, -1 none; nothing: Cancel
    bool fResult;
    std::vector<unsigned char> numbers;
};

// Runs each case from ChooseField down to the list box. The dialogs object is a local that is
// installed globally, so it is uninstalled before the function returns and the pointer would
// dangle.
void ChooseThroughDialogs(RScriptedModalRunner& runner, RMergeData& list, UINT templateId,
                          const std::vector<ChooseCase>& cases)
{
    RMergeFieldDialogs dialogs;
    RMergeFieldChooser::Install(&dialogs);
    for (const ChooseCase& c : cases)
    {
        // Cancel is traced as -2, because -1 already means OK with no selection.
        SCOPED_TRACE(c.row.value_or(-2));
        // The Cancel script selects row 3 first. If Cancel were taken for OK, field 4 would appear
        // in the array in place of the 42.
        runner.Queue(templateId, c.row ? RDialogScript().Do(Select(*c.row)).Click(IDOK)
                                       : RDialogScript().Do(Select(3)).Click(IDCANCEL));
        RArray<unsigned char> numbers;
        // A value the array should lose on OK, even if the row has no fields, and keep on Cancel.
        numbers.Append(42);
        EXPECT_EQ(list.ChooseField(numbers), c.fResult);
        EXPECT_EQ(Listed(numbers), c.numbers);
    }
    RMergeFieldChooser::Install(nullptr);
}

TEST_F(MergeListDialogsTest, AddressChooseFieldThroughTheDialog)
{
    std::vector<ChooseCase> cases;
    for (unsigned char field = 1; field <= 9; ++field)
    {
        // The list row is one less than the field number: field 1 is chosen with row 0 and field 9
        // with row 8.
        cases.push_back({field - 1, true, {field}});
    }
    cases.push_back({9, true, {1, 2, 3, 4, 5, 6, 7}}); // the address block
    cases.push_back({10, true, {1, 2}});               // the name line
    cases.push_back({11, false, {}});                  // the entry's name
    cases.push_back({-1, false, {}});
    cases.push_back({std::nullopt, false, {42}});
    RAddressMergeData list;
    ChooseThroughDialogs(m_Runner, list, RSelectAddrListFieldDialog::kTemplateId, cases);
}

TEST_F(MergeListDialogsTest, CustomChooseFieldThroughTheDialog)
{
    std::vector<ChooseCase> cases;
    for (unsigned char field = 1; field <= 6; ++field)
    {
        cases.push_back({field - 1, true, {field}});
    }
    // With no row selected OK passes on row 0, which names no field, so the result is false and
    // the array is emptied. The custom list has no rows that stand for several fields, unlike the
    // address list.
    cases.push_back({-1, false, {}});
    cases.push_back({std::nullopt, false, {42}});
    RCustomMergeData list;
    ChooseThroughDialogs(m_Runner, list, RSelectCustListFieldDialog::kTemplateId, cases);
}
} // namespace
