// The about box: three pages on one placeholder under a tab control, the
// program's picture, a report of this machine and the scrolling credits.
// Ctrl+Tab pages forward and wraps; the close box ends it with IDOK.
#pragma once

#include "app/frame/about/RApplicationChildDialog.h"
#include "app/frame/about/RCreditsChildDialog.h"
#include "app/frame/about/RSystemChildDialog.h"
#include "controls/host/RHostDialog.h"
#include "platform/gdi/GdiClasses.h"

class RAboutBoxDialog : public RHostDialog
{
public:
    static constexpr UINT kTemplateId = 1725;
    static constexpr int kTabControl = 1000;
    static constexpr UINT kPlaceholder = 1001;

    explicit RAboutBoxDialog(CWnd* parent = nullptr);

    // The page template of a tab, -1 for another index.
    static int PageIdFromTab(int index);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

    RCreditsChildDialog& CreditsPage() { return m_CreditsPage; }
    RSystemChildDialog& SystemPage() { return m_SystemPage; }
    RApplicationChildDialog& ApplicationPage() { return m_ApplicationPage; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnClose(const MSG& message);
    LRESULT OnPaletteChanged(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void InsertTab(int index, UINT stringId);
    void ShowTab(int index);

    CFont m_Font;
    RApplicationChildDialog m_ApplicationPage;
    RSystemChildDialog m_SystemPage;
    RCreditsChildDialog m_CreditsPage;
};
