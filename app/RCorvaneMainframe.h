// The program's main window: a multiple-document frame made from resource
// 200 that carries the status bar with its picture buttons, the main dialog
// bar along the top and the component dialog bar down the left. Commands go
// to the status bar, then the main bar, then the frames and views. When it
// goes, the program's loop ends.
#pragma once

#include "app/frame/RComponentDialogBar.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "app/frame/RMainDialogBar.h"
#include "controls/statusbar/CPictureStatusBar.h"
#include "framework/application/RMainframe.h"
#include "framework/text/RMBCString.h"

#include <string>

class CMenu;

inline constexpr UINT kCmdAbout = 8853;
inline constexpr UINT kCmdOpenReadme = 8854;
inline constexpr UINT kCmdOpenWebSite1 = 8855;
inline constexpr UINT kCmdOpenWebSite2 = 8856;
inline constexpr UINT kCmdCloseAll = 8055;
inline constexpr UINT kCmdReserved = 8290;
inline constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;
// The print job asks this before printing a sheet's second side.
inline constexpr UINT kTurnPaperMessage = WM_APP;

class RCorvaneMainframe : public RMainframe
{
public:
    static constexpr UINT kResourceId = 200;
    static constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_FLYBY;

    ~RCorvaneMainframe() override;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Fills an empty menu object as a popup from menu resource menuId.
    static void BuildPopupMenu(CMenu* menu, UINT menuId);
    // Builds the menu and tracks it at point, in window's client coordinates
    // (screen coordinates without a window); owner (the frame when null)
    // gets the chosen command.
    void TrackPopupMenu(CMenu* menu, UINT menuId, POINT* point, CWnd* window, CWnd* owner);

    RMainDialogBar* GetMainDialogBar() { return &m_MainDialogBar; }
    RComponentDialogBar* GetComponentDialogBar() { return &m_ComponentDialogBar; }
    RLabelNavigatorDialogBar* GetLabelNavigatorDialogBar() { return &m_LabelNavigatorDialogBar; }
    CPictureStatusBar* GetStatusBar() { return &m_StatusBar; }
    void UpdateStatusBarLayout() { m_StatusBar.RecalcLayout(TRUE); }

    // The program folder followed by the read-me file's name.
    static std::string GetReadmePath();

    void CloseAllDocuments();

protected:
    LRESULT OnCreate(const MSG& message);
    LRESULT OnPaletteChanged(const MSG& message);
    LRESULT OnQueryNewPalette(const MSG& message);
    LRESULT OnFontChange(const MSG& message);
    LRESULT OnTurnPaper(const MSG& message);
    LRESULT OnAbout(const MSG& message);
    LRESULT OnOpenReadme(const MSG& message);
    LRESULT OnUpdateReadme(const MSG& message);
    LRESULT OnOpenWebSite1(const MSG& message);
    LRESULT OnOpenWebSite2(const MSG& message);
    LRESULT OnReserved(const MSG& message);
    LRESULT OnUpdateReserved(const MSG& message);
    LRESULT OnUpdateViewStatusBar(const MSG& message);
    LRESULT OnCloseAllDocuments(const MSG& message);
    LRESULT OnClose(const MSG& message);
    LRESULT OnActivateTopLevel(const MSG& message);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateStatusBar();
    BOOL CreateDialogBars();
    void OpenWebSite(const RMBCString& setting, const RMBCString& fallback);

    CPictureStatusBar m_StatusBar;
    RMainDialogBar m_MainDialogBar;
    RComponentDialogBar m_ComponentDialogBar;
    RLabelNavigatorDialogBar m_LabelNavigatorDialogBar;
};
