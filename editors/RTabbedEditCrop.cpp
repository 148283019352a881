/*
 * Runs the crop page of the image editor: placing crop shapes, drawing a path, applying or
 * removing a crop, turning the picture, undo and zoom. While the page is shown it borrows the
 * editor's working component, which AttachWorking puts into the page's own document and
 * DetachWorking gives back. Buttons, keys and messages from the editor lead to the same On...
 * methods, and UpdateControls then matches the buttons to the document's state. The clipping path
 * reaches the editor's image copy through CommitClipPath, which needs the component still
 * attached.
 */
#include "editors/RTabbedEditCrop.h"

#include "controls/menus/RBitmapMenu.h"
#include "editors/CropApply.h"
#include "editors/CropShapePlacement.h"
#include "editors/CropShapes.h"
#include "editors/EditPageMessages.h"
#include "editors/REditCropDocument.h"
#include "editors/REditCropView.h"
#include "editors/RPathDocument.h"
#include "editors/RRotateImageAction.h"
#include "editors/RTabbedEditImage.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RBitmapImage.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/Gdi.h"
#include "platform/menus/CMenu.h"
#include "platform/window/KeyState.h"

#include <cmath>

namespace
{
// Windows delivers Ctrl+Z as the control character 26, Z being the 26th letter.
constexpr char kCtrlZ = 26;
constexpr int kShapeCellSize = 32;

// Gives null when the component, its image interface or a bitmap is missing. The caller's keep
// owns the interface object, so it should live as long as the picture is used.
const RBitmapImage* PictureOf(RComponentDocument* component, std::unique_ptr<RInterface>& keep)
{
    if (component == nullptr)
        return nullptr;
    keep = component->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(keep.get());
    return access != nullptr ? dynamic_cast<const RBitmapImage*>(access->GetImage()) : nullptr;
}
} // namespace

RTabbedEditCrop::RTabbedEditCrop(RTabbedEditImage& editor)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, nullptr), m_Editor(editor)
{
}

// DetachWorking needs both the view and the document, so it runs before they are destroyed. The
// view then goes before the document that created it.
RTabbedEditCrop::~RTabbedEditCrop()
{
    m_pShapeMenu.reset();
    DetachWorking();
    m_pViewHolder.reset();
    m_pDocument.reset();
}

BOOL RTabbedEditCrop::OnInitDialog()
{
    const BOOL result = RBitmapBackDlg::OnInitDialog();
    if (result)
    {
        RWaitCursor wait;
        CreateCropEditor();
        LoadFacesAndFont();
    }
    return result;
}

void RTabbedEditCrop::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    for (std::size_t i = 0; i < m_Labels.size(); ++i)
        DDX_Control(exchange, kLabelIds[i], m_Labels[i]);
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        DDX_Control(exchange, kButtonFaces[i].control, m_Buttons[i]);
}

void RTabbedEditCrop::LoadFacesAndFont()
{
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
    {
        const RButtonFaces& faces = kButtonFaces[i];
        if (m_Buttons[i].LoadBitmaps(faces.normal, faces.pressed, faces.focused, faces.disabled))
            m_Buttons[i].SizeToContent();
    }
    const bool haveFont = CreateDialogFont(m_PageFont) != FALSE;
    for (RBitmapStatic& label : m_Labels)
    {
        if (label.GetSafeHwnd() == nullptr)
            continue;
        // FALSE holds back the repaint.
        if (haveFont)
            label.SetFont(&m_PageFont, FALSE);
        // Reads the label's window text, at most 255 characters, and hands it to the label class
        // through SetText.
        char text[256] = {};
        ::GetWindowText(label.GetSafeHwnd(), text, int(sizeof text));
        label.SetText(text);
    }
}

LRESULT RTabbedEditCrop::OnControlColor(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORSCROLLBAR)
        return RBitmapBackDlg::WindowProc(message, wParam, lParam);
    ::SetBkMode(HDC(static_cast<std::uint32_t>(wParam)), TRANSPARENT);
    // The null brush paints nothing and the text mode is transparent, so the dialog's bitmap shows
    // through behind labels and buttons. Edit fields, lists and scroll bars took the base class's
    // way above.
    return static_cast<LRESULT>(GetStockObject(NULL_BRUSH).id);
}

void RTabbedEditCrop::Enable(int id, bool enable) const
{
    // An id without a window is passed over, so callers need not check.
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

bool RTabbedEditCrop::HasFocus(int id) const
{
    CWnd* focus = CWnd::GetFocus();
    CWnd* control = GetDlgItem(id);
    // Handles are compared, not CWnd pointers, because two wrapper objects can stand for one
    // window.
    return focus != nullptr && control != nullptr && focus->GetSafeHwnd() == control->GetSafeHwnd();
}

void RTabbedEditCrop::Focus(int id) const
{
    if (CWnd* control = GetDlgItem(id))
        control->SetFocus();
}

void RTabbedEditCrop::CreateCropEditor()
{
    // The document reports back through this callback, which may come before the view exists;
    // UpdateControls returns early in that case.
    m_pDocument = std::make_unique<REditCropDocument>([this] { UpdateControls(); });
    m_pViewHolder.reset(static_cast<REditCropView*>(m_pDocument->CreateView(this, kCropViewControl)));
    m_pView = m_pViewHolder.get();

    RComponentDocument* working = m_Editor.GetWorkingComponent();
    if (working == nullptr)
        return;
    RComponentAttributes attributes;
    // The picture itself cannot be selected on this page.
    attributes.SetSelectable(false);
    working->SetComponentAttributes(attributes);
    std::unique_ptr<RInterface> keep;
    if (const RBitmapImage* picture = PictureOf(working, keep))
    {
        Enable(kApplyButton, false);
        const RClippingPath* path = picture->GetClippingPath();
        // Remove is offered for a defined path, unless that path came with the file.
        Enable(kRemoveButton, path != nullptr && path->IsDefined() && picture->PathFromImport() == 0);
        // A path that came with the file is the picture's own: no crop over it.
        m_fShapesAllowed = picture->PathFromImport() == 0;
        Enable(kShapeButton, m_fShapesAllowed);
        Enable(kNewPathButton, m_fShapesAllowed);
        Enable(kRotateButton, !m_Editor.IsRestricted());
    }
}

// Borrows the working component from the editor and moves its ownership into the page's document;
// m_pWorking is a plain pointer to it. A second call while it is attached does nothing, so
// repeated show messages do no harm.
void RTabbedEditCrop::AttachWorking()
{
    if (m_pDocument == nullptr || m_pWorking != nullptr)
        return;
    std::unique_ptr<RComponentDocument> working = m_Editor.LendWorkingComponent();
    if (working == nullptr)
        return;
    m_pWorking = working.get();
    // At the back, so a crop shape lies over it.
    m_pDocument->AddComponent(std::move(working), 0);
    m_pView->SetImage(m_pWorking, m_Editor.GetImageCopy());
    m_pView->FitImage(true);
}

// Undoes AttachWorking in a fixed order. The view lets go of the picture, the clipping path is
// saved while the component is still here, and then ownership returns to the editor. With nothing
// attached it ends after clearing the view.
void RTabbedEditCrop::DetachWorking()
{
    if (m_pView != nullptr)
        m_pView->SetImage(nullptr, nullptr);
    if (m_pDocument == nullptr || m_pWorking == nullptr)
        return;
    CommitClipPath();
    m_Editor.ReturnWorkingComponent(m_pDocument->RemoveComponent(m_pWorking));
    m_pWorking = nullptr;
}

void RTabbedEditCrop::OnShowWindow(bool show, LPARAM status)
{
    // A status of 0 means that the message comes from a ShowWindow call and not from a change to
    // the parent window.
    if (show && status == 0)
    {
        AttachWorking();
        // The steps of an earlier visit are dropped, so undo on this page starts from the picture
        // as attached.
        if (m_pDocument != nullptr)
            m_Editor.ClearUndoHistory(*m_pDocument);
        Enable(kUndoButton, false);
    }
    else
    {
        if (m_pView != nullptr && m_pView->IsTinted())
            m_Editor.RefreshImage();
        DetachWorking();
    }
    if (m_pDocument != nullptr && m_pDocument->GetUndoCount() > 0)
        m_Editor.ShowActionButtons(true, true);
    else
    {
        Enable(kUndoButton, false);
        m_Editor.ShowActionButtons(false, false);
    }
}

// Sets Undo, Apply and Remove from the document's undo count, the path points and the crop shape.
// It runs from the document's callback and again after grouped steps.
void RTabbedEditCrop::UpdateControls()
{
    if (m_pDocument == nullptr || m_pView == nullptr)
        return;
    const bool undoable = m_pDocument->GetUndoCount() > 0;
    Enable(kUndoButton, undoable);
    m_Editor.ShowActionButtons(undoable, false);

    // Points being drawn or a placed shape make an unapplied crop: Apply is on and Remove is off
    // until it is applied or dropped.
    if (m_pView->GetPointCount() > 0 || m_pDocument->FindComponent(kPathComponentType) != nullptr)
    {
        Enable(kApplyButton, true);
        // The focus moves before Remove is disabled, as a disabled button that kept it would leave
        // the keyboard without a working target. Apply has to be enabled first to take it.
        if (HasFocus(kRemoveButton))
            Focus(kApplyButton);
        Enable(kRemoveButton, false);
        return;
    }
    const bool removable = m_pView->HasEditableClipPath();
    if (!removable && HasFocus(kRemoveButton))
        Focus(kShapeButton);
    // Set before the focus leaves Apply, because Remove may be the button that receives it.
    Enable(kRemoveButton, removable);
    if (HasFocus(kApplyButton))
        Focus(removable ? kRemoveButton : kShapeButton);
    Enable(kApplyButton, false);
}

void RTabbedEditCrop::BuildBitmapMenu(RBitmapMenu& menu, UINT id)
{
    if (menu.GetSafeHmenu())
        return;
    menu.CreatePopupMenu();
    CMenu resource;
    if (!resource.LoadMenu(id))
        return;
    // The resource's items may sit in a popup of their own.
    CMenu* items = resource.GetMenuItemCount() == 1 && resource.GetSubMenu(0) != nullptr
                       ? resource.GetSubMenu(0)
                       : &resource;
    for (UINT i = 0; i < items->GetMenuItemCount(); ++i)
    {
        const UINT command = items->GetMenuItemID(int(i));
        // Separators have the id 0 and popups report -1; neither can become a picture cell.
        if (command == 0 || command == UINT(-1))
            continue;
        const UINT state = items->GetMenuState(command, MF_BYCOMMAND);
        // Just the break flags are carried over, which keep the rows and columns of the resource.
        menu.AppendBitmapItem(command, state & (MF_MENUBREAK | MF_MENUBARBREAK));
    }
}

void RTabbedEditCrop::OnShapeMenu()
{
    if (!m_fShapesAllowed)
        return;
    RECT button{};
    if (CWnd* control = GetDlgItem(kShapeButton))
        control->GetWindowRect(&button);
    // Kept in a member because the menu must outlive this method: the choice arrives later in
    // OnCommand, which then deletes it.
    m_pShapeMenu = std::make_unique<RBitmapMenu>(kShapeCellSize, kShapeCellSize);
    BuildBitmapMenu(*m_pShapeMenu, kCropShapeMenuId);
    // The height gives the top edge: with the button's bottom at 500 and a menu 128 high, the menu
    // opens at 372.
    const int height = int(m_pShapeMenu->GetMenuHeight());
    // To the right of the button, its bottom level with the button's; the
    // choice comes back as a command.
    m_pShapeMenu->TrackPopupMenu(TPM_LEFTALIGN, button.right, button.bottom - height, this);
}

// False when nothing is attached, the picture has an imported path, the id loads no shape, or the
// shape could not be placed.
bool RTabbedEditCrop::ApplyCropShape(int id)
{
    if (m_pDocument == nullptr || m_pWorking == nullptr || !m_fShapesAllowed)
        return false;
    const std::optional<RClippingPath> path = LoadCropShape(id);
    if (!path)
        return false;
    const bool placed = PlaceCropShape(*m_pDocument, *m_pView, m_pWorking, *path);
    UpdateControls(); // the group's steps counted only once it closed
    return placed;
}

// Drops the points drawn so far, then the placed shape or, if there is none, the user's clipping
// path, and leaves the view ready for the first point.
void RTabbedEditCrop::OnNewPath()
{
    if (m_pDocument == nullptr || !m_fShapesAllowed)
        return;
    m_pView->ClearPath();
    m_pView->SetMode(kCropModeStartPath);
    // The leading :: calls the free function, which the member of the same name would otherwise
    // hide.
    if (m_pDocument->FindComponent(kPathComponentType) != nullptr)
        ::RemoveCropShape(*m_pDocument, *m_pView);
    else
        OnRemoveClipPath();
    m_pView->SetMode(kCropModeStartPath);
}

// True also when there was nothing to crop or no picture attached, so the editor's commit goes on.
// Other results of the crop give false and stop it.
bool RTabbedEditCrop::ApplyCrop()
{
    if (m_pDocument == nullptr || m_pWorking == nullptr)
        return true;
    const ECropApply result = ::ApplyCrop(*m_pDocument, *m_pView, m_pWorking);
    UpdateControls();
    return result == ECropApply::kApplied || result == ECropApply::kNothing;
}

void RTabbedEditCrop::OnRemoveClipPath()
{
    if (m_pDocument != nullptr)
        RemoveUserClipPath(*m_pDocument, *m_pView, m_pWorking);
}

void RTabbedEditCrop::OnRotate()
{
    if (m_pDocument == nullptr || m_pWorking == nullptr || m_Editor.IsRestricted())
        return;
    RWaitCursor wait;
    if (m_pView->IsTinted())
        m_Editor.RefreshImage();
    // asin(1) is half of pi; doubled and multiplied by -0.5 it gives minus half of pi, a quarter
    // turn.
    const float angle = 2.0f * static_cast<float>(std::asin(1.0)) * -0.5f;
    // Removing the shape and turning the picture form one group, so a single undo takes back both.
    // If the turn fails the exception leads to CancelMultiUndo and no group is left open.
    m_pDocument->BeginMultiUndo();
    try
    {
        RemoveCropShape();
        if (!m_pDocument->SendAction(std::make_unique<RRotateImageAction>(&m_Editor, angle)))
            throw std::runtime_error("the picture could not be turned");
        m_pDocument->EndMultiUndo(kUndoImageStringId, kUndoImageStringId);
    }
    catch (...)
    {
        m_pDocument->CancelMultiUndo();
    }
    UpdateControls();
    m_pView->Invalidate(true);
}

void RTabbedEditCrop::OnUndo()
{
    if (m_pDocument == nullptr)
        return;
    const int count = m_pDocument->GetUndoCount();
    // Undoing the last step leaves nothing to undo and UpdateControls disables the button, so the
    // focus moves away beforehand.
    if (count == 1 && HasFocus(kUndoButton))
        Focus(kShapeButton);
    if (count > 0)
        m_pDocument->UndoLast();
}

void RTabbedEditCrop::OnZoomIn()
{
    if (m_pView == nullptr)
        return;
    m_pView->ZoomIn();
    // Read after the step, so the button goes dead as soon as the top level is reached. The focus
    // is moved first if the button has it.
    if (m_pView->m_fAtLargest)
    {
        if (HasFocus(kZoomInButton))
            Focus(kZoomOutButton);
        Enable(kZoomInButton, false);
    }
    else
        Enable(kZoomInButton, true);
    Enable(kZoomOutButton, true);
}

void RTabbedEditCrop::OnZoomOut()
{
    if (m_pView == nullptr)
        return;
    m_pView->ZoomOut();
    if (m_pView->m_fAtSmallest)
    {
        if (HasFocus(kZoomOutButton))
            Focus(kZoomInButton);
        Enable(kZoomOutButton, false);
    }
    else
        Enable(kZoomOutButton, true);
    Enable(kZoomInButton, true);
}

// Copies the path from the working component to the editor's image copy. A component without a
// path passes null, so the copy does not keep an older one.
void RTabbedEditCrop::CommitClipPath()
{
    if (m_pWorking == nullptr || m_Editor.GetImageCopy() == nullptr)
        return;
    std::unique_ptr<RInterface> object = m_pWorking->GetInterface(kEditImageInterfaceId);
    auto* edit = dynamic_cast<REditImageInterface*>(object.get());
    if (edit == nullptr)
        return;
    const std::optional<RClippingPath> path = edit->GetClipPath();
    m_Editor.GetImageCopy()->SetRPath(path ? &*path : nullptr);
}

void RTabbedEditCrop::RemoveCropShape()
{
    if (m_pDocument != nullptr)
        ::RemoveCropShape(*m_pDocument, *m_pView);
}

BOOL RTabbedEditCrop::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Tested before the button ids, since the shape menu's choices arrive as commands too.
    if (id >= kFirstCropShapeId && id <= kLastCropShapeId)
    {
        m_pShapeMenu.reset();
        ApplyCropShape(id);
        return TRUE;
    }
    // Notifications other than a click, such as focus changes, go to the base class.
    if (HIWORD(wParam) != BN_CLICKED)
        return RBitmapBackDlg::OnCommand(wParam, lParam);
    switch (id)
    {
    case kShapeButton:
        OnShapeMenu();
        return TRUE;
    case kNewPathButton:
        OnNewPath();
        return TRUE;
    case kApplyButton:
        ApplyCrop();
        return TRUE;
    case kRotateButton:
        OnRotate();
        return TRUE;
    case kRemoveButton:
        OnRemoveClipPath();
        return TRUE;
    case kUndoButton:
        OnUndo();
        return TRUE;
    case kZoomInButton:
        OnZoomIn();
        return TRUE;
    case kZoomOutButton:
        OnZoomOut();
        return TRUE;
    default:
        return RBitmapBackDlg::OnCommand(wParam, lParam);
    }
}

BOOL RTabbedEditCrop::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN)
    {
        // Enter presses the button that has the focus. OnCommand is called directly with the same
        // packed id and code a real click would bring.
        for (const int id : {kShapeButton, kNewPathButton, kApplyButton, kRemoveButton, kRotateButton,
                             kZoomInButton, kZoomOutButton, kUndoButton})
            if (HasFocus(id))
            {
                OnCommand(MAKEWPARAM(id, BN_CLICKED), 0);
                return TRUE;
            }
        if (HasFocus(kCropViewControl))
        {
            // In the crop view Enter means OK for the whole editor, so the command goes to it and
            // not to this page.
            m_Editor.SendMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        }
    }
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && HasFocus(kCropViewControl))
    {
        Focus(kShapeButton);
        return TRUE;
    }
    if (message->message == WM_CHAR)
    {
        // The high bit of the key state is set while the key is down, which makes the signed value
        // negative.
        const bool control = ::GetAsyncKeyState(VK_CONTROL) < 0;
        if (control && message->wParam == WPARAM(kCtrlZ))
        {
            OnUndo();
            return TRUE;
        }
        // Caught before the crop view sees the character, because the view's own handling would
        // zoom without updating the page's zoom buttons.
        if (message->wParam == WPARAM('+'))
        {
            OnZoomIn();
            return TRUE;
        }
        if (message->wParam == WPARAM('-'))
        {
            OnZoomOut();
            return TRUE;
        }
    }
    return RBitmapBackDlg::PreTranslateMessage(message);
}

// Takes window messages and the editor's own page messages. Those that return a value here do not
// reach the base class, while WM_SHOWWINDOW and WM_DESTROY do after the page's work.
LRESULT RTabbedEditCrop::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return OnControlColor(message, wParam, lParam);
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0, lParam);
        break;
    case WM_DESTROY:
        // Gives the component back while the page's controls are still there.
        DetachWorking();
        break;
    case kEditPageSyncImage:
        // RefreshImage tells the page, which attaches the view to the copy.
        if (m_pView != nullptr && m_pView->IsTinted())
            m_Editor.RefreshImage();
        return 0;
    case kEditPageBeforeReset:
        // The shape goes before the history is cleared, so steps recorded by its removal are
        // dropped too. Only then is the component returned, ready for the editor's reset.
        RemoveCropShape();
        if (m_pDocument != nullptr)
            m_Editor.ClearUndoHistory(*m_pDocument);
        DetachWorking();
        if (m_pView != nullptr)
            m_pView->SetZoom(1.0f, true);
        Enable(kZoomInButton, true);
        Enable(kZoomOutButton, true);
        return 0;
    case kEditPageAfterReset:
        // Takes the same way as showing the page, so the component is borrowed again with an empty
        // history.
        OnShowWindow(true, 0);
        return 0;
    case kEditPageImageChanged:
        // The component stays attached; the view is just pointed at the editor's present image
        // copy.
        if (m_pWorking != nullptr && m_pView != nullptr)
            m_pView->SetImage(m_pWorking, m_Editor.GetImageCopy());
        return 0;
    case kEditPageCommit:
        // The crop has to be applied before the path is copied, as it may change the path. A
        // return of 0 tells the editor that the page could not commit.
        if (!ApplyCrop())
            return 0;
        CommitClipPath();
        return 1;
    case kEditPageUndo:
        OnUndo();
        return 1;
    case kEditPageZoomIn:
        OnZoomIn();
        return 1;
    case kEditPageZoomOut:
        OnZoomOut();
        return 1;
    default:
        break;
    }
    return RBitmapBackDlg::WindowProc(message, wParam, lParam);
}
