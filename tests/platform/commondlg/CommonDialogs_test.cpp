/*
 * Plays the file, colour and print setup dialogs from scripts and checks what they return. A
 * script is queued under a dialog's name before the modal call, and then runs inside the open
 * dialog, selecting files, setting texts and clicking buttons. The file tests work on a scratch
 * folder; in some of them a hook function writes what it hears to a log that the fixture provides
 * through gLog. Later tests reach the Qt widgets embedded in the dialogs and check that these and
 * the scripted frame follow each other.
 */
#include "platform/commondlg/CColorDialog.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/commondlg/CPrintSetupDialog.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/commondlg/FileDialogFrame.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/window/WindowWidget.h"
#include "tests/platform/dialogs/DialogTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <QColorDialog>
#include <QFileDialog>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace dialog_test;

namespace
{
// Three side panel templates that hold the same button. They differ in font, and the shared button
// id is how a panel is recognised in the frame.
constexpr WORD kChildTemplate = 700;
constexpr WORD kFrameFontTemplate = 701;
constexpr WORD kLargeFontTemplate = 702;
constexpr int kChildButton = 1000;

// The side panel made from the child template: the frame's child holding its button.
HWND SidePanelOf(const CDialog& dialog)
{
    // Walks the frame's children in sibling order until one contains the panel's button. The
    // result is null when there is none, so callers assert on it.
    HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD);
    while (child && !::GetDlgItem(child, kChildButton))
        child = ::GetWindow(child, GW_HWNDNEXT);
    return child;
}

// What the hook heard, and how it answers.
struct RHookLog
{
    std::vector<UINT> messages;
    std::vector<UINT> notifications;
    std::vector<std::string> paths; // CDM_GETFILEPATH at each selection change
    std::vector<LRESULT> pathAnswers;
    LPARAM customData = 0;
    // Size of the buffer the hook offers for the path; a test lowers it to see how the dialog
    // answers when the path does not fit.
    std::size_t pathBuffer = 260;
    // Makes the hook refuse the next OK. The hook clears it on use, so a second OK goes through.
    bool refuseOnce = false;
    std::string okPath;
};
// The hook is a plain function without state of its own, so it reaches the current log through
// this pointer. The fixture sets it on construction and clears it on destruction; a hooked dialog
// may run just between the two.
RHookLog* gLog = nullptr;

UINT_PTR Hook(HWND hookDialog, UINT message, WPARAM, LPARAM lParam)
{
    gLog->messages.push_back(message);
    // The caller's lCustData reaches the hook through the OPENFILENAME that comes with
    // WM_INITDIALOG.
    if (message == WM_INITDIALOG)
        gLog->customData = reinterpret_cast<OPENFILENAME*>(lParam)->lCustData;
    if (message != WM_NOTIFY)
        return 0;
    const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
    gLog->notifications.push_back(notify->hdr.code);
    if (notify->hdr.code == CDN_SELCHANGE)
    {
        // Filled with 'x' so that a buffer the dialog left untouched would show up as a row of
        // them and not as an empty path.
        std::string buffer(gLog->pathBuffer, 'x');
        // The hook's window is a child of the file dialog, and it is the file dialog that answers
        // this message, so it goes to the parent. The answer is kept as well, because it tells the
        // size needed.
        gLog->pathAnswers.push_back(::SendMessage(::GetParent(hookDialog), CDM_GETFILEPATH, buffer.size(),
                                                  reinterpret_cast<LPARAM>(buffer.data())));
        // c_str() ends the copy at the null the dialog wrote and drops the rest of the filling.
        gLog->paths.push_back(buffer.c_str());
    }
    if (notify->hdr.code == CDN_FILEOK)
    {
        // Copied at once, to show that the full path is already in the structure when the hook is
        // asked to agree.
        gLog->okPath = notify->lpOFN->lpstrFile;
        if (gLog->refuseOnce)
        {
            gLog->refuseOnce = false;
            // The refusal is this result, not the return value: the function returns 1 in both
            // cases.
            SetDlgMsgResult(hookDialog, 1);
        }
        return 1; // answering alone does not refuse
    }
    return 0;
}

// The Qt widget embedded in a running dialog.
template <typename T>
T* Embedded(CDialog& dialog)
{
    // Searches all descendants of the dialog's widget. The result is null when the dialog has no
    // widget or embeds none of the wanted type.
    QWidget* host = GetWindowWidget(dialog.GetSafeHwnd());
    return host ? host->findChild<T*>() : nullptr;
}

class CommonDialogsTest : public RDialogFixture
{
protected:
    // The working directory is remembered because choosing a file may change it.
    CommonDialogsTest() : m_cwd(std::filesystem::current_path())
    {
        AddDialog(ResourceName::FromId(kChildTemplate),
                  Dialog(WS_CHILD, {Item("Button", kChildButton, BS_AUTOCHECKBOX, "Preview")}));
        // Side panels in the frame's font and in a larger one of their own.
        for (const auto& [id, pointSize] : {std::pair<WORD, WORD>{kFrameFontTemplate, 0}, {kLargeFontTemplate, 14}})
        {
            DialogTemplate panel = Dialog(WS_CHILD, {Item("Button", kChildButton, BS_AUTOCHECKBOX, "Preview")});
            // Size 0 and an empty face name leave the panel with the frame's font; 14 points gives
            // it a larger one.
            panel.pointSize = pointSize;
            panel.faceName = pointSize ? "DejaVu Sans" : "";
            AddDialog(ResourceName::FromId(id), panel);
        }
        Publish();
        // Two files match the project filter and one the text filter; all three are chosen in turn
        // by the first test.
        for (const char* name : {"a.prj", "b.prj", "c.txt"})
            std::ofstream(m_folder.Path() + name) << "x";
        gLog = &m_log;
    }
    ~CommonDialogsTest() override
    {
        gLog = nullptr;
        // The destructor body runs before the members go, so the process has left the scratch
        // folder by the time m_folder is destroyed.
        std::filesystem::current_path(m_cwd);
    }

    // Builds a hooked description with a side panel and a Help button. It keeps pointers into
    // buffer and m_filter, so the buffer must outlive the dialog call.
    OPENFILENAME HookedDescription(std::string& buffer)
    {
        OPENFILENAME description;
        // Pairs of description and patterns, each part ended by a null and the list by one more.
        // The string is built with an explicit length of 53, since it would otherwise stop at the
        // first null.
        description.lpstrFilter = m_filter.c_str();
        // Counted from one, so 2 starts with the text files.
        description.nFilterIndex = 2;
        description.lpstrFile = buffer.data();
        description.nMaxFile = static_cast<DWORD>(buffer.size());
        description.lpstrInitialDir = m_folder.Path().c_str();
        // OFN_SHOWHELP provides the Help button whose click must reach the hook as CDN_HELP.
        description.Flags = 0x81864 | OFN_SHOWHELP;
        description.lCustData = 77;
        description.lpfnHook = &Hook;
        description.lpTemplateName = MAKEINTRESOURCE(kChildTemplate);
        return description;
    }

    CScratchFolder m_folder;
    RHookLog m_log;
    std::filesystem::path m_cwd;
    // The last description shows its patterns already, as the program's file types do.
    const std::string m_filter =
        std::string("Projects\0*.prj\0Texts\0*.txt;*.TXT\0Cards (*.GDG)\0*.GDG\0", 53) + '\0';
};

TEST_F(CommonDialogsTest, SelectionsNotifyTheHookAndOkAnswersThePath)
{
    std::string buffer(4096, '\0');
    OPENFILENAME description = HookedDescription(buffer);
    int checkedInHook = -1;
    Runner().Queue(kOpenDialogName,
                   RDialogScript()
                       .Do(SelectFile("a.prj"))
                       .Do(SelectFile("b.prj"))
                       .Do(SelectFile("c.txt"))
                       .Do(ChooseFilter(1))
                       .Click(kHelpButton)
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // The click goes to the panel's own check box, not to the frame,
                               // and must turn up in the hook as WM_COMMAND.
                               HWND child = SidePanelOf(dialog);
                               ASSERT_TRUE(child);
                               ::SendMessage(::GetDlgItem(child, kChildButton), BM_CLICK, 0, 0);
                               checkedInHook = static_cast<int>(::IsDlgButtonChecked(child, kChildButton));
                           })
                       .Click(IDOK));
    ASSERT_TRUE(GetOpenFileName(&description));
    const std::string expected = m_folder.Path() + "c.txt";
    EXPECT_EQ(std::string(description.lpstrFile), expected);
    EXPECT_EQ(description.nFilterIndex, 1u);
    // Both offsets count from the start of the path. "c.txt" has 5 characters and "txt" has 3, so
    // "/tmp/s/c.txt", 12 long, would give 7 and 9.
    EXPECT_EQ(description.nFileOffset, expected.size() - 5);
    EXPECT_EQ(description.nFileExtension, expected.size() - 3);
    EXPECT_EQ(m_log.customData, 77);
    EXPECT_EQ(m_log.messages.front(), WM_INITDIALOG);
    EXPECT_NE(std::find(m_log.messages.begin(), m_log.messages.end(), WM_SHOWWINDOW), m_log.messages.end());
    EXPECT_NE(std::find(m_log.messages.begin(), m_log.messages.end(), WM_COMMAND), m_log.messages.end());
    EXPECT_EQ(checkedInHook, 1);
    // The list is compared in order: three selections, the filter change, Help, and one request to
    // agree to OK. The click in the side panel adds nothing, because it arrives as a command and
    // not as a notification.
    EXPECT_EQ(m_log.notifications,
              (std::vector<UINT>{CDN_SELCHANGE, CDN_SELCHANGE, CDN_SELCHANGE, CDN_TYPECHANGE, CDN_HELP, CDN_FILEOK}));
    EXPECT_EQ(m_log.paths,
              (std::vector<std::string>{m_folder.Path() + "a.prj", m_folder.Path() + "b.prj", expected}));
    EXPECT_EQ(m_log.okPath, expected);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(CommonDialogsTest, TheSidePanelStandsBesideTheFileAreaWhateverItsFont)
{
    for (const WORD id : {kChildTemplate, kFrameFontTemplate, kLargeFontTemplate})
    {
        std::string buffer(4096, '\0');
        OPENFILENAME description = HookedDescription(buffer);
        description.lpTemplateName = MAKEINTRESOURCE(id);
        RECT panel{};
        RECT client{};
        // Stays at -1 when no file chooser is embedded, and the comparison with it is then
        // skipped.
        int fileAreaRight = -1;
        Runner().Queue(kOpenDialogName,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   HWND child = SidePanelOf(dialog);
                                   ASSERT_TRUE(child);
                                   ::GetWindowRect(child, &panel);
                                   POINT origin{0, 0};
                                   ::ClientToScreen(dialog.GetSafeHwnd(), &origin);
                                   // Moves the panel from screen coordinates into the frame's
                                   // client area, where the client rectangle and the chooser's
                                   // geometry can be compared with it.
                                   panel = {panel.left - origin.x, panel.top - origin.y, panel.right - origin.x,
                                            panel.bottom - origin.y};
                                   dialog.GetClientRect(&client);
                                   if (QFileDialog* chooser = Embedded<QFileDialog>(dialog))
                                       fileAreaRight = chooser->geometry().x() + chooser->geometry().width();
                               })
                           .Click(IDCANCEL));
        // Cancelling makes the call fail, but the measurements were taken by the earlier script
        // step while the window still existed.
        EXPECT_FALSE(GetOpenFileName(&description));
        // Beside the chooser, not over it, and whole inside the frame.
        if (fileAreaRight >= 0)
        {
            EXPECT_GE(panel.left, fileAreaRight) << id;
        }
        EXPECT_GT(panel.right, panel.left) << id;
        EXPECT_LE(panel.right, client.right) << id;
        EXPECT_LE(panel.bottom, client.bottom) << id;
    }
}

TEST_F(CommonDialogsTest, ADialogGivenNoFolderStartsInTheDocumentsFolderThenWhereAFileWasLastChosen)
{
    // The user's documents folder, as the desktop's folder settings name it.
    CScratchFolder settings;
    const std::string documents = settings.Path() + "Papers";
    std::filesystem::create_directories(documents);
    std::ofstream(settings.Path() + "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents << "\"\n";
    // Kept to restore the variable. A null array means that it was not set, which is different
    // from set but empty, so the two cases are put back differently.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings.Path()));
    // The remembered folder is shared by all file dialogs in the process. It is emptied first so
    // that no earlier dialog decides where this one starts, and emptied again at the end for the
    // tests that follow.
    SetLastFileDialogFolder("");

    std::vector<std::string> started;
    // Round one has nothing remembered and must start in the documents folder. It saves into the
    // scratch folder, which is where round two must then start.
    for (int round = 0; round < 2; ++round)
    {
        // OFN_NOCHANGEDIR leaves the working directory alone, so the start of the second round
        // must come from the remembered folder.
        CFileDialog dialog(FALSE, nullptr, "card.prj", OFN_NOCHANGEDIR);
        Runner().Queue(kSaveDialogName,
                       RDialogScript()
                           .Do([&](CDialog& frame)
                               { started.push_back(static_cast<RFileDialogFrame&>(frame).Folder()); })
                           .SetText(kFileNameEdit, m_folder.Path() + "card.prj")
                           .Click(IDOK));
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
    SetLastFileDialogFolder("");
    ASSERT_EQ(started.size(), 2u);
    // Compares the folders themselves, not their spelling, so a trailing slash makes no
    // difference.
    EXPECT_TRUE(std::filesystem::equivalent(started[0], documents)) << started[0];
    EXPECT_TRUE(std::filesystem::equivalent(started[1], m_folder.Path())) << started[1];
}

TEST_F(CommonDialogsTest, FilterIndexComesBackOneBasedAndIsKeptWhenUntouched)
{
    struct RCase
    {
        DWORD start;
        DWORD chosen; // 0: not changed
        DWORD answer;
    };
    // Start 2 left alone stays 2; start 0 comes back as 1, the first filter; 1 changed to 2
    // answers 2. There are three filters, so choosing 7 has no effect and 2 is kept.
    for (const RCase& test : {RCase{2, 0, 2}, RCase{0, 0, 1}, RCase{1, 2, 2}, RCase{2, 7, 2}})
    {
        std::string buffer(4096, '\0');
        OPENFILENAME description = HookedDescription(buffer);
        // Replaces the flags of the shared description and, with the hook removed below, leaves a
        // plain dialog with the same filters.
        description.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
        description.lpfnHook = nullptr;
        description.nFilterIndex = test.start;
        RDialogScript script;
        script.SetText(kFileNameEdit, "a.prj");
        if (test.chosen)
            script.Do(ChooseFilter(test.chosen));
        Runner().Queue(kOpenDialogName, script.Click(IDOK));
        ASSERT_TRUE(GetOpenFileName(&description));
        EXPECT_EQ(description.nFilterIndex, test.answer) << test.start << " " << test.chosen;
    }
}

TEST_F(CommonDialogsTest, SavingOverAFileAsksAndMissingFilesAreRefused)
{
    struct RCase
    {
        bool save;
        DWORD flags;
        const char* name;
        std::vector<int> answers; // message boxes, in order
        bool chosen;
    };
    // An overwrite asks once and goes by the answer; a new name does not ask. The must-exist flags
    // show one box and keep the dialog open. With no flags, an existing file is overwritten and an
    // absent one opened without a question.
    const RCase cases[] = {
        {true, OFN_OVERWRITEPROMPT, "a.prj", {IDNO}, false},
        {true, OFN_OVERWRITEPROMPT, "a.prj", {IDYES}, true},
        {true, OFN_OVERWRITEPROMPT, "new.prj", {}, true},
        {true, 0, "a.prj", {}, true},
        {false, OFN_FILEMUSTEXIST, "missing.prj", {IDOK}, false},
        {false, OFN_PATHMUSTEXIST, "nowhere/a.prj", {IDOK}, false},
        {false, 0, "missing.prj", {}, true},
    };
    for (const RCase& test : cases)
    {
        std::string buffer(4096, '\0');
        // The first argument is TRUE for opening, hence the negation.
        CFileDialog dialog(!test.save, nullptr, nullptr, test.flags | OFN_NOCHANGEDIR);
        dialog.m_ofn.lpstrInitialDir = m_folder.Path().c_str();
        for (int answer : test.answers)
            Runner().QueueMessageBoxAnswer(answer);
        RDialogScript script;
        script.SetText(kFileNameEdit, test.name).Click(IDOK);
        // After a refusal the dialog is still open, so the script needs a Cancel to end it.
        if (!test.chosen)
            script.Click(IDCANCEL);
        Runner().Queue(test.save ? kSaveDialogName : kOpenDialogName, script);
        // The runner collects message boxes over the whole loop, so each case counts the
        // difference from here.
        const std::size_t boxes = Runner().MessageBoxes().size();
        EXPECT_EQ(dialog.DoModal(), test.chosen ? IDOK : IDCANCEL) << test.name;
        EXPECT_EQ(Runner().MessageBoxes().size() - boxes, test.answers.size()) << test.name;
        if (test.chosen)
        {
            EXPECT_EQ(dialog.GetPathName(), (m_folder.Path() + test.name).c_str());
        }
    }
}

TEST_F(CommonDialogsTest, AFolderTypedAsTheNameIsEnteredAndTheDialogStaysOpen)
{
    std::filesystem::create_directory(m_folder.Path() + "inner");
    std::ofstream(m_folder.Path() + "inner/d.prj") << "x";
    for (const bool save : {false, true})
    {
        std::string buffer(4096, '\0');
        OPENFILENAME description = HookedDescription(buffer);
        std::string entered;
        // A starting value that differs from an empty name box, so a script step that did not run
        // cannot pass for a cleared box.
        std::string nameAfter = "unset";
        Runner().Queue(save ? kSaveDialogName : kOpenDialogName,
                       RDialogScript()
                           .SetText(kFileNameEdit, "inner")
                           .Click(IDOK)
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   // Read after the first OK: the dialog must still be open, now
                                   // showing the inner folder, with the name box emptied for the
                                   // next name.
                                   entered = dynamic_cast<RFileDialogFrame&>(dialog).Folder();
                                   CString name;
                                   dialog.GetDlgItemText(kFileNameEdit, name);
                                   nameAfter = name.GetString();
                               })
                           .SetText(kFileNameEdit, "d.prj")
                           .Click(IDOK));
        // The file d.prj exists already. The save round queues no answer for a message box, so it
        // has to run without the overwrite question.
        description.Flags &= ~DWORD(OFN_OVERWRITEPROMPT);
        ASSERT_TRUE(save ? GetSaveFileName(&description) : GetOpenFileName(&description)) << save;
        EXPECT_EQ(std::filesystem::path(entered), std::filesystem::path(m_folder.Path() + "inner")) << save;
        EXPECT_EQ(nameAfter, "") << save;
        // The second name was typed without a folder, so it must be completed with the folder just
        // entered.
        EXPECT_EQ(std::string(description.lpstrFile), m_folder.Path() + "inner/d.prj") << save;
    }
}

TEST_F(CommonDialogsTest, TooLongPathIsNeverCut)
{
    // Room for 23 characters and the null, less than the scratch folder's path and the file name
    // need.
    std::string buffer(24, '\0');
    OPENFILENAME description = HookedDescription(buffer);
    description.Flags |= OFN_NOCHANGEDIR;
    m_log.pathBuffer = 8;
    Runner().Queue(kOpenDialogName, RDialogScript().Do(SelectFile("a.prj")).Click(IDOK));
    EXPECT_FALSE(GetOpenFileName(&description));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The caller gets an empty string and an error code, not the first part of a path that could
    // name another file.
    EXPECT_STREQ(description.lpstrFile, "");
    const std::string full = m_folder.Path() + "a.prj";
    ASSERT_EQ(m_log.paths.size(), 1u);
    EXPECT_EQ(m_log.paths[0], "");
    // Even when the path does not fit, the answer is the size needed, with one more for the null,
    // so a caller can try again with a larger buffer.
    EXPECT_EQ(m_log.pathAnswers[0], static_cast<LRESULT>(full.size() + 1));
    // The size is checked before the hook is asked, so no CDN_FILEOK is sent for a path that
    // cannot be returned.
    EXPECT_EQ(std::count(m_log.notifications.begin(), m_log.notifications.end(), CDN_FILEOK), 0);
}

TEST_F(CommonDialogsTest, HookRefusalKeepsTheDialogOpenAndBadNamesFail)
{
    std::string buffer(4096, '\0');
    OPENFILENAME description = HookedDescription(buffer);
    description.Flags |= OFN_NOCHANGEDIR;
    m_log.refuseOnce = true;
    // The first OK is refused by the hook and leaves the dialog open; the second is accepted. Both
    // send CDN_FILEOK, hence the count of 2.
    Runner().Queue(kOpenDialogName, RDialogScript().Do(SelectFile("b.prj")).Click(IDOK).Click(IDOK));
    EXPECT_TRUE(GetOpenFileName(&description));
    EXPECT_EQ(std::count(m_log.notifications.begin(), m_log.notifications.end(), CDN_FILEOK), 2);

    // Holds a control character in the starting name. No script is queued for this call, which
    // must fail by itself with a code of its own, although the buffer is large enough.
    std::string bad = std::string("bad\x01name") + std::string(4096, '\0');
    OPENFILENAME invalid;
    invalid.lpstrFile = bad.data();
    invalid.nMaxFile = static_cast<DWORD>(bad.size());
    EXPECT_FALSE(GetOpenFileName(&invalid));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_INVALIDFILENAME);
}

TEST_F(CommonDialogsTest, ChosenFolderBecomesCurrentUnlessAskedNot)
{
    for (const DWORD flags : {DWORD(0), OFN_NOCHANGEDIR})
    {
        // Goes back before each round; otherwise the folder entered in the first round would make
        // the second look as if it had moved too.
        std::filesystem::current_path(m_cwd);
        CFileDialog dialog(TRUE, nullptr, nullptr, flags);
        dialog.m_ofn.lpstrInitialDir = m_folder.Path().c_str();
        Runner().Queue(kOpenDialogName, RDialogScript().SetText(kFileNameEdit, "a.prj").Click(IDOK));
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const bool moved = std::filesystem::equivalent(std::filesystem::current_path(), m_folder.Path());
        EXPECT_EQ(moved, flags == 0);
    }
}

TEST_F(CommonDialogsTest, ColourStartsAtTheGivenColourAndAnswersTheChosenOne)
{
    // OK without a choice must give the starting colour back unchanged.
    CColorDialog kept(RGB(10, 20, 30));
    Runner().Queue(kColorDialogName, RDialogScript().Click(IDOK));
    ASSERT_EQ(kept.DoModal(), IDOK);
    EXPECT_EQ(kept.GetColor(), RGB(10, 20, 30));

    CColorDialog chosen(RGB(10, 20, 30));
    Runner().Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(200, 0, 5))).Click(IDOK));
    ASSERT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetColor(), RGB(200, 0, 5));

    CHOOSECOLOR cancelled;
    cancelled.rgbResult = RGB(1, 2, 3);
    // CC_RGBINIT makes rgbResult the starting colour. Cancelling must leave it as it was, although
    // the script had picked another colour by then.
    cancelled.Flags = CC_RGBINIT;
    Runner().Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(9, 9, 9))).Click(IDCANCEL));
    EXPECT_FALSE(ChooseColor(&cancelled));
    EXPECT_EQ(cancelled.rgbResult, RGB(1, 2, 3));
}

TEST_F(CommonDialogsTest, PrintSetupAnswersWhetherThePrinterChanged)
{
    struct RCase
    {
        EPrinterPaper paper;
        EPrinterOrientation orientation;
        int button;
        bool changed;
        EPrinterPaper after;
    };
    // A change of paper or of orientation counts as changed when OK ends the dialog. Cancel
    // discards both, so the last row keeps A4 and reports no change.
    const RCase cases[] = {
        {EPrinterPaper::kA4, EPrinterOrientation::kPortrait, IDOK, false, EPrinterPaper::kA4},
        {EPrinterPaper::kLetter, EPrinterOrientation::kPortrait, IDOK, true, EPrinterPaper::kLetter},
        {EPrinterPaper::kA4, EPrinterOrientation::kLandscape, IDOK, true, EPrinterPaper::kA4},
        {EPrinterPaper::kA3, EPrinterOrientation::kPortrait, IDOK, false, EPrinterPaper::kA4}, // not offered
        {EPrinterPaper::kLetter, EPrinterOrientation::kLandscape, IDCANCEL, false, EPrinterPaper::kA4},
    };
    for (const RCase& test : cases)
    {
        RPrinterInfo printer;
        printer.name = "Office";
        printer.paper = EPrinterPaper::kA4;
        // A3 is not in this list, so choosing it has no effect and the paper stays A4.
        printer.supportedPapers = {EPrinterPaper::kLetter, EPrinterPaper::kA4};
        // The dialog works on this printer object, and the result is read from it after the run. A
        // fresh one is made for each case, so no choice carries over.
        CPrintSetupDialog setup(printer);
        Runner().Queue(kPrintSetupDialogName,
                       RDialogScript().Do(ChoosePaper(test.paper, test.orientation)).Click(test.button));
        EXPECT_EQ(setup.DoModal(), test.button);
        EXPECT_EQ(setup.IsChanged() != FALSE, test.changed);
        EXPECT_EQ(printer.paper, test.after);
    }
}
TEST_F(CommonDialogsTest, TheEmbeddedChooserDrivesTheDialogAndMirrorsTheScript)
{
    std::string buffer(4096, '\0');
    OPENFILENAME description = HookedDescription(buffer);
    description.Flags |= OFN_NOCHANGEDIR;
    m_log.refuseOnce = true;
    struct RSeen
    {
        // Values seen while the dialog is open are stored here and compared once it has closed.
        QString startFilter, scriptedFilter, scriptedName;
        DWORD chosenFilter = 0;
        bool hiddenAfterRefusal = false;
    } seen;
    Runner().Queue(kOpenDialogName,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               QFileDialog* chooser = Embedded<QFileDialog>(dialog);
                               ASSERT_TRUE(chooser);
                               EXPECT_FALSE(chooser->isWindow());
                               EXPECT_TRUE(chooser->testOption(QFileDialog::DontUseNativeDialog));
                               // One name box and one pair of buttons: the frame's.
                               for (const char* repeated : {"fileNameLabel", "fileNameEdit", "buttonBox"})
                               {
                                   QWidget* part = chooser->findChild<QWidget*>(repeated);
                                   ASSERT_TRUE(part) << repeated;
                                   EXPECT_TRUE(part->isHidden()) << repeated;
                               }
                               EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowVisible());
                               // The second filter's description lacks its patterns, so they are
                               // added for display, with spaces in place of semicolons. The third
                               // shows them already and must not get them twice.
                               seen.startFilter = chooser->selectedNameFilter();
                               EXPECT_EQ(chooser->nameFilters().value(2), "Cards (*.GDG)");
                               // Raised by hand, as if the user had moved to a file and then to a
                               // folder. The hook must hear of the file and not of the folder.
                               emit chooser->currentChanged(
                                   QString::fromStdString(m_folder.Path() + "a.prj"));
                               emit chooser->currentChanged(QString::fromStdString(m_folder.Path()));
                           })
                       .Do(ChooseFilter(1))
                       .Do(SelectFile("b.prj"))
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // The script has changed the filter and the file through the frame
                               // in the meantime, and the chooser must show both.
                               QFileDialog* chooser = Embedded<QFileDialog>(dialog);
                               seen.scriptedFilter = chooser->selectedNameFilter();
                               // The chooser's list counts from zero and the frame's filter index
                               // from one, so entry 1 here must be read back as 2.
                               emit chooser->filterSelected(chooser->nameFilters().value(1));
                               seen.chosenFilter = static_cast<RFileDialogFrame&>(dialog).FilterIndex();
                               seen.scriptedName = chooser->selectedFiles().value(0);
                               // accept() is not public in QFileDialog, so it is called through
                               // the base class. The call is virtual and still runs the chooser's
                               // own version.
                               static_cast<QDialog*>(chooser)->accept(); // refused by the hook once
                               seen.hiddenAfterRefusal = chooser->isHidden();
                               // Ends the dialog without a click on the frame's OK, since the hook
                               // has used up its one refusal.
                               static_cast<QDialog*>(chooser)->accept(); // its own Open button
                           }));
    ASSERT_TRUE(GetOpenFileName(&description));
    EXPECT_EQ(seen.startFilter, "Texts (*.txt *.TXT)");
    EXPECT_EQ(seen.scriptedFilter, "Projects (*.prj)");
    EXPECT_EQ(seen.chosenFilter, 2u);
    EXPECT_EQ(seen.scriptedName.toStdString(), m_folder.Path() + "b.prj");
    EXPECT_FALSE(seen.hiddenAfterRefusal) << "a refusal keeps the chooser open";
    EXPECT_EQ(m_log.paths, (std::vector<std::string>{m_folder.Path() + "a.prj", m_folder.Path() + "b.prj"}))
        << "a folder is no selection";
    EXPECT_EQ(std::count(m_log.notifications.begin(), m_log.notifications.end(), CDN_FILEOK), 2);
    EXPECT_EQ(std::string(description.lpstrFile), m_folder.Path() + "b.prj");
    EXPECT_EQ(description.nFilterIndex, 2u);

    CFileDialog cancelled(TRUE, nullptr, nullptr, OFN_NOCHANGEDIR);
    // Rejecting the chooser must end the whole frame as if Cancel had been clicked.
    Runner().Queue(kOpenDialogName,
                   RDialogScript().Do([](CDialog& dialog) { Embedded<QFileDialog>(dialog)->reject(); }));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(CommonDialogsTest, TheEmbeddedPickerAndScriptsShareTheColour)
{
    QColor scripted;
    CColorDialog dialog(RGB(10, 20, 30));
    // Checks both directions in turn: the starting colour and the scripted one must appear in the
    // picker, and a colour set in the picker must become the dialog's answer.
    Runner().Queue(kColorDialogName, RDialogScript()
                                         .Do(
                                             [&](CDialog& frame)
                                             {
                                                 QColorDialog* picker = Embedded<QColorDialog>(frame);
                                                 ASSERT_TRUE(picker);
                                                 EXPECT_FALSE(picker->isWindow());
                                                 EXPECT_EQ(picker->currentColor(), QColor(10, 20, 30));
                                             })
                                         .Do(ChooseColour(RGB(1, 2, 3)))
                                         .Do(
                                             [&](CDialog& frame)
                                             {
                                                 QColorDialog* picker = Embedded<QColorDialog>(frame);
                                                 scripted = picker->currentColor();
                                                 // The last choice made before OK wins, so this one
                                                 // replaces the scripted (1, 2, 3).
                                                 picker->setCurrentColor(QColor(200, 100, 50));
                                             })
                                         .Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(scripted, QColor(1, 2, 3));
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
}
} // namespace
