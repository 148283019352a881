/*
 * Runs the file open dialog with a preview pane taken from its hook template. DoModal fills the
 * dialog description and stays in Run, while Dispatch handles the hook window's messages. A
 * selection change stores the path in m_Path and starts a timer; when it fires, UpdatePreview
 * draws into the bitmap held by the pane's static control. That bitmap is kept between selections
 * and deleted when the hook window is destroyed. The filter index is static, so it carries over
 * from one dialog object to the next.
 */
#include "app/RFileOpenPreviewDialog.h"

#include "framework/application/RStandaloneApplication.h"
#include "framework/fileformats/RFileFormat.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"
#include "platform/resources/Resources.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/CWnd.h"
#include "platform/window/Timers.h"

#include <algorithm>
#include <filesystem>

namespace
{
constexpr DWORD kDialogFlags = 0x81864;
// Any path Linux can name, with its terminator.
constexpr std::size_t kPathBufferSize = 4096;
// Beyond the preview pane's width when the frame is brought back on screen.
constexpr int kFrameSlack = 48;

// The bitmap a static control answers for STM_SETIMAGE and STM_GETIMAGE.
HBITMAP BitmapOf(LRESULT answer)
{
    // The handle crosses the message as a plain number: UpdatePreview sends bitmap.id, and the
    // answer is narrowed to 32 bits to rebuild it.
    return HBITMAP(static_cast<std::uint32_t>(answer));
}

bool Inside(const RECT& area, LONG x, LONG y)
{
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}
} // namespace

DWORD RFileOpenPreviewDialog::m_LastFilterIndex = 0;

RFileOpenPreviewDialog::RFileOpenPreviewDialog(RFileFormatCollection* formats)
    : m_pFormats(formats), m_Title(RResourceManager::GetResourceManager().GetResourceString(kTitleStringId))
{
}

RFileOpenPreviewDialog::~RFileOpenPreviewDialog() = default;

BOOL RFileOpenPreviewDialog::DoModal(RMBCString& path)
{
    // The flag works once: it is cleared here, so later dialogs leave the start folder alone.
    if (RStandaloneApplication::m_fLoadProjectPath)
    {
        // Only the dialog's start moves there: the process keeps its folder.
        SetLastFileDialogFolder(RStandaloneApplication::GetDefaultProjectDirectory().ToStdString());
        RStandaloneApplication::m_fLoadProjectPath = false;
    }
    std::string filter = m_pFormats ? m_pFormats->GetFileTypes().GetFileDialogFilter().ToStdString() : "";
    // The dialog wants NUL-separated pairs ended by an empty string. "A|*.a|" becomes A, NUL, *.a,
    // NUL, and the string's own terminator supplies the closing NUL. The description points into
    // this buffer, so it must stay unchanged until Run returns.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    std::string file(kPathBufferSize, '\0');
    CWnd* mainWindow = AfxGetMainWnd();
    OPENFILENAME description;
    description.hwndOwner = mainWindow ? mainWindow->GetSafeHwnd() : HWND();
    description.hInstance = AfxGetResourceHandle();
    description.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    description.nFilterIndex = m_LastFilterIndex;
    description.lpstrFile = file.data();
    description.nMaxFile = DWORD(file.size());
    description.lpstrTitle = m_Title.c_str();
    description.Flags = kDialogFlags;
    description.lpTemplateName = MAKEINTRESOURCE(static_cast<WORD>(kTemplateId));
    const BOOL chosen = Run(description, false);
    StopPreviewTimer();
    if (chosen)
    {
        m_LastFilterIndex = description.nFilterIndex;
        // Going through c_str cuts the buffer at its first NUL; otherwise the path would carry the
        // padding up to 4096 bytes.
        path = RMBCString(file.c_str());
    }
    else
        path = RMBCString();
    return chosen;
}

UINT_PTR RFileOpenPreviewDialog::Dispatch(UINT message, WPARAM, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        if (CWnd* frame = CWnd::FromHandle(::GetParent(m_hHook)))
            frame->CenterWindow();
        return 0;
    case WM_DESTROY:
        StopPreviewTimer();
        // Clearing the image returns the bitmap the control held. The control does not free it, so
        // it is deleted here.
        if (const HWND pane = ::GetDlgItem(m_hHook, kPreviewControlId))
            if (const HBITMAP bitmap = BitmapOf(::SendMessage(pane, STM_SETIMAGE, IMAGE_BITMAP, 0)))
                ::DeleteObject(bitmap);
        return 0;
    case WM_SHOWWINDOW:
        return OnShowWindow();
    case WM_NOTIFY:
    {
        const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (notify->hdr.code == CDN_SELCHANGE)
        {
            // Each change restarts the delay, so moving quickly through the list loads no
            // thumbnails on the way. Changes at 0, 200 and 350 ms give one preview, at about 750
            // ms.
            StopPreviewTimer();
            m_PreviewTimer = ::SetTimer(m_hHook, kPreviewTimerId, kPreviewDelayMs, nullptr);
            std::string selection(kPathBufferSize, '\0');
            ::SendMessage(notify->hdr.hwndFrom, CDM_GETFILEPATH, selection.size(),
                          reinterpret_cast<LPARAM>(selection.data()));
            m_Path = selection.c_str();
            return 0;
        }
        if (notify->hdr.code == CDN_FILEOK)
        {
            StopPreviewTimer();
            return 1;
        }
        return notify->hdr.code == CDN_HELP ? 1 : 0;
    }
    case WM_TIMER:
        // SetTimer repeats until killed; stopping it first makes this a single shot and keeps a
        // slow thumbnail from being loaded again.
        StopPreviewTimer();
        UpdatePreview(m_Path, m_hHook);
        return 0;
    default:
        return 0;
    }
}

UINT_PTR RFileOpenPreviewDialog::OnShowWindow()
{
    const HWND frame = ::GetParent(m_hHook);
    const RSystemFacts facts = SystemFacts();
    const RECT desktop{0, 0, facts.screenWidth, facts.screenHeight};
    RECT frameRect{};
    ::GetWindowRect(frame, &frameRect);
    // Just two corners are tested, and the far edges count as outside: on a desktop 1920 wide, a
    // right edge of 1919 passes and 1920 does not.
    if (Inside(desktop, frameRect.left, frameRect.top) && Inside(desktop, frameRect.right, frameRect.bottom))
        return 0;
    RECT pane{};
    if (const HWND control = ::GetDlgItem(m_hHook, kPreviewControlId))
        ::GetClientRect(control, &pane);
    // The size is used for placing, not resizing. With a 600 wide frame, a 200 wide pane and a
    // 1920 wide desktop, width is 848 and the left edge lands at 960 - 424 = 536.
    const int width = (frameRect.right - frameRect.left) + (pane.right - pane.left) + kFrameSlack;
    const int height = frameRect.bottom - frameRect.top;
    const int desktopWidth = desktop.right - desktop.left;
    const int desktopHeight = desktop.bottom - desktop.top;
    ::SetWindowPos(frame, HWND(), desktopWidth / 2 - width / 2, desktopHeight / 2 - height / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    return 1;
}

void RFileOpenPreviewDialog::StopPreviewTimer()
{
    // The id is cleared even when the window is gone, so DoModal can call this after Run and a
    // second call does nothing.
    if (m_PreviewTimer != 0 && m_hHook)
        ::KillTimer(m_hHook, m_PreviewTimer);
    m_PreviewTimer = 0;
}

void RFileOpenPreviewDialog::UpdatePreview(const std::string& path, HWND hookDialog)
{
    namespace fs = std::filesystem;
    // Dropped before any early return, so GetPreviewImage cannot report the previous file's
    // picture.
    m_pPreviewImage.reset();
    // Shortcuts are symbolic links: the facts are the final target's, so a
    // dangling link counts as missing.
    std::error_code error;
    const bool regularFile = fs::is_regular_file(fs::path(path), error);

    const HWND pane = ::GetDlgItem(hookDialog, kPreviewControlId);
    if (!pane)
        return;
    RECT client{};
    ::GetClientRect(pane, &client);
    const RIntRect area(client.left, client.top, client.right, client.bottom);
    // The control's bitmap is reused once it exists. The first is made compatible with the pane's
    // DC, because a fresh memory DC would give a monochrome one.
    HBITMAP bitmap = BitmapOf(::SendMessage(pane, STM_GETIMAGE, IMAGE_BITMAP, 0));
    const HDC paneDc = ::GetDC(pane);
    if (!bitmap)
        bitmap = ::CreateCompatibleBitmap(paneDc, area.Width(), area.Height());
    const HDC memory = ::CreateCompatibleDC(paneDc);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::ReleaseDC(pane, paneDc);
    // The reused bitmap still holds the last picture, so it is painted over first. For a folder or
    // missing file this plain background is the whole result.
    const HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(memory, &client, face);

    if (regularFile)
    {
        const RFileFormat* format = m_pFormats ? m_pFormats->FindFormatForFile(RMBCString(path)) : nullptr;
        if (format)
            m_pPreviewImage = format->GetThumbnail(RMBCString(path));
        if (m_pPreviewImage)
            DrawPreview(*m_pPreviewImage, memory, area);
        else
        {
            RBitmapImage placeholder;
            if (placeholder.Initialize(YResourceId(kPlaceholderBitmapId)))
                DrawPreview(placeholder, memory, area);
        }
    }

    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    // With a reused bitmap the control answers the handle just sent, which must survive; a
    // different one has been replaced and is deleted.
    const HBITMAP shown =
        BitmapOf(::SendMessage(pane, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap.id)));
    if (shown && shown != bitmap)
        ::DeleteObject(shown);
    ::DeleteObject(face);
    ::InvalidateRect(pane, nullptr, TRUE);
}

RIntRect RFileOpenPreviewDialog::PreviewRect(const RIntRect& area, int width, int height)
{
    // In a 200 x 200 area, a 100 x 50 picture is centred at (50, 75)-(150, 125). The margin is
    // min(50, 75) = 50, giving (0, 25)-(200, 175). A picture that already touches the left or top
    // edge has margin 0.
    RIntRect rect(0, 0, width, height);
    rect.ShrinkToFit(area);
    rect.CenterOnRect(area, true, true);
    const int margin = std::min(rect.left - area.left, rect.top - area.top);
    return RIntRect(rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin);
}

void RFileOpenPreviewDialog::DrawPreview(RBitmapImage& image, HDC dc, const RIntRect& area) const
{
    const RIntRect rect = PreviewRect(area, static_cast<int>(image.GetWidthInPixels()),
                                      static_cast<int>(image.GetHeightInPixels()));
    RDcDrawingSurface surface(false);
    surface.Initialize(dc);
    image.Render(surface, rect);
    // The DC belongs to UpdatePreview, which still uses and deletes it, so the surface lets go of
    // it before being destroyed.
    surface.DetachDCs();
}
