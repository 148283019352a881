// Dialog data exchange: DoDataExchange moves each member to its control
// (loading) or reads and checks it back (saving). A value that cannot be
// read or is out of range shows a message, puts the focus back on its
// control and fails the whole exchange.
#pragma once

#include "platform/dialogs/CString.h"
#include "platform/window/CWnd.h"

#include <exception>

// Thrown by a failed exchange; UpdateData catches it.
class CUserException : public std::exception
{
public:
    const char* what() const noexcept override { return "dialog data exchange failed"; }
};

class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    // The control with the id becomes the one a failure returns to. A
    // missing control is a program error and throws std::logic_error.
    HWND PrepareCtrl(int id);
    // The same for an edit: a failure selects its text.
    HWND PrepareEditCtrl(int id);
    // Refocuses the last control when saving and throws CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Attaches the control object to the dialog's control, on the first exchange.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, long& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Text(CDataExchange* exchange, int id, CString& value);

// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* exchange, int id, int& value);
// id is the first radio button of a WS_GROUP run; value is the index of the
// checked one, -1 for none.
void DDX_Radio(CDataExchange* exchange, int id, int& value);

// The selected index of a combo or list box, -1 for none.
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
// Saving reads the combo's text (the edit field, or a drop list's
// selection). Loading selects the first item the value begins (CBString) or
// equals (CBStringExact), in any letter case; without one the value becomes
// the edit text, which a drop list ignores.
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value);
// Saving reads the selected item's text, empty for none; loading selects the
// first item the value begins, leaving the selection as it was without one.
void DDX_LBString(CDataExchange* exchange, int id, CString& value);

// Range checks follow the DDX_Text of the same member and check only when
// saving.
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxLong(CDataExchange* exchange, long value, long minimum, long maximum);
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum);
// Loading limits the edit to count characters; saving refuses a longer text.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);
