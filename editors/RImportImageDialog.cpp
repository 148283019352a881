/*
 * Runs the open-file dialog with a side panel and answers an image component holding the picked
 * picture. Dialog messages arrive in Dispatch, which passes them to the handlers. m_Path is the
 * selected file and m_HeldPath the file whose picture sits in m_pPreview; Held compares the two to
 * tell nothing, preview or full. Selecting a file loads a reduced picture at most, while OK, the
 * editor and the palette button go through LoadFullPicture first. The preview control shows either
 * the placeholder or m_pPreview, so while the dialog runs it must be switched to the placeholder
 * before that component is replaced.
 */
#include "editors/RImportImageDialog.h"

#include "app/RCorvaneDocument.h"
#include "editors/RTabbedEditImage.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/storage/RFileStream.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <utility>

namespace
{
constexpr UINT kFilterStringId = 13210;
constexpr UINT kTitleStringId = 13211;
constexpr UINT kPlaceholderBitmapId = 13100;
constexpr YResourceId kCannotLoadAlertId = 13016;
constexpr YException kHookFailure = 61457;
constexpr DWORD kDialogFlags = 0x81876;
// Counts the terminating null, so the longest path that fits has 259 characters.
constexpr std::size_t kPathBufferSize = 260;

// The file the dialog starts on: a stored path that fits the name buffer,
// in a folder that is still there; otherwise none.
std::string StartingFile(const std::string& stored)
{
    // A path with a null inside would be cut short when the dialog reads the buffer as a C string,
    // so it is refused outright.
    if (stored.empty() || stored.size() >= kPathBufferSize || stored.find('\0') != std::string::npos)
        return std::string();
    std::error_code error;
    const std::filesystem::path file(stored);
    // Only the folder has to exist; the file itself may be gone. The overload taking an error code
    // answers false for an unreachable folder instead of throwing.
    if (!file.is_absolute() || !std::filesystem::is_directory(file.parent_path(), error))
        return std::string();
    return stored;
}

// Picks the alert for a load error: 0xF006 gives 13013, and a code not listed gives the general
// alert. An answer of 0 means that the load fails without a message, so callers must test for it.
YResourceId AlertForLoadError(YException code)
{
    switch (code)
    {
    case 0xF002:
    case 0xF003:
        return 13014;
    case 0xF006:
    case 0xF00B:
        return 13013;
    case 0xF008:
        return 13015;
    case 0xF00F:
        return 13011;
    case 0xF011:
        return 13010;
    case 0xF018:
        return 13012;
    case 0xF019:
        return 0;
    default:
        return kCannotLoadAlertId;
    }
}
} // namespace

RImportImageDialog::RImportImageDialog(RCorvaneDocument* document, RComponentDocument* edited)
    : m_pDocument(document), m_pEdited(edited)
{
    // Without the resource the preview shows white.
    if (!m_Placeholder.Initialize(YResourceId(kPlaceholderBitmapId)))
        m_Placeholder.Initialize(1, 1, 24);
}

RImportImageDialog::~RImportImageDialog() = default;

std::unique_ptr<RComponentDocument> RImportImageDialog::DoModal(CWnd* parent)
{
    // Clearing both paths keeps a second run from starting on the file of the run before.
    m_Path.clear();
    m_HeldPath.clear();
    if (m_pEdited != nullptr)
    {
        // The edited component is only asked for its file path. The interface object is owned here
        // and must outlive the pointer cast from it.
        std::unique_ptr<RInterface> object = m_pEdited->GetInterface(kImageInterfaceId);
        if (const auto* access = dynamic_cast<const RImageInterface*>(object.get()))
            m_Path = StartingFile(access->GetFilePath().ToStdString());
    }
    CString filterText;
    filterText.LoadString(kFilterStringId);
    std::string filter = filterText.GetString();
    // The resource separates its entries with bars, but the dialog wants nulls and a double null
    // at the end. "Pictures|*.bmp" becomes two null-separated strings; the null appended here and
    // the string's own terminator close the list.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter += '\0';
    CString title;
    title.LoadString(kTitleStringId);
    const std::string titleText = title.GetString();
    // The buffer is both the starting name and the place for the answer. It is filled with nulls,
    // and StartingFile lets through 259 characters at most, so the copied path stays terminated;
    // an empty path means no starting file.
    std::string file(kPathBufferSize, '\0');
    std::copy(m_Path.begin(), m_Path.end(), file.begin());

    OPENFILENAME description;
    description.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : HWND();
    description.hInstance = AfxGetResourceHandle();
    description.lpstrFilter = filter.c_str();
    description.lpstrFile = file.data();
    description.nMaxFile = DWORD(file.size());
    description.lpstrTitle = titleText.c_str();
    description.Flags = kDialogFlags;
    description.lpTemplateName = MAKEINTRESOURCE(static_cast<WORD>(kTemplateId));

    // The description only points into filter, file and titleText, so these must live until Run
    // returns.
    const BOOL chosen = Run(description, false);
    // Only the whole picture is placed, never a preview left by a failed load.
    const bool answered = chosen && Held() == EHeld::kFull;
    if (!answered)
    {
        m_pPreview.reset();
        return nullptr;
    }
    return std::move(m_pPreview);
}

UINT_PTR RImportImageDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        OnInitDone();
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY:
    {
        const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (notify->hdr.code == CDN_SELCHANGE)
            OnSelectionChange();
        else if (notify->hdr.code == CDN_FILEOK)
        {
            // Refusing OK takes two steps: a nonzero message result stored on the hook window, and
            // the nonzero return below. Without either one the dialog would close.
            if (!OnFileOk())
                SetDlgMsgResult(m_hHook, 1);
        }
        else if (notify->hdr.code != CDN_HELP)
            return 0;
        return 1; // help is the application's; nothing more here
    }
    default:
        return 0;
    }
}

void RImportImageDialog::Enable(int id, bool enable) const
{
    if (HWND control = ::GetDlgItem(m_hHook, id))
        ::EnableWindow(control, enable ? TRUE : FALSE);
}

bool RImportImageDialog::IsPreviewOn() const
{
    return ::IsDlgButtonChecked(m_hHook, kPreviewCheck) == BST_CHECKED;
}

bool RImportImageDialog::CreatePreviewComponent()
{
    // The new component is made before the old one is touched, so a failure up to here leaves
    // m_pPreview and m_HeldPath as they were.
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        return false;
    const RMBCString type("Image");
    std::unique_ptr<RComponentDocument> created = manager->CreateNewComponent(
        type, nullptr, nullptr, RCorvaneDocument::GetDefaultComponentAttributes(type),
        RRealVectorRect(RRealRect(0, 0, 1, 1)), 0);
    if (created == nullptr)
        return false;
    // The control must not show the component that goes.
    m_PreviewCtrl.SetImage(&m_Placeholder, false);
    m_pPreview = std::move(created);
    // The new component is empty; with no held path, Held answers kNothing until a load succeeds.
    m_HeldPath.clear();
    return true;
}

RImportImageDialog::EHeld RImportImageDialog::Held() const
{
    // A picture left from another file counts as nothing: with a.bmp held and b.bmp selected, the
    // paths differ and the component's image is not even looked at.
    if (m_pPreview == nullptr || m_Path.empty() || m_HeldPath != m_Path)
        return EHeld::kNothing;
    std::unique_ptr<RInterface> object = m_pPreview->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr || access->GetImage() == nullptr)
        return EHeld::kNothing;
    // An image that is present but not ready is the reduced one from LoadPreview.
    return access->IsImageReady() ? EHeld::kFull : EHeld::kPreview;
}

std::string RImportImageDialog::CurrentPath() const
{
    std::string buffer(kPathBufferSize, '\0');
    // The hook window is a child of the file dialog, so the query goes to its parent. A negative
    // result is an error and gives an empty path, as does zero.
    const LRESULT length = ::SendMessage(::GetParent(m_hHook), CDM_GETFILEPATH, WPARAM(buffer.size()),
                                         reinterpret_cast<LPARAM>(buffer.data()));
    return length > 0 ? std::string(buffer.c_str()) : std::string();
}

void RImportImageDialog::OnInitDone()
{
    if (HWND area = ::GetDlgItem(m_hHook, kPreviewArea))
    {
        m_PreviewCtrl.SubclassWindow(area);
        RECT client{};
        ::GetClientRect(area, &client);
        // Measured before the first selection is handled, because LoadPreviewPicture asks for a
        // picture of this size. Each side is at least 1, even for a collapsed area.
        m_PreviewSize = RIntSize(std::max<LONG>(client.right - client.left, 1),
                                 std::max<LONG>(client.bottom - client.top, 1));
    }
    ::CheckDlgButton(m_hHook, kPreviewCheck, BST_CHECKED);
    // Both buttons need a picture file; OnSelectionChange enables them once a supported one is
    // selected.
    Enable(kEditButton, false);
    Enable(kPaletteButton, false);
    if (!CreatePreviewComponent())
        throw kHookFailure;
    // Nothing is loaded yet, so this puts up the placeholder. The check box had to be set earlier,
    // since ShowPreview and OnSelectionChange read it.
    ShowPreview();
    // A replaced picture's file starts selected: preview and buttons follow it.
    if (!m_Path.empty())
        OnSelectionChange();
}

void RImportImageDialog::LoadPreviewPicture()
{
    // A preview or full picture of this file is kept, so switching the preview off and on neither
    // reloads the file nor replaces a full picture with a reduced one.
    if (m_Path.empty() || Held() != EHeld::kNothing)
        return;
    if (!CreatePreviewComponent())
        return;
    RWaitCursor wait;
    std::unique_ptr<RInterface> object = m_pPreview->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    // The held path is set only on success; after a failure Held stays at kNothing and ShowPreview
    // falls back to the placeholder.
    if (access != nullptr && access->LoadPreview(RMBCString(m_Path.c_str()), m_PreviewSize, nullptr))
        m_HeldPath = m_Path;
}

// Brings the component to the full picture of m_Path. A preview of the same file is loaded over in
// place, while any other content is first replaced by a new component. Failures, including those
// thrown in the try block itself, end up as one error code that selects the alert.
bool RImportImageDialog::LoadFullPicture(bool alert)
{
    const EHeld held = Held();
    if (held == EHeld::kFull)
        return true;
    YException error = kNoError;
    try
    {
        if (m_Path.empty())
            throw kNotFound;
        // Another file's picture never stays behind a failed load; a preview
        // of this file does, as a preview.
        if (held == EHeld::kNothing && !CreatePreviewComponent())
            throw kObjectNotCreated;
        RWaitCursor wait;
        std::unique_ptr<RInterface> object = m_pPreview->GetInterface(kImageInterfaceId);
        auto* access = dynamic_cast<RImageInterface*>(object.get());
        if (access == nullptr)
            throw kObjectNotCreated;
        RFileStream file(RMBCString(m_Path.c_str()), 0);
        const RMBCString fileName(m_Path.c_str());
        std::uint32_t format = 0;
        access->LoadFromStorage(file, file.GetSize(), &format, &fileName);
        // Must come before the check below: Held compares the paths and would answer kNothing for
        // a component just created.
        m_HeldPath = m_Path;
        if (Held() == EHeld::kFull)
            return true;
        // A load that returns normally but leaves the image unready is a failure too.
        error = kUnknownError;
    }
    catch (YException code)
    {
        error = code;
    }
    catch (const std::bad_alloc&)
    {
        error = kMemory;
    }
    catch (...)
    {
        error = kUnknownError;
    }
    // The component may still hold a preview of this file; the next ShowPreview can bring it back.
    m_PreviewCtrl.SetImage(&m_Placeholder, true);
    if (alert)
        if (const YResourceId id = AlertForLoadError(error))
            RAlert::AlertUser(id);
    return false;
}

void RImportImageDialog::ShowPreview()
{
    if (IsPreviewOn() && Held() != EHeld::kNothing)
        m_PreviewCtrl.SetImageComponent(m_pPreview.get(), true);
    else
        m_PreviewCtrl.SetImage(&m_Placeholder, true);
}

void RImportImageDialog::OnSelectionChange()
{
    // The path is updated first because Held depends on it: an unsupported file no longer matches
    // m_HeldPath, so the old picture gives way to the placeholder.
    m_Path = CurrentPath();
    const bool supported = !m_Path.empty() && m_Library.IsFileSupported(RMBCString(m_Path.c_str()));
    if (IsPreviewOn() && supported)
        LoadPreviewPicture();
    ShowPreview();
    Enable(kEditButton, supported);
    Enable(kPaletteButton, supported);
}

bool RImportImageDialog::OnFileOk()
{
    // Read again because a typed name need not have raised a selection change.
    m_Path = CurrentPath();
    // Only the whole picture may close the dialog.
    return LoadFullPicture(true);
}

BOOL RImportImageDialog::OnCommand(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam))
    {
    case kPreviewCheck:
        // Catches up on a file selected while the preview was off. Switching it off changes only
        // the display; the component keeps its picture.
        if (IsPreviewOn() && m_Library.IsFileSupported(RMBCString(m_Path.c_str())))
            LoadPreviewPicture();
        ShowPreview();
        return TRUE;
    case kEditButton:
        OnEdit();
        return TRUE;
    case kPaletteButton:
        OnPalette();
        return TRUE;
    default:
        return FALSE;
    }
}

void RImportImageDialog::OnEdit()
{
    // No alert from the load itself, since one fixed message is shown here for every cause.
    if (!LoadFullPicture(false))
    {
        RAlert::InformUser(kCannotLoadAlertId);
        return;
    }
    std::unique_ptr<RComponentDocument> edited;
    {
        // The inner block ends the editor before m_pPreview is replaced, because the editor was
        // given a pointer to that component.
        RTabbedEditImage editor(m_pPreview.get(), 0, nullptr);
        if (editor.DoModal() != IDOK)
            return;
        RWaitCursor wait;
        edited = editor.DetachComponent();
    }
    if (edited == nullptr)
        return;
    // The attributes must be copied before the move below destroys the old component.
    edited->SetComponentAttributes(m_pPreview->GetComponentAttributes());
    m_PreviewCtrl.SetImage(&m_Placeholder, false);
    // m_HeldPath stays the same, so the edited picture still counts as the selected file's and,
    // once its image is ready, OK accepts it without loading the file over it.
    m_pPreview = std::move(edited);
    ShowPreview();
}

void RImportImageDialog::OnPalette()
{
    if (!LoadFullPicture(false))
    {
        RAlert::InformUser(kCannotLoadAlertId);
        return;
    }
    std::unique_ptr<RInterface> object = m_pPreview->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    const auto* bitmap = access != nullptr ? dynamic_cast<const RBitmapImage*>(access->GetImage()) : nullptr;
    // A picture that is not a bitmap has no palette data to write here, and the command ends
    // without a message.
    if (bitmap == nullptr)
        return;
    // FALSE makes this a save dialog, which asks before an existing file is overwritten.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dialog.DoModal() != IDOK)
        return;
    if (!m_Library.WritePlttData(*bitmap, RMBCString(dialog.GetPathName().GetString())))
        RAlert::AlertUser(kCannotLoadAlertId);
}
