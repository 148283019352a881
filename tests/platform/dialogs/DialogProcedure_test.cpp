/*
 * Exercises dialogs driven by a plain dialog procedure, modal and modeless, and the restoring of a
 * minimised window. An RSeen on the test's stack travels as the init parameter, is kept in the
 * dialog's user data and collects the command ids that arrive, so it must outlive the dialog. The
 * fixture publishes the shared template before either dialog test body runs.
 */
#include "platform/dialogs/DialogProcedure.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

namespace
{
using namespace dialog_test;

constexpr UINT kProcedureDialog = 1301;
constexpr int kFinish = 110;

// What the procedure saw, and what it leaves to the dialog.
struct RSeen
{
    LPARAM initParam = 0;
    std::vector<UINT> commands;
};

// User data stays null until WM_INITDIALOG stores the RSeen pointer, so earlier messages fall
// through to FALSE. The init parameter is dereferenced, which means a dialog using this procedure
// must be given a real RSeen.
INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* seen = reinterpret_cast<RSeen*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        reinterpret_cast<RSeen*>(lParam)->initParam = lParam;
        return TRUE;
    }
    if (message != WM_COMMAND || seen == nullptr)
        return FALSE;
    seen->commands.push_back(LOWORD(wParam));
    if (LOWORD(wParam) == kFinish)
    {
        EndDialog(dialog, 42);
        return TRUE;
    }
    return FALSE; // OK and Cancel are left alone
}

class DialogProcedureTest : public RDialogFixture
{
protected:
    DialogProcedureTest()
    {
        AddDialog(ResourceName::FromId(kProcedureDialog),
                  Dialog(WS_POPUP | WS_CAPTION, {Item("Button", IDOK, BS_DEFPUSHBUTTON, "OK"),
                                                 Item("Button", IDCANCEL, BS_PUSHBUTTON, "Cancel"),
                                                 Item("Button", kFinish, BS_PUSHBUTTON, "Finish")}));
        Publish();
    }
};

TEST_F(DialogProcedureTest, TheProcedureAloneEndsTheDialog)
{
    RSeen seen;
    // The script is queued first because DialogBoxParam does not return until the dialog ends. The
    // check between the clicks shows that OK and Cancel reached the procedure without closing
    // anything.
    Runner().Queue(kProcedureDialog, RDialogScript()
                                         .Click(IDOK)
                                         .Click(IDCANCEL)
                                         .Do([](CDialog& dialog) { EXPECT_FALSE(dialog.IsModalEnded()); })
                                         .Click(kFinish));
    EXPECT_EQ(DialogBoxParam(HINSTANCE(), MAKEINTRESOURCE(kProcedureDialog), HWND(), Procedure,
                             reinterpret_cast<LPARAM>(&seen)),
              42);
    EXPECT_EQ(seen.initParam, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.commands, (std::vector<UINT>{IDOK, IDCANCEL, kFinish}));
    // No template has id 1399, so creation fails before the procedure runs and the 0 parameter is
    // never dereferenced.
    EXPECT_EQ(DialogBoxParam(HINSTANCE(), MAKEINTRESOURCE(1399), HWND(), Procedure, 0), -1) << "no template";
}

TEST_F(DialogProcedureTest, AModelessDialogLivesUntilItIsDestroyed)
{
    RSeen seen;
    const HWND dialog = CreateDialogParam(HINSTANCE(), MAKEINTRESOURCE(kProcedureDialog), HWND(), Procedure,
                                          reinterpret_cast<LPARAM>(&seen));
    ASSERT_TRUE(IsWindow(dialog));
    // A high word of 0 is BN_CLICKED, so this reads as a click on Cancel.
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(seen.commands, std::vector<UINT>{IDCANCEL});
    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(IsWindow(dialog));
}

TEST(WindowStateTest, ARestoreRequestBringsAMinimisedWindowBack)
{
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "RestoreTestWindow";
    RegisterClass(&windowClass);
    const HWND window = CreateWindowEx(0, "RestoreTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                       HWND(), HMENU(), HINSTANCE(), nullptr);
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    // The class uses DefWindowProc directly, so the default handling of SC_RESTORE is what gets
    // tested.
    SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(window));
    DestroyWindow(window);
}
} // namespace
