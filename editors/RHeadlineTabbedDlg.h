// The tabbed headline editor: the headline editor's text, font panel,
// ready-mades and preview, with the six attribute pages on a tab control in
// place of the colour buttons. Two buttons switch between choosing a
// ready-made and editing on the pages.
#pragma once

#include "editors/headline/RHeadlineDepthPage.h"
#include "editors/headline/RHeadlineEditorBase.h"
#include "editors/headline/RHeadlineFacePage.h"
#include "editors/headline/RHeadlinePositionPage.h"
#include "editors/headline/RHeadlineProportionPage.h"
#include "editors/headline/RHeadlineShapePage.h"
#include "editors/headline/RHeadlindOutlinePage.h"

class RHeadlineTabbedDlg : public RHeadlineEditorBase
{
public:
    static constexpr UINT kTemplateId = 14113;
    static constexpr int kReadyMadeModeButton = 1001;
    static constexpr int kTabModeButton = 1002;
    static constexpr int kTabControl = 1006;
    static constexpr int kReadyMadeModeControl = 1007;
    static constexpr UINT kFirstTabText = 14207;
    static constexpr int kPageCount = 6;
    static constexpr DWORD kHelpContext = 0x2371C;

    enum EMode : int
    {
        kReadyMadeMode = 0,
        kTabMode = 1,
    };

    // edited: null for a new headline.
    explicit RHeadlineTabbedDlg(RComponentDocument* edited);
    ~RHeadlineTabbedDlg() override;

    int GetMode() const { return m_nMode; }
    // The page of a tab, in tab order: face, shape, position, outline,
    // depth, proportion.
    CDialog* GetPage(int tab);
    CDialog* GetCurrentPage() const { return m_pCurrentPage; }
    RHeadlineFacePage& GetFacePage() { return m_FacePage; }
    RHeadlineShapePage& GetShapePage() { return m_ShapePage; }
    RHeadlinePositionPage& GetPositionPage() { return m_PositionPage; }
    RHeadlindOutlinePage& GetOutlinePage() { return m_OutlinePage; }
    RHeadlineDepthPage& GetDepthPage() { return m_DepthPage; }
    RHeadlineProportionPage& GetProportionPage() { return m_ProportionPage; }

    BOOL OnInitDialog() override;

protected:
    LRESULT OnTabChange(const MSG& message);
    LRESULT OnKillFocusText(const MSG& message);
    LRESULT OnFaceChanged(const MSG& message);
    LRESULT OnShapeChanged(const MSG& message);
    LRESULT OnPositionChanged(const MSG& message);
    LRESULT OnOutlineChanged(const MSG& message);
    LRESULT OnDepthChanged(const MSG& message);
    LRESULT OnProportionChanged(const MSG& message);
    LRESULT OnMenuChar(const MSG& message);
    LRESULT OnReadyMadeMode(const MSG& message);
    LRESULT OnTabMode(const MSG& message);
    LRESULT OnReadyMadeSelChange(const MSG& message);
    LRESULT OnDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void ShowPage(int tab);
    void FocusPage() const;
    void ShowReadyMadeMode();
    void ShowTabMode();
    void ShowControl(int id, bool show) const;
    void LoadAllPages();
    // The headline no longer matches a ready-made; the preview shows it.
    void AfterPageChange();
    void InvalidatePreview();
    int GetSelectedTab() const;

    CWnd m_TabControl;
    RHeadlineFacePage m_FacePage;
    RHeadlineShapePage m_ShapePage;
    RHeadlindOutlinePage m_OutlinePage;
    RHeadlineDepthPage m_DepthPage;
    RHeadlinePositionPage m_PositionPage;
    RHeadlineProportionPage m_ProportionPage;
    CDialog* m_pCurrentPage = nullptr;
    int m_nMode = kReadyMadeMode;
};
