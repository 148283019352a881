/*
 * Runs the tabbed dialog that edits a copy of an image component. SetupImage builds two things
 * from the source: a working component and a 24-bit image copy. ApplyImage carries the picture
 * from copy to component and RefreshImage carries it back. The visible page may borrow the
 * component through LendWorkingComponent, and m_pWorkingRef keeps pointing at it meanwhile. The
 * dialog drives the current page with kEditPage messages for undo, zoom, commit, reset and export.
 * After OK, DetachComponent destroys the page windows and hands the component over if it was
 * edited.
 */
#include "editors/RTabbedEditImage.h"

#include "controls/export/ExportGraphic.h"
#include "editors/EditPageMessages.h"
#include "editors/ExportClippedImage.h"
#include "editors/ImageEditGeometry.h"
#include "editors/REditCropView.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/RAlert.h"
#include "framework/documents/RScrollControlDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/KeyState.h"

#include <algorithm>
#include <string>

namespace
{
constexpr YResourceId kLoadImageQueryId = 10637;
constexpr YResourceId kPageFailedAlertId = 10333;
constexpr int kTabControlId = 1000;
} // namespace

// The rows of m_Pages follow the order of EPage, because an index serves as page number, tab
// position and row alike. The rows point at page members of this same object.
RTabbedEditImage::RTabbedEditImage(RComponentDocument* image, int initialPage, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent), m_pSource(image),
      m_InitialPage(initialPage), m_AdjustColorPage(*this), m_EffectsPage(*this), m_BrightFocusPage(*this),
      m_CropPage(*this),
      m_Pages{{{&m_CropPage, RTabbedEditCrop::kTemplateId, 13260},
               {&m_AdjustColorPage, RAdjustColorPage::kTemplateId, 13261},
               {&m_EffectsPage, REffectsPage::kTemplateId, 13262},
               {&m_BrightFocusPage, RBrightFocusPage::kTemplateId, 13263}}}
{
}

// The page windows go here, while m_pWorking and the other members still exist for a page to
// return the component to.
RTabbedEditImage::~RTabbedEditImage()
{
    DestroyPages();
}

// Clearing m_pCurrentPage first makes SendToPage answer 0 during the teardown instead of reaching
// a window that is going away. A second call does nothing, since no page has a window any more.
void RTabbedEditImage::DestroyPages()
{
    m_pCurrentPage = nullptr;
    for (const RPageEntry& entry : m_Pages)
        if (entry.page->GetSafeHwnd() != nullptr)
            entry.page->DestroyWindow(); // the crop page gives the component back
}

// The pages must go first: while one holds the component, m_pWorking is null and the edit would
// look like no edit. An unedited component stays here and is freed with the editor.
std::unique_ptr<RComponentDocument> RTabbedEditImage::DetachComponent()
{
    DestroyPages();
    if (!m_fEdited || m_pWorking == nullptr)
        return nullptr;
    m_pWorkingRef = nullptr;
    return std::move(m_pWorking);
}

// Leaves m_pWorking null but m_pWorkingRef set, so ApplyImage, RefreshImage and GetCropPixelRect
// still reach the component while a page owns it. A second call before the return yields null.
std::unique_ptr<RComponentDocument> RTabbedEditImage::LendWorkingComponent()
{
    return std::move(m_pWorking);
}

// Only the component that m_pWorkingRef names is taken back. If SetupImage has built a new one
// meanwhile, the old one fails the test and is freed when the parameter goes out of scope, so it
// cannot overwrite its successor.
void RTabbedEditImage::ReturnWorkingComponent(std::unique_ptr<RComponentDocument> working)
{
    if (working != nullptr && working.get() == m_pWorkingRef)
        m_pWorking = std::move(working);
}

void RTabbedEditImage::ClearUndoHistory(RScrollControlDocument& document)
{
    document.GetUndoManager().FreeAllActions();
}

// The undone action would otherwise stay available for redo, so it is freed straight after. With
// an empty history nothing happens.
void RTabbedEditImage::UndoAndDiscard(RScrollControlDocument& document)
{
    if (document.GetUndoCount() < 1)
        return;
    document.GetUndoManager().UndoAction();
    document.GetUndoManager().FreeUndoneActions();
}

std::unique_ptr<RBitmapImage> RTabbedEditImage::CreatePreview(const CWnd& window) const
{
    if (m_pImageCopy == nullptr)
        return nullptr;
    RECT client{0, 0, 0, 0};
    window.GetClientRect(&client);
    const RIntSize size =
        FitPreviewSize(RIntRect(client.left, client.top, client.right, client.bottom),
                       m_pImageCopy->GetSizeInLogicalUnits(),
                       RIntSize(LONG(m_pImageCopy->GetWidthInPixels()), LONG(m_pImageCopy->GetHeightInPixels())));
    return RenderPreview(*m_pImageCopy, size);
}

// A size equal to the picture's pixels gives a plain copy at the picture's own bit depth. Any
// other size is drawn into a new 24-bit image.
std::unique_ptr<RBitmapImage> RTabbedEditImage::RenderPreview(RBitmapImage& picture, const RIntSize& size)
{
    auto preview = std::make_unique<RBitmapImage>();
    const RIntSize pixels(LONG(picture.GetWidthInPixels()), LONG(picture.GetHeightInPixels()));
    if (size == pixels)
    {
        // At its own size the preview is the picture, pixel for pixel.
        *preview = picture;
        return preview;
    }
    // Each side is at least one pixel, so a very flat picture fitted to, say, 200 by 0 still gets
    // a 200 by 1 image.
    preview->Initialize(std::uint32_t(std::max<LONG>(size.width, 1)), std::uint32_t(std::max<LONG>(size.height, 1)),
                        24);
    ROffscreenDrawingSurface surface(false, nullptr);
    surface.SetImage(preview.get());
    picture.Render(surface, RIntRect(0, 0, size.width, size.height));
    surface.ReleaseImage();
    return preview;
}

// The scale comes from the crop page's view whichever page is showing, and is 1 until that view
// exists and has an image.
float RTabbedEditImage::GetImageScale() const
{
    const REditCropView* view = m_CropPage.GetCropView();
    return view != nullptr && view->GetImage() != nullptr ? view->GetImageScale() : 1.0f;
}

void RTabbedEditImage::RelayoutImage()
{
    REditCropView* view = m_CropPage.GetCropView();
    if (view != nullptr && view->GetImage() != nullptr)
        view->FitImage(false);
}

// The 0 for a missing page looks the same as a page that answers 0, so a caller to whom the answer
// matters has to check for a page itself, as OnOK does.
LRESULT RTabbedEditImage::SendToPage(UINT message) const
{
    if (m_pCurrentPage == nullptr || m_pCurrentPage->GetSafeHwnd() == nullptr)
        return 0;
    return m_pCurrentPage->SendMessage(message, 0, 0);
}

// Used both for opening and for Reset. Returns false when there is no source, no usable bitmap, or
// a copy or component cannot be made.
bool RTabbedEditImage::SetupImage(bool askUser)
{
    if (m_pSource == nullptr)
        return false;
    // This object owns the interface, and access is only a view of it, so it has to outlive every
    // use of access below.
    std::unique_ptr<RInterface> object = m_pSource->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr)
        return false;
    // Without askUser a picture that is not ready is not loaded here; the attempt goes on and
    // fails below if GetImage gives no bitmap.
    if (!access->IsImageReady() && askUser)
    {
        if (RAlert::QueryUser(kLoadImageQueryId) == kAlertNo || !access->PrepareImage())
            return false;
    }
    auto* picture = dynamic_cast<RBitmapImage*>(access->GetImage());
    if (picture == nullptr)
        return false;
    m_fRestricted = picture->IsRestricted();

    // Everything is built before anything is replaced, so a failure keeps
    // what the editor held.
    std::unique_ptr<RBitmapImage> copy = access->CopyImage();
    if (copy == nullptr)
        return false;
    // The conversion works on the copy, so the source keeps its own bit depth.
    if (copy->GetBitDepth() != 24)
    {
        RImageLibrary library;
        if (!library.ChangeBitDepth(*copy, 24))
            return false;
    }
    RComponentAttributes attributes = m_pSource->GetComponentAttributes();
    attributes.SetSelectable(false);
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        return false;
    // The component's frame takes the logical size of the source's picture, so the working copy
    // starts with the same dimensions.
    std::unique_ptr<RComponentDocument> working =
        manager->CreateNewComponent("Image", nullptr, nullptr, attributes,
                                    RRealVectorRect(RRealRect(picture->GetSizeInLogicalUnits())), 0);
    if (working == nullptr)
        return false;
    std::unique_ptr<RInterface> workingObject = working->GetInterface(kImageInterfaceId);
    auto* workingAccess = dynamic_cast<RImageInterface*>(workingObject.get());
    if (workingAccess == nullptr)
        return false;
    workingAccess->SetImage(*copy);
    {
        // The crop is the component's, not the picture's: it comes along.
        std::unique_ptr<RInterface> from = m_pSource->GetInterface(kEditImageInterfaceId);
        std::unique_ptr<RInterface> to = working->GetInterface(kEditImageInterfaceId);
        auto* sourceEdit = dynamic_cast<REditImageInterface*>(from.get());
        auto* workingEdit = dynamic_cast<REditImageInterface*>(to.get());
        if (sourceEdit != nullptr && workingEdit != nullptr)
            workingEdit->SetCropSettings(sourceEdit->GetCropSettings());
    }
    // The swap comes last. Assigning frees a previous component still held here, and m_pWorkingRef
    // must follow at once, because ReturnWorkingComponent compares against it.
    m_pWorking = std::move(working);
    m_pWorkingRef = m_pWorking.get();
    m_pImageCopy = std::move(copy);
    m_fEdited = false;
    return true;
}

// Goes from copy to component, the reverse of RefreshImage. The component may be on loan to a page
// at the time, hence m_pWorkingRef.
void RTabbedEditImage::ApplyImage()
{
    if (m_pWorkingRef == nullptr || m_pImageCopy == nullptr)
        return;
    std::unique_ptr<RInterface> object = m_pWorkingRef->GetInterface(kImageInterfaceId);
    if (auto* access = dynamic_cast<RImageInterface*>(object.get()))
        access->SetImage(*m_pImageCopy);
}

// Changes only the copy and tells the current page; the component keeps its old picture until
// ApplyImage. Null is ignored.
void RTabbedEditImage::ReplaceImage(std::unique_ptr<RBitmapImage> image)
{
    if (image == nullptr || image.get() == m_pImageCopy.get())
        return;
    m_pImageCopy = std::move(image);
    SendToPage(kEditPageImageChanged);
}

// Overwrites the copy with the component's picture, so changes not yet passed on by ApplyImage are
// lost. If copying fails, the old copy stays and the page is not told.
void RTabbedEditImage::RefreshImage()
{
    if (m_pWorkingRef == nullptr)
        return;
    std::unique_ptr<RInterface> object = m_pWorkingRef->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr)
        return;
    if (std::unique_ptr<RBitmapImage> copy = access->CopyImage())
    {
        m_pImageCopy = std::move(copy);
        SendToPage(kEditPageImageChanged);
    }
}

RIntRect RTabbedEditImage::GetCropPixelRect() const
{
    if (m_pWorkingRef == nullptr || m_pImageCopy == nullptr)
        return RIntRect();
    std::unique_ptr<RInterface> object = m_pWorkingRef->GetInterface(kEditImageInterfaceId);
    auto* edit = dynamic_cast<REditImageInterface*>(object.get());
    const RCropSettings crop = edit != nullptr ? edit->GetCropSettings() : RCropSettings{};
    // The leading :: is needed, because this method's own name hides the free function that does
    // the calculation. A component without the edit interface gets default crop settings.
    return ::GetCropPixelRect(LONG(m_pImageCopy->GetWidthInPixels()), LONG(m_pImageCopy->GetHeightInPixels()),
                              crop);
}

// Once latched, calls return before touching the buttons or m_fEdited: after (true, true), a later
// (false, false) changes nothing until OnReset clears the latch.
void RTabbedEditImage::ShowActionButtons(bool show, bool latch)
{
    if (m_fLatched)
        return;
    for (const int id : {IDOK, kResetButtonId})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show && latch)
        m_fLatched = true;
    // What OK hands back: the copy once a step changed it.
    m_fEdited = show;
}

void RTabbedEditImage::SetEdited(bool edited)
{
    ShowActionButtons(edited, false);
    // Repeated here because ShowActionButtons leaves the flag alone while latched.
    m_fEdited = edited;
}

void RTabbedEditImage::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_OkButton);
    DDX_Control(exchange, IDCANCEL, m_CancelButton);
    DDX_Control(exchange, kResetButtonId, m_ResetButton);
}

// The base call comes first because it attaches the button members that LoadBitmaps then fills.
// The tabs must exist before SelectPage, which selects one and measures the control to place the
// page.
BOOL RTabbedEditImage::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    RWaitCursor wait;
    m_CancelButton.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2], -1, -1);
    m_OkButton.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2], -1, -1);
    m_ResetButton.LoadBitmaps(kResetFaces[0], kResetFaces[1], kResetFaces[2], -1, -1);
    if (!SetupImage(true))
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ShowActionButtons(false, false);
    InsertTabs();
    SelectPage(m_InitialPage);
    return TRUE;
}

void RTabbedEditImage::InsertTabs()
{
    CWnd* tabs = GetDlgItem(kTabControlId);
    if (tabs == nullptr)
        return;
    for (std::size_t i = 0; i < m_Pages.size(); ++i)
    {
        CString title;
        title.LoadString(m_Pages[i].tabStringId);
        // The tab item wants a writable character pointer, which the CString does not give
        // directly; the string only has to last until the message returns.
        std::string text = title.GetString();
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        tabs->SendMessage(TCM_INSERTITEM, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    }
}

// Any index out of range, including the -1 a tab control reports for no selection, opens the crop
// page. Page windows are created on first use and afterwards only hidden and shown.
void RTabbedEditImage::SelectPage(int index)
{
    if (index < 0 || index >= kPageCount)
        index = kCropPage;
    CDialog* page = m_Pages[std::size_t(index)].page;
    if (page == m_pCurrentPage)
        return;
    POINT corner{0, 0};
    CWnd* tabs = GetDlgItem(kTabControlId);
    if (tabs != nullptr)
    {
        RECT display{0, 0, 0, 0};
        // With TRUE the message turns a display area into the window rectangle around it. Starting
        // from an empty rectangle gives just the margins as negative numbers: with -4 and -24, the
        // page's corner lies 4 right of and 24 below the control's corner.
        tabs->SendMessage(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
        RECT frame{};
        tabs->GetWindowRect(&frame);
        corner = POINT{frame.left - display.left, frame.top - display.top};
        ScreenToClient(&corner);
    }
    CDialog* previous = m_pCurrentPage;
    // Hiding a page applies what it changed to the image copy.
    if (previous != nullptr && previous->GetSafeHwnd() != nullptr)
        previous->ShowWindow(SW_HIDE);
    // Set only after the old page is hidden, so messages sent while it hides still reach it, and
    // before Create, so the new page is already current while it initialises.
    m_pCurrentPage = page;
    // Setting the selection by message sends no TCN_SELCHANGE, so this does not come back through
    // OnNotify.
    if (tabs != nullptr)
        tabs->SendMessage(TCM_SETCURSEL, WPARAM(index), 0);
    if (page->GetSafeHwnd() != nullptr)
    {
        page->ShowWindow(SW_SHOW);
        return;
    }
    if (!page->Create(m_Pages[std::size_t(index)].templateId, this))
    {
        RAlert::AlertUser(kPageFailedAlertId);
        // The new page failed, so the previous one becomes current again and its tab is selected
        // again, since the user's click had already moved the selection.
        m_pCurrentPage = previous;
        if (previous == nullptr || previous->GetSafeHwnd() == nullptr)
            return;
        for (std::size_t i = 0; i < m_Pages.size(); ++i)
            if (tabs != nullptr && m_Pages[i].page == previous)
                tabs->SendMessage(TCM_SETCURSEL, WPARAM(i), 0);
        previous->ShowWindow(SW_SHOW);
        return;
    }
    page->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Showing a window that is already visible sends no WM_SHOWWINDOW. Hiding it first makes sure
    // the page gets one, even if its template created it visible.
    page->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
}

BOOL RTabbedEditImage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == UINT_PTR(kTabControlId) && header->code == TCN_SELCHANGE)
    {
        SelectPage(int(SendDlgItemMessage(kTabControlId, TCM_GETCURSEL)));
        if (result != nullptr)
            *result = 0;
        return TRUE;
    }
    return RBitmapBackDlg::OnNotify(wParam, lParam, result);
}

// Sees keys before the focused control does. Character 26 is what Ctrl+Z produces, Z being the
// 26th letter; a negative key state means Ctrl is down.
BOOL RTabbedEditImage::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_CHAR)
    {
        if (::GetAsyncKeyState(VK_CONTROL) < 0 && message->wParam == 26)
            SendToPage(kEditPageUndo);
        else if (message->wParam == WPARAM('+'))
            SendToPage(kEditPageZoomIn);
        else if (message->wParam == WPARAM('-'))
            SendToPage(kEditPageZoomOut);
        return TRUE; // every other character typed here is swallowed
    }
    return RBitmapBackDlg::PreTranslateMessage(message);
}

void RTabbedEditImage::OnOK()
{
    // A page that answers 0 to the commit keeps the dialog open. The null check is there because
    // SendToPage also answers 0 without a page.
    if (m_pCurrentPage != nullptr && SendToPage(kEditPageCommit) == 0)
        return;
    RBitmapBackDlg::OnOK();
}

BOOL RTabbedEditImage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kResetButtonId && HIWORD(wParam) == BN_CLICKED)
    {
        OnReset();
        return TRUE;
    }
    if (LOWORD(wParam) == kExportButtonId && HIWORD(wParam) == BN_CLICKED)
    {
        OnExport();
        return TRUE;
    }
    return RBitmapBackDlg::OnCommand(wParam, lParam);
}

// The page hears before and after the rebuild, so it can let go of the old component and then take
// up the new one. The latch must be cleared before ShowActionButtons, which would otherwise return
// at once and leave the buttons showing.
void RTabbedEditImage::OnReset()
{
    if (m_pCurrentPage == nullptr)
        return;
    RWaitCursor wait;
    SendToPage(kEditPageBeforeReset);
    SetupImage(false);
    SendToPage(kEditPageAfterReset);
    m_fLatched = false;
    ShowActionButtons(false, false);
}

// The copy is first brought level with the component, then the page may add to it through
// kEditPageSyncImage, so the export uses the copy as it stands after both.
void RTabbedEditImage::OnExport()
{
    RefreshImage();
    SendToPage(kEditPageSyncImage);
    if (m_pWorkingRef == nullptr || m_pImageCopy == nullptr)
        return;
    std::unique_ptr<RInterface> object = m_pWorkingRef->GetInterface(kEditImageInterfaceId);
    auto* edit = dynamic_cast<REditImageInterface*>(object.get());
    const std::optional<RClippingPath> path = edit != nullptr ? edit->GetClipPath() : std::nullopt;
    // A path can only be present when edit is not null, so edit is used below without another
    // check.
    if (path && path->IsDefined())
    {
        // The crop area at the full pixel size, through the path, on white.
        if (std::unique_ptr<RBitmapImage> clipped =
                RenderClippedForExport(*m_pImageCopy, edit->GetCropSettings(), *path))
            ExportGraphic(*clipped);
    }
    else
        ExportGraphic(*m_pImageCopy);
    // Loads the component's picture into the copy again, replacing whatever the page put there
    // just for the export.
    RefreshImage();
}
