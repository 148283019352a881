// The class library's dialog: a window built from a dialog template of the
// current resource module (else the program's own), run modally by DoModal
// or created modeless, for example as a child page of another window. The
// template's font is the dialog's and its controls', and sizes its dialog
// units. Data
// exchange moves values between members and controls (DataExchange.h).
#pragma once

#include "platform/dialogs/CString.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceName.h"
#include "platform/window/CWnd.h"

class CDataExchange;
class RModalRunner;

class CDialog : public CWnd
{
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(const char* templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Answers the EndDialog value, or -1 when the template is missing or the
    // dialog cannot be created. A dialog ended in OnInitDialog is never shown.
    virtual int DoModal();
    // Modeless: the window exists (shown when the template says so) once
    // OnInitDialog has run. A template with WS_CHILD makes a child of parent.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(const char* templateName, CWnd* parent = nullptr);
    // A template built in memory: DoModal runs it in place of a resource,
    // and scripts and help know the dialog by name.
    void InitModalIndirect(DialogTemplate dialogTemplate, const ResourceName& name);
    BOOL CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    // Ends a modal dialog with result once the handler returns; a modeless
    // dialog is hidden.
    void EndDialog(int result);

    // Answers TRUE to give the focus to the first tab stop. The base loads
    // the controls (UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    // FALSE when a value was refused; the message has been shown then.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control) const;
    void SetDefID(UINT id) const;
    DWORD GetDefID() const;
    BOOL IsDialogMessage(MSG* message) const;

    void SetDlgItemText(int id, const char* text) const;
    int GetDlgItemText(int id, char* buffer, int size) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check) const;
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // The template by id or name, as the platform passes it.
    LPCSTR TemplateName() const { return m_templateName.AsWin(); }
    const ResourceName& TemplateResource() const { return m_templateName; }
    bool IsModalEnded() const { return m_ended; }
    int ModalResult() const { return m_result; }

    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

protected:
    // Ends with IDOK once UpdateData(TRUE) succeeds.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}

    LRESULT HandleInitDialog(const MSG& message);
    LRESULT HandleOK(const MSG& message);
    LRESULT HandleCancel(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(const DialogTemplate& dialogTemplate, HWND parent, bool modal);

    ResourceName m_templateName;
    std::optional<DialogTemplate> m_indirect;
    HFONT m_templateFont;             // made from the template, freed with the window
    RModalRunner* m_runner = nullptr; // serving the modal loop
    bool m_modal = false;
    bool m_ended = false;
    int m_result = -1;
};
