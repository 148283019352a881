/*
 * Runs dialogs written as a plain dialog procedure on top of the CDialog class. RProcedureDialog
 * gives the procedure first sight of a message and falls back to the class when it answers 0. A
 * modal dialog lives on the stack of DialogBoxParam, while a modeless one is allocated and deletes
 * itself when its window is gone.
 */
#include "platform/dialogs/DialogProcedure.h"

#include "platform/dialogs/CDialog.h"
#include "platform/resources/Resources.h"

#include <utility>

namespace
{
class RProcedureDialog : public CDialog
{
public:
    RProcedureDialog(DLGPROC procedure, LPARAM initParam) : m_procedure(procedure), m_initParam(initParam) {}

    // A modeless dialog's object goes with its window once that is made.
    void DeleteWhenDestroyed() { m_deleteWhenDestroyed = true; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const HWND window = m_hWnd;
        // The caller's parameter takes the place of lParam here, and the procedure's answer is
        // returned without going through CDialog::WindowProc.
        if (message == WM_INITDIALOG)
            return m_procedure(window, message, wParam, m_initParam);
        // A nonzero answer is also the result of the message, so the procedure cannot report a
        // handled message whose result is 0.
        const INT_PTR handled = m_procedure(window, message, wParam, lParam);
        // The window's end still reaches the class, which frees what it holds.
        if (handled && message != WM_NCDESTROY)
            return handled;
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    // An OK or Cancel the procedure leaves unhandled does nothing; the procedure ends its dialog
    // itself.
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override
    {
        // A modal dialog must not be deleted here because it is a local variable, so the flag
        // stays false for it.
        if (m_deleteWhenDestroyed)
            delete this;
    }

private:
    DLGPROC m_procedure;
    LPARAM m_initParam;
    bool m_deleteWhenDestroyed = false;
};

std::optional<ResourceName> NameOf(LPCSTR templateName)
{
    return ResourceName::FromWin(templateName);
}
} // namespace

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure,
                       LPARAM initParam)
{
    const std::optional<ResourceName> name = NameOf(templateName);
    std::optional<DialogTemplate> dialogTemplate = LoadDialogTemplate(instance, templateName);
    // -1 reports that the dialog could not be started, so a procedure should not use it as a
    // result of its own.
    if (!name || !dialogTemplate || procedure == nullptr)
        return -1;
    RProcedureDialog dialog(procedure, initParam);
    dialog.m_pParentWnd = CWnd::FromHandle(parent);
    dialog.InitModalIndirect(std::move(*dialogTemplate), *name);
    return dialog.DoModal();
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure,
                       LPARAM initParam)
{
    const std::optional<DialogTemplate> dialogTemplate = LoadDialogTemplate(instance, templateName);
    if (!dialogTemplate || procedure == nullptr)
        return HWND();
    auto* dialog = new RProcedureDialog(procedure, initParam);
    // The object still belongs to this function if creation fails. Setting the flag earlier could
    // let a window destroyed during creation delete the object before the delete below.
    if (!dialog->CreateIndirect(*dialogTemplate, CWnd::FromHandle(parent)))
    {
        delete dialog;
        return HWND();
    }
    dialog->DeleteWhenDestroyed();
    return dialog->GetSafeHwnd();
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    // A handle without a CDialog object gives null and FALSE. The result passes through an int, so
    // it has to fit one.
    auto* object = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    if (object == nullptr)
        return FALSE;
    object->EndDialog(static_cast<int>(result));
    return TRUE;
}
