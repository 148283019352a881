// The class library's property sheets: pages built from dialog templates
// and a sheet that shows one page at a time, either with a strip of tabs
// and OK/Cancel, or as a wizard (PSH_WIZARD) that steps through its pages
// with Back, Next and Finish. A page can also be hosted on its own as a
// child dialog of any window (CDialog::Create).
#pragma once

#include "platform/dialogs/CDialog.h"

#include <optional>
#include <vector>

inline constexpr DWORD PSH_WIZARD = 0x00000020;

inline constexpr DWORD PSWIZB_BACK = 0x1;
inline constexpr DWORD PSWIZB_NEXT = 0x2;
inline constexpr DWORD PSWIZB_FINISH = 0x4;
inline constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

// The sheet's own controls.
inline constexpr int AFX_IDC_TAB_CONTROL = 12320;
inline constexpr int ID_WIZBACK = 12323;
inline constexpr int ID_WIZNEXT = 12324;
inline constexpr int ID_WIZFINISH = 12325;

// What PressButton presses.
inline constexpr int PSBTN_BACK = 0;
inline constexpr int PSBTN_NEXT = 1;
inline constexpr int PSBTN_FINISH = 2;
inline constexpr int PSBTN_OK = 3;
inline constexpr int PSBTN_CANCEL = 5;

class CPropertySheet;

class CPropertyPage : public CDialog
{
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // The page is about to show: TRUE lets it. The base loads the controls
    // again on every activation after the first.
    virtual BOOL OnSetActive();
    // The page is about to be left: FALSE keeps it. The base saves the
    // controls (UpdateData(TRUE)).
    virtual BOOL OnKillActive();
    // Wizard steps: 0 goes to the neighbouring page, -1 stays, any other
    // value is the template id of the page to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // TRUE lets the wizard end.
    virtual BOOL OnWizardFinish();
    // FALSE keeps the sheet open when Cancel is pressed.
    virtual BOOL OnQueryCancel();

    UINT TemplateId() const { return m_templateId; }
    // The page's tab text: its caption string, else its template's caption.
    const CString& Caption() const { return m_caption; }

protected:
    friend class CPropertySheet;

    // A sheet's OK and Cancel: the base does nothing, the sheet ends itself.
    void OnOK() override;
    void OnCancel() override;

private:
    UINT m_templateId;
    UINT m_captionId;
    CString m_caption;
    std::optional<DialogTemplate> m_template;
    bool m_firstSetActive = true;
};

struct PROPSHEETHEADER
{
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

class CPropertySheet : public CDialog
{
public:
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // Before DoModal: the page to start on.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Leaves the current page (it may refuse) and shows another.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    // Which of Back, Next and Finish are enabled; Finish takes Next's place.
    void SetWizardButtons(DWORD flags);
    void SetFinishText(const char* text);
    // As a click on the button: nothing when it is hidden or disabled.
    BOOL PressButton(int button);

    // IDOK or IDCANCEL; a wizard answers ID_WIZFINISH when finished. Pages
    // may end the sheet with any value (EndDialog).
    int DoModal() override;

    PROPSHEETHEADER m_psh;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnBack(const MSG& message);
    LRESULT OnNext(const MSG& message);
    LRESULT OnFinish(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    BOOL Activate(int index, bool leaveCurrent);
    // The page to go to for a wizard step's answer, or -1.
    int StepTarget(LRESULT answer, int neighbour) const;
    void UpdateTabs() const;

    UINT m_captionId;
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    RECT m_pageRect{};
    HWND m_tabs;
};
