// The common dialogs' descriptions and calls: open and save, colour choice.
// Filters are pairs of description and pattern list ("*.a;*.b"), each ended
// by a zero character, the whole ended by another. A hook procedure gets the
// dialog's messages on the child dialog that sits beside the file list.
#pragma once

#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <string>

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

// Notifications to the hook (WM_NOTIFY with an OFNOTIFY).
inline constexpr UINT CDN_SELCHANGE = static_cast<UINT>(-602);
inline constexpr UINT CDN_HELP = static_cast<UINT>(-605);
inline constexpr UINT CDN_FILEOK = static_cast<UINT>(-606);
// Another filter was chosen; the description's filter index is the new one.
inline constexpr UINT CDN_TYPECHANGE = static_cast<UINT>(-607);

// Sent to the dialog (the hook dialog's parent): wParam the buffer size,
// lParam the buffer. Answers the size the text needs with its terminator;
// a buffer too small for it is left empty, never given a cut path.
inline constexpr UINT CDM_GETSPEC = WM_USER + 100;
inline constexpr UINT CDM_GETFILEPATH = WM_USER + 101;
inline constexpr UINT CDM_GETFOLDERPATH = WM_USER + 102;

// The dialog's own controls.
inline constexpr int kFileNameEdit = 1152; // the file name
inline constexpr int kHelpButton = 1038;

inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

using LPOFNHOOKPROC = UINT_PTR (*)(HWND hookDialog, UINT message, WPARAM wParam, LPARAM lParam);

struct OPENFILENAME
{
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner;
    HINSTANCE hInstance; // the module of the child template
    const char* lpstrFilter = nullptr;
    DWORD nFilterIndex = 0; // 1-based; 0 takes the first
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    const char* lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

struct OFNOTIFY
{
    NMHDR hdr;
    OPENFILENAME* lpOFN = nullptr;
    char* pszFile = nullptr;
};

// TRUE when a file was chosen; FALSE when cancelled or failed, with the
// reason in CommDlgExtendedError (0 when cancelled).
BOOL GetOpenFileName(OPENFILENAME* description);
BOOL GetSaveFileName(OPENFILENAME* description);
DWORD CommDlgExtendedError();
// A hook refuses the name in CDN_FILEOK by setting a non-zero result; the
// dialog then stays open. Its answer alone never refuses.
void SetDlgMsgResult(HWND hookDialog, LRESULT result);

// The scripts of tests know the dialogs by these names.
inline constexpr const char* kOpenDialogName = "FileOpenDialog";
inline constexpr const char* kSaveDialogName = "FileSaveDialog";
inline constexpr const char* kColorDialogName = "ColorDialog";
inline constexpr const char* kPrintSetupDialogName = "PrintSetupDialog";

inline constexpr DWORD CC_RGBINIT = 0x0001;
inline constexpr DWORD CC_FULLOPEN = 0x0002;
inline constexpr DWORD CC_ANYCOLOR = 0x0100;

struct CHOOSECOLOR
{
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner;
    COLORREF rgbResult = 0; // the start colour with CC_RGBINIT, then the answer
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
};

BOOL ChooseColor(CHOOSECOLOR* description);
