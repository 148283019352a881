/*
 * Runs the open and save dialogs: RunFileDialog checks the description, opens an RFileDialogFrame
 * over it and keeps the frame's error for CommDlgExtendedError. Name, folder and filter live in
 * the frame; the embedded Qt chooser and the script steps both change them through Select and
 * ChooseFilter. Accept is the gate for OK: it resolves the name, tests it against the flags, fills
 * the description and asks the hook last. The hook's refusal comes back through SetDlgMsgResult,
 * which writes to the record on Accept's stack that tPending points at meanwhile.
 */
#include "platform/commondlg/FileDialogFrame.h"

#include "platform/controls/ControlDefs.h"
#include "platform/printing/DocumentsFolder.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/resources/Resources.h"
#include "platform/text/Utf8.h"
#include "platform/window/WindowWidget.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// The folder of the last file chosen in any file dialog of this run.
std::string gLastFolder;

constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
// The file area's size in dialog units; the child template sits right of it.
constexpr SHORT kAreaWidth = 280;
constexpr SHORT kAreaHeight = 200;

// Kept per thread and cleared at the start of each run, so an error from an earlier dialog does
// not show through a plain Cancel.
thread_local DWORD tLastError = 0;

// The hook dialog serving a CDN_FILEOK, and what the hook set for it.
struct RPendingResult
{
    HWND hook;
    LRESULT result = 0;
};
// Null while no CDN_FILEOK is being served, so a SetDlgMsgResult made at another time has no
// effect.
thread_local RPendingResult* tPending = nullptr;

DialogItemTemplate Item(const char* className, WORD id, const char* text, DWORD style, SHORT x, SHORT y,
                        SHORT cx)
{
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = 14;
    return item;
}

DialogTemplate FrameTemplate(const OPENFILENAME& description, bool save)
{
    DialogTemplate frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.caption = description.lpstrTitle && *description.lpstrTitle ? description.lpstrTitle
                                                                      : (save ? "Save As" : "Open");
    frame.cx = kAreaWidth;
    frame.cy = kAreaHeight;
    const SHORT row = kAreaHeight - 24;
    frame.items.push_back(Item("Static", 0xFFFF, "File &name:", 0, 7, row + 2, 44));
    frame.items.push_back(Item("Edit", kFileNameEdit, "", WS_TABSTOP | WS_BORDER, 52, row, 110));
    frame.items.push_back(
        Item("Button", IDOK, save ? "&Save" : "&Open", WS_TABSTOP | BS_DEFPUSHBUTTON, 166, row, 34));
    frame.items.push_back(Item("Button", IDCANCEL, "Cancel", WS_TABSTOP, 204, row, 34));
    if (description.Flags & OFN_SHOWHELP)
        frame.items.push_back(Item("Button", kHelpButton, "&Help", WS_TABSTOP, 242, row, 32));
    return frame;
}

// "desc\0pattern\0...\0\0" as pairs.
std::vector<std::pair<std::string, std::string>> ParseFilters(const char* filter)
{
    // Each step skips a string and its terminator. With "Text\0*.a\0\0" the first skip is 4 + 1
    // bytes to the pattern, the second 3 + 1 to the closing zero, which ends the loop with one
    // pair. A null filter gives an empty list.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* at = filter; at && *at;)
    {
        std::string description = at;
        at += description.size() + 1;
        // A description with no pattern after it ends the list and is dropped.
        if (!*at)
            break;
        std::string pattern = at;
        at += pattern.size() + 1;
        pairs.emplace_back(std::move(description), std::move(pattern));
    }
    return pairs;
}

// Qt reads the patterns from the parentheses that end the text; a
// description that already shows its patterns is shown once, as it stands.
QString QtNameFilter(const std::string& description, const std::string& pattern)
{
    // Qt separates patterns by spaces: "Text" with "*.a;*.b" becomes "Text (*.a *.b)", and "Text
    // (*.a;*.b)" comes out the same, without a second pair of parentheses.
    const QString patterns = QString::fromStdString(pattern).replace(';', ' ');
    const QString shown = QString::fromStdString(description);
    if (shown.endsWith("(" + patterns + ")") || shown.endsWith("(" + QString::fromStdString(pattern) + ")"))
        return QString(shown).replace(';', ' ');
    return shown + " (" + patterns + ")";
}

bool IsValidName(std::string_view name)
{
    if (!IsValidUtf8(name))
        return false;
    // The cast matters where char is signed: the bytes of a multi-byte character would be negative
    // there and pass for control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

BOOL RunFileDialog(OPENFILENAME* description, bool save)
{
    tLastError = 0;
    if (!description || !description->lpstrFile || description->nMaxFile == 0)
    {
        tLastError = CDERR_INITIALIZATION;
        return FALSE;
    }
    // The terminator must lie within nMaxFile before the buffer is read as a string, so the memchr
    // test has to stay first in the condition below.
    const void* end = std::memchr(description->lpstrFile, '\0', description->nMaxFile);
    if (!end || !IsValidName(std::string_view(description->lpstrFile)))
    {
        tLastError = FNERR_INVALIDFILENAME;
        return FALSE;
    }
    RFileDialogFrame frame(*description, save);
    const int result = frame.DoModal();
    tLastError = frame.Error();
    return result == IDOK ? TRUE : FALSE;
}
} // namespace

// The child dialog beside the file area: every message goes to the hook
// first, WM_INITDIALOG with the caller's description.
class RFileHookDialog : public CDialog
{
public:
    explicit RFileHookDialog(OPENFILENAME& description) : m_description(description) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The hook's first message is WM_INITDIALOG.
        if (message == WM_INITDIALOG)
            m_started = true;
        if (m_started && m_description.lpfnHook && (m_description.Flags & OFN_ENABLEHOOK) && m_hWnd)
        {
            const LPARAM argument =
                message == WM_INITDIALOG ? reinterpret_cast<LPARAM>(&m_description) : lParam;
            const auto answer =
                static_cast<LRESULT>(m_description.lpfnHook(m_hWnd, message, wParam, argument));
            // A notification ends here whatever the answer, and the hook's value goes back to the
            // sender.
            if (message == WM_NOTIFY)
                return answer;
            // Otherwise a non-zero answer ends the message. Start and destruction still go on to
            // the base class, so the hook cannot skip its set-up and teardown.
            if (answer && message != WM_INITDIALOG && message != WM_DESTROY && message != WM_NCDESTROY)
                return answer;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    // The frame's buttons end the dialog, not the child's.
    void OnOK() override {}
    void OnCancel() override {}

private:
    OPENFILENAME& m_description;
    bool m_started = false;
};

RFileDialogFrame::RFileDialogFrame(OPENFILENAME& description, bool save)
    : m_description(description), m_save(save)
{
    m_pParentWnd = CWnd::FromHandle(description.hwndOwner);
    InitModalIndirect(FrameTemplate(description, save),
                      ResourceName::FromText(save ? kSaveDialogName : kOpenDialogName));
    m_filters = ParseFilters(description.lpstrFilter);
    // An index of 0 or past the end of the list leaves m_filterIndex at its default of 1.
    if (description.nFilterIndex >= 1 && description.nFilterIndex <= m_filters.size())
        m_filterIndex = description.nFilterIndex;
    const fs::path initial(description.lpstrFile);
    // The caller's folder wins, then the folder of an absolute initial path. A relative one such
    // as "maps/a.txt" gives no folder, and the start folder is used.
    if (description.lpstrInitialDir && *description.lpstrInitialDir)
        m_folder = description.lpstrInitialDir;
    else if (initial.has_parent_path() && initial.is_absolute())
        m_folder = initial.parent_path().string();
    else
        m_folder = FileDialogStartFolder();
}

std::string FileDialogStartFolder()
{
    // With an error code, is_directory answers false instead of throwing, so a remembered folder
    // that has since been deleted falls through to the documents folder and then to the home
    // folder.
    std::error_code error;
    if (!gLastFolder.empty() && fs::is_directory(gLastFolder, error))
        return gLastFolder;
    const std::string documents = DocumentsFolder();
    if (fs::is_directory(documents, error))
        return documents;
    return QDir::homePath().toStdString();
}

void SetLastFileDialogFolder(std::string folder)
{
    // An empty folder forgets the remembered one, because FileDialogStartFolder skips an empty
    // value.
    gLastFolder = std::move(folder);
}

RFileDialogFrame::~RFileDialogFrame()
{
    // The connections' lambdas use this object's members, so they are cut before those are
    // destroyed.
    Unlink();
}

BOOL RFileDialogFrame::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Just the last part of the path is shown; FullPath joins it to m_folder again.
    SetDlgItemText(kFileNameEdit, fs::path(m_description.lpstrFile).filename().string().c_str());
    const DWORD flags = m_description.Flags;
    if (flags & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE))
    {
        // A hook without a template still gets a child dialog, an empty one, because its messages
        // need a window to arrive at.
        DialogTemplate child;
        if (flags & OFN_ENABLETEMPLATE)
        {
            std::optional<DialogTemplate> found =
                m_description.lpTemplateName
                    ? LoadDialogTemplate(m_description.hInstance, m_description.lpTemplateName)
                    : std::nullopt;
            if (!found)
            {
                // Without this code the caller would take the IDCANCEL below for the user's own
                // Cancel.
                m_error = CDERR_FINDRESFAILURE;
                EndDialog(IDCANCEL);
                return FALSE;
            }
            child = std::move(*found);
        }
        // A template drawn as a popup with a caption loses those styles here, so that it can sit
        // inside the frame as a child panel.
        child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD |
                      WS_VISIBLE | DS_CONTROL;
        child.x = 0;
        child.y = 0;
        // Sized first in the frame's units, so a hook that centres the frame
        // as it starts centres it at its size.
        RECT estimate{0, 0, kAreaWidth + child.cx, std::max(kAreaHeight, child.cy)};
        MapDialogRect(HWND(), &estimate);
        RECT start;
        GetWindowRect(&start);
        MoveWindow(start.left, start.top, estimate.right, estimate.bottom, FALSE);
        m_hook = std::make_unique<RFileHookDialog>(m_description);
        if (!m_hook->CreateIndirect(child, this))
        {
            // Dropped so that Notify, Accept and WindowProc, which test m_hook, treat the dialog
            // as one without a hook.
            m_hook.reset();
            m_error = CDERR_INITIALIZATION;
            EndDialog(IDCANCEL);
            return FALSE;
        }
        // A template with a font of its own counts its units in that font:
        // the panel is placed in pixels, beside the frame's file area.
        RECT area{0, 0, kAreaWidth, kAreaHeight};
        MapDialogRect(HWND(), &area);
        RECT panel;
        m_hook->GetWindowRect(&panel);
        const int panelWidth = panel.right - panel.left;
        const int panelHeight = panel.bottom - panel.top;
        m_hook->MoveWindow(area.right, 0, panelWidth, panelHeight, FALSE);
        RECT client;
        GetClientRect(&client);
        const int width = area.right + panelWidth;
        const int height = std::max<int>(area.bottom, panelHeight);
        // The client width has to be exactly file area plus panel. The resize below adds the
        // difference to the outer width, so the borders are kept: a client 500 wide that needs 540
        // widens the frame by 40, and one that is too wide shrinks it.
        if (client.right != width || client.bottom < height)
        {
            RECT frame;
            GetWindowRect(&frame);
            MoveWindow(frame.left, frame.top, frame.right - frame.left + width - client.right,
                       std::max<int>(frame.bottom - frame.top, height), FALSE);
        }
    }
    EmbedChooser();
    return TRUE;
}

void RFileDialogFrame::EmbedChooser()
{
    // With no host widget or no QApplication there is no chooser, and the dialog works through its
    // name field and Select alone. That is why m_qt is tested before use elsewhere.
    QWidget* host = GetWindowWidget(m_hWnd);
    if (!host || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_qt = new QFileDialog(host);
    m_qt->setWindowFlags(Qt::Widget); // QDialog makes itself a window otherwise
    // Our model checks names, folders and overwriting, once, with the hook.
    m_qt->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    m_qt->setAcceptMode(m_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets names through that do not exist yet; whether that is allowed depends on the
    // flags, which Accept checks.
    m_qt->setFileMode(QFileDialog::AnyFile);
    m_qt->setDirectory(QString::fromStdString(m_folder));
    m_qtFilters.clear();
    for (const auto& [description, pattern] : m_filters)
        m_qtFilters << QtNameFilter(description, pattern);
    {
        m_mirroring = true;
        if (!m_qtFilters.isEmpty())
        {
            m_qt->setNameFilters(m_qtFilters);
            // Filter indexes count from 1 and the list from 0, so index 1 takes entry 0. Out of
            // range, value() returns an empty string.
            m_qt->selectNameFilter(m_qtFilters.value(static_cast<int>(m_filterIndex) - 1));
        }
        m_qt->selectFile(QString::fromStdString(fs::path(m_description.lpstrFile).filename().string()));
        m_mirroring = false;
    }
    // The frame's own row takes the name and the buttons, as the hook and
    // the caller read them: the chooser's would only repeat them.
    for (const char* name : {"fileNameLabel", "fileNameEdit", "buttonBox"})
        if (QWidget* repeated = m_qt->findChild<QWidget*>(name))
            repeated->hide();
    // The chooser gets 200 - 28 = 172 units of height and so ends above the frame's own row, which
    // starts at 200 - 24 = 176.
    RECT area{0, 0, kAreaWidth, kAreaHeight - 28};
    MapDialogRect(m_hWnd, &area);
    m_qt->setGeometry(0, 0, area.right, area.bottom);

    m_link = std::make_unique<QObject>();
    QObject::connect(m_qt, &QFileDialog::currentChanged, m_link.get(),
                     [this](const QString& path)
                     {
                         // Highlighting a folder is no choice of a file, so the name field keeps
                         // its text.
                         if (m_mirroring || path.isEmpty() || QFileInfo(path).isDir())
                             return;
                         m_mirroring = true; // the chooser has it already
                         Select(path.toStdString());
                         m_mirroring = false;
                     });
    QObject::connect(m_qt, &QFileDialog::directoryEntered, m_link.get(),
                     [this](const QString& folder) { m_folder = folder.toStdString(); });
    QObject::connect(m_qt, &QFileDialog::filterSelected, m_link.get(),
                     [this](const QString& filter)
                     {
                         if (m_mirroring)
                             return;
                         m_mirroring = true;
                         // indexOf gives -1 for a text it does not find; the sum is then 0, which
                         // ChooseFilter ignores.
                         ChooseFilter(static_cast<DWORD>(m_qtFilters.indexOf(filter) + 1));
                         m_mirroring = false;
                     });
    QObject::connect(m_qt, &QFileDialog::accepted, m_link.get(),
                     [this]
                     {
                         // Accepting inside the chooser, as a double click on a file does, puts
                         // its file into the name field and then takes the same path as the
                         // frame's OK.
                         const QStringList chosen = m_qt->selectedFiles();
                         if (!chosen.isEmpty())
                             SetDlgItemText(kFileNameEdit, chosen.first().toStdString().c_str());
                         // QFileDialog hides itself when accepted, so a refusal has to show it
                         // again. m_qt is tested after Accept because the window may be destroyed
                         // in the meantime, which clears it.
                         if (!Accept() && m_qt)
                             m_qt->show(); // refused: the user chooses again
                     });
    QObject::connect(m_qt, &QFileDialog::rejected, m_link.get(),
                     [this] { SendMessage(WM_COMMAND, IDCANCEL, 0); });
    m_qt->show();
}

// Drops the connections and forgets the chooser without deleting it, as the host widget is its
// parent and owns it. It runs at WM_DESTROY and again from the destructor, where a second run
// finds nothing left to do.
void RFileDialogFrame::Unlink()
{
    m_link.reset();
    m_qt = nullptr;
}

void RFileDialogFrame::Select(const std::string& path)
{
    // The field is set before the hook is told, so a CDM_GETFILEPATH sent while it handles
    // CDN_SELCHANGE already reads the new path.
    SetDlgItemText(kFileNameEdit, path.c_str());
    if (m_qt && !m_mirroring)
    {
        // selectFile can emit currentChanged, whose handler would call Select again; the flag
        // breaks that loop.
        m_mirroring = true;
        m_qt->selectFile(QString::fromStdString(path));
        m_mirroring = false;
    }
    Notify(CDN_SELCHANGE);
}

void RFileDialogFrame::ChooseFilter(DWORD index)
{
    if (index < 1 || index > m_filters.size())
        return;
    // Choosing the current filter again still brings the chooser into line, but the hook is
    // notified just for a real change.
    const bool fChanged = index != m_filterIndex;
    m_filterIndex = index;
    if (m_qt && !m_mirroring)
    {
        m_mirroring = true;
        m_qt->selectNameFilter(m_qtFilters.value(static_cast<int>(index) - 1));
        m_mirroring = false;
    }
    if (fChanged)
    {
        m_description.nFilterIndex = index;
        Notify(CDN_TYPECHANGE);
    }
}

// Joins the name to m_folder unless it is absolute: "../a.txt" in "/data/maps" gives
// "/data/a.txt". The path is tidied as text alone, so the file need not exist and links are not
// followed. An empty name gives an empty string, which Accept takes as nothing to do.
std::string RFileDialogFrame::FullPath() const
{
    CString name;
    GetDlgItemText(kFileNameEdit, name);
    if (name.IsEmpty())
        return {};
    const fs::path typed(name.Str());
    return (typed.is_absolute() ? typed : fs::path(m_folder) / typed).lexically_normal().string();
}

LRESULT RFileDialogFrame::Notify(UINT code)
{
    if (!m_hook || !m_hook->GetSafeHwnd())
        return 0;
    // The record can live on the stack because SendMessage returns after the hook has handled it.
    // Its pszFile is the caller's buffer, which holds the initial name until Accept writes the
    // chosen path there.
    OFNOTIFY notify;
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.code = code;
    notify.lpOFN = &m_description;
    notify.pszFile = m_description.lpstrFile;
    return m_hook->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Shows the text and tells whether accepting must stop. A message with just an OK button always
// refuses; a question refuses unless the answer is Yes.
bool RFileDialogFrame::Refuses(const std::string& text, UINT type) const
{
    CString caption;
    caption = m_description.lpstrTitle ? m_description.lpstrTitle : (m_save ? "Save As" : "Open");
    const int answer = ::MessageBox(m_hWnd, text.c_str(), caption, type);
    return (type & MB_TYPEMASK) == MB_OK || answer != IDYES;
}

// TRUE means that the dialog is ending, which includes the end with an error when the path does
// not fit; FALSE leaves it open for another try. The checks run on the final name, and nothing is
// written to the description before they have passed.
BOOL RFileDialogFrame::Accept()
{
    std::string full = FullPath();
    if (full.empty())
        return FALSE;
    std::error_code error;
    // A folder typed as the name is entered, as a click on it would.
    if (fs::is_directory(full, error))
    {
        EnterFolder(full);
        return FALSE;
    }
    // Added before the checks below, so the overwrite question is about the file that will really
    // be written. With "txt", "map" becomes "map.txt", while "map.v2" counts as having an
    // extension and stays.
    if (m_save && m_description.lpstrDefExt && *m_description.lpstrDefExt && !fs::path(full).has_extension())
        full += std::string(".") + m_description.lpstrDefExt;
    const fs::path chosen(full);
    const DWORD flags = m_description.Flags;
    if ((flags & OFN_PATHMUSTEXIST) && !fs::is_directory(chosen.parent_path(), error))
    {
        Refuses(chosen.parent_path().string() + "\nThe folder does not exist.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (!m_save && (flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(chosen, error))
    {
        Refuses(full + "\nThe file does not exist.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // The order of the tests matters: the question appears just when the file exists and the
    // caller asked for the prompt.
    if (m_save && (flags & OFN_OVERWRITEPROMPT) && fs::exists(chosen, error) &&
        Refuses(chosen.filename().string() + " already exists.\nDo you want to replace it?",
                MB_YESNO | MB_ICONWARNING))
        return FALSE;
    // A path that does not fit is never cut: the dialog fails instead.
    if (full.size() + 1 > m_description.nMaxFile)
    {
        // The size tested includes the terminator, so an nMaxFile of 10 takes a path of at most 9
        // bytes.
        m_description.lpstrFile[0] = '\0';
        m_error = FNERR_BUFFERTOOSMALL;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    std::memcpy(m_description.lpstrFile, full.c_str(), full.size() + 1);
    const std::string fileName = chosen.filename().string();
    // Both offsets count bytes from the start of the path: "/data/a.txt" has 11 and its name 5, so
    // the name starts at 6 and the extension at 6 + 1 + 1 = 8. A name without a dot, or with its
    // last dot in front as in ".cfg", gives extension offset 0.
    m_description.nFileOffset = static_cast<WORD>(full.size() - fileName.size());
    const std::size_t dot = fileName.rfind('.');
    m_description.nFileExtension =
        dot == std::string::npos || dot == 0 ? 0 : static_cast<WORD>(m_description.nFileOffset + dot + 1);
    m_description.nFilterIndex = m_filters.empty() ? 0 : m_filterIndex;
    if (m_description.lpstrFileTitle && m_description.nMaxFileTitle)
    {
        // The strict comparison leaves room for the terminator. A title that does not fit is left
        // empty, and the dialog still succeeds.
        if (fileName.size() < m_description.nMaxFileTitle)
            std::memcpy(m_description.lpstrFileTitle, fileName.c_str(), fileName.size() + 1);
        else
            m_description.lpstrFileTitle[0] = '\0';
    }
    if (m_hook)
    {
        // The hook is asked after the description has been filled, so it can judge the full
        // result. The previous pointer is put back afterwards, so a file dialog opened from within
        // a hook does not lose the outer dialog's record.
        RPendingResult pending{m_hook->GetSafeHwnd()};
        RPendingResult* const saved = std::exchange(tPending, &pending);
        Notify(CDN_FILEOK);
        tPending = saved;
        if (pending.result)
            return FALSE;
    }
    // Reached once the hook has agreed, so a refused name changes neither the remembered folder
    // nor the working directory. A failure to change the latter is ignored.
    gLastFolder = chosen.parent_path().string();
    if (!(flags & OFN_NOCHANGEDIR))
        fs::current_path(chosen.parent_path(), error);
    EndDialog(IDOK);
    return TRUE;
}

void RFileDialogFrame::EnterFolder(const std::string& folder)
{
    m_folder = fs::path(folder).lexically_normal().string();
    // Emptied so that the next OK does not look for the old name inside the new folder.
    SetDlgItemText(kFileNameEdit, "");
    if (m_qt)
        m_qt->setDirectory(QString::fromStdString(m_folder));
}

void RFileDialogFrame::OnOK()
{
    // Ending the dialog is left to Accept, so a refused name keeps it open.
    Accept();
}

LRESULT RFileDialogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case CDM_GETFILEPATH:
    case CDM_GETSPEC:
    case CDM_GETFOLDERPATH:
    {
        // The answer is the size needed, whatever the buffer: for "/data/a.txt" it is 12. A buffer
        // of 12 gets the path and one of 11 an empty string, so a caller can ask with a null
        // buffer first and allocate afterwards.
        const std::string full = FullPath();
        const std::string text = message == CDM_GETFOLDERPATH ? m_folder
                                 : message == CDM_GETSPEC     ? fs::path(full).filename().string()
                                                              : full;
        auto* buffer = reinterpret_cast<char*>(lParam);
        const auto size = static_cast<std::size_t>(wParam);
        if (buffer && size > text.size())
            std::memcpy(buffer, text.c_str(), text.size() + 1);
        else if (buffer && size > 0)
            buffer[0] = '\0';
        return static_cast<LRESULT>(text.size() + 1);
    }
    case WM_DESTROY:
        // Done before the base class handles the message, so signals from the chooser no longer
        // reach this object while the window goes down.
        Unlink();
        break;
    case WM_SHOWWINDOW:
        // The hook dialog is told of the frame's first showing, and m_shown keeps later ones from
        // repeating it.
        if (wParam && !m_shown && m_hook && m_hook->GetSafeHwnd())
        {
            m_shown = true;
            m_hook->SendMessage(WM_SHOWWINDOW, TRUE, 0);
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kHelpButton)
        {
            // Handled completely here: the hook gets CDN_HELP and the base class does not see the
            // command.
            Notify(CDN_HELP);
            return 0;
        }
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL GetOpenFileName(OPENFILENAME* description)
{
    return RunFileDialog(description, false);
}

BOOL GetSaveFileName(OPENFILENAME* description)
{
    return RunFileDialog(description, true);
}

DWORD CommDlgExtendedError()
{
    return tLastError;
}

void SetDlgMsgResult(HWND hookDialog, LRESULT result)
{
    // The handle must match, so a result set for some other dialog's hook cannot refuse this name.
    if (tPending && tPending->hook == hookDialog)
        tPending->result = result;
}
