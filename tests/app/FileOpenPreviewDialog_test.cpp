// The project open dialog: its preview pane follows the selection once it
// stays still, shows what each kind of file keeps of itself, and the dialog
// remembers its filter and keeps its frame on the screen.
#include "app/RFileOpenPreviewDialog.h"
#include "app/RIkd5FileFormat.h"
#include "app/RIkd5ReadyMadeFileFormat.h"
#include "framework/fileformats/RFileFormat.h"
#include "framework/images/RBitmapImage.h"
#include "platform/bitmaps/BitmapResources.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/commondlg/FileDialogFrame.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/Timers.h"
#include "tests/app/StartupTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <set>
#include <sys/stat.h>

namespace
{
TEST(FileOpenPreview, APictureIsShrunkOrGrownIntoThePaneAndCentred)
{
    const RIntRect pane(0, 0, 200, 200);
    // Traced for 100 x 40: the gaps are 50 at the sides and 80 above and below, so each edge moves
    // out by 50, giving 200 x 140 from (0, 30). Growing adds the same amount to both dimensions
    // and so alters the proportions: 50 x 100 becomes 150 x 200. Shrinking scales instead: 400 x
    // 200 is halved to 200 x 100 and centred with 50 above and below.
    const struct
    {
        int width;
        int height;
        RIntRect expected;
    } rows[] = {
        {400, 200, RIntRect(0, 50, 200, 150)}, // shrunk, shape kept
        {200, 200, RIntRect(0, 0, 200, 200)},  // an exact fit
        {50, 50, RIntRect(0, 0, 200, 200)},    // a small square fills the pane
        {50, 100, RIntRect(25, 0, 175, 200)},  // grown until it touches the nearer edges
        {100, 40, RIntRect(0, 30, 200, 170)},  // grown by the smaller gap, the left one
    };
    for (const auto& row : rows)
        EXPECT_EQ(RFileOpenPreviewDialog::PreviewRect(pane, row.width, row.height), row.expected)
            << row.width << " x " << row.height;
}

// Holds the format collection that the dialogs under test point to. As a fixture member it
// outlives the dialogs, which are locals of the tests.
class FileOpenPreviewTest : public StartedProgramTest
{
protected:
    // Projects and ready-mades: two filters to choose from.
    FileOpenPreviewTest()
    {
        m_Formats.Add(std::make_unique<RIkd5FileFormat>(nullptr));
        m_Formats.Add(std::make_unique<RIkd5ReadyMadeFileFormat>(nullptr));
    }

    // Returns the path even when saving failed; the EXPECT then marks the test as failed. The
    // document is closed so that the file is all that remains of the project.
    std::string SavedProject(const char* name)
    {
        const std::string path = m_Scratch.Path() + name;
        RCorvaneDocument* document = NewProject(0);
        EXPECT_NE(document, nullptr);
        if (document)
        {
            EXPECT_TRUE(document->DoSave(RMBCString(path.c_str())));
            document->OnCloseDocument();
        }
        return path;
    }

    // The colours the pane's bitmap shows; empty without a bitmap.
    static std::set<QRgb> PaneColours(HWND hook)
    {
        // The pane is a static control, so STM_GETIMAGE yields the bitmap it shows at this moment.
        // The result says what is drawn, whichever way the dialog came to draw it.
        const HWND pane = ::GetDlgItem(hook, RFileOpenPreviewDialog::kPreviewControlId);
        const HBITMAP bitmap(static_cast<std::uint32_t>(::SendMessage(pane, STM_GETIMAGE, IMAGE_BITMAP, 0)));
        std::set<QRgb> colours;
        if (!bitmap)
            return colours;
        // Converting to one known format makes the pixels comparable, and the mask removes the
        // alpha byte, as Face() does, so that the two can be compared directly.
        const QImage image = BitmapToImage(bitmap).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return colours;
    }

    // The button face colour, which fills the pane when there is nothing to show. COLORREF and
    // QRgb order their bytes differently, so the channels are moved one at a time.
    static QRgb Face()
    {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        return qRgb(GetRValue(face), GetGValue(face), GetBValue(face)) & 0xFFFFFF;
    }

    RFileFormatCollection m_Formats;
};

TEST_F(FileOpenPreviewTest, OnePreviewFollows400msAfterTheLastOfQuickSelectionChanges)
{
    ASSERT_TRUE(m_fStarted);
    const std::string first = SavedProject("first.ikd");
    const std::string second = SavedProject("second.ikd");
    const std::string third = SavedProject("third.ikd");
    // Time stands still unless a step advances this clock, which makes the 399 and 400 ms limits
    // exact however slow the machine is.
    RFakeClock clock;
    RFileOpenPreviewDialog dialog(&m_Formats);
    // Builds a script step that runs later, while the dialog is open. The duration is captured by
    // value because the parameter is gone by then. Pumping the messages after moving the clock
    // lets a timer that has come due do its work before the next step looks.
    const auto advance = [&clock](std::uint64_t ms)
    {
        return [&clock, ms](CDialog&)
        {
            clock.Advance(ms);
            PumpPostedMessages();
        };
    };
    // Both flags start at the failing value, so a script whose steps never ran cannot pass.
    bool previewedTooEarly = true;
    bool previewed = false;
    // The selections fall at 0, 100 and 200 ms. The early look comes at 599 ms, one short of 400
    // after the last selection, and the final one at 600. A delay not restarted by a new selection
    // would end at 400 or 500 ms and be caught by the early look.
    m_Runner.Queue(
        kOpenDialogName,
        RDialogScript()
            .Do(SelectFile(first))
            .Do(advance(100))
            .Do(SelectFile(second))
            .Do(advance(100))
            .Do(SelectFile(third))
            .Do(advance(399))
            .Do([&](CDialog&) { previewedTooEarly = !PaneColours(dialog.GetHookWindow()).empty(); })
            .Do(advance(1))
            .Do([&](CDialog&) { previewed = dialog.GetPreviewImage() != nullptr; })
            .Click(IDCANCEL));
    // Filled beforehand so that the empty path afterwards proves that a cancel clears it.
    RMBCString path("left over");
    EXPECT_EQ(dialog.DoModal(path), FALSE);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_FALSE(previewedTooEarly);
    EXPECT_TRUE(previewed);
}

TEST_F(FileOpenPreviewTest, EachKindOfFileShowsItsThumbnailThePlaceholderOrNothing)
{
    ASSERT_TRUE(m_fStarted);
    const std::string project = SavedProject("card.ikd");
    const std::string folder = m_Scratch.Path();
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the dialog looks at it.
    std::ofstream(folder + "empty.ikd");
    std::ofstream(folder + "damaged.ikd") << "not a project at all";
    {
        // A perfectly readable picture still gets the placeholder: the preview comes from a
        // thumbnail stored by a project, not from decoding the image.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QString::fromStdString(folder + "picture.png"));
    }
    std::filesystem::create_directory(folder + "sub");
    // The target is never created. Making the link succeeds all the same, and the preview must
    // treat it like a missing file, while a link to a real project shows that project's thumbnail.
    std::filesystem::create_symlink(folder + "gone.ikd", folder + "dangling.ikd");
    std::filesystem::create_symlink(project, folder + "link.ikd");

    enum EShown
    {
        kThumbnail,
        kPlaceholder,
        kNothing,
    };
    const struct
    {
        std::string file;
        EShown shown;
    } rows[] = {
        {"card.ikd", kThumbnail},    {"link.ikd", kThumbnail},      {"picture.png", kPlaceholder},
        {"empty.ikd", kPlaceholder}, {"damaged.ikd", kPlaceholder}, {"sub", kNothing},
        {"missing.ikd", kNothing},   {"dangling.ikd", kNothing},
    };
    RFileOpenPreviewDialog dialog(&m_Formats);
    // Filled by the first placeholder row, picture.png; the empty and the damaged project must
    // then show the same colours.
    std::set<QRgb> placeholderColours;
    m_Runner.Queue(kOpenDialogName,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               const HWND hook = dialog.GetHookWindow();
                               // The hook window exists only while the dialog runs, so the rows
                               // are checked inside a script step. A failing ASSERT leaves just
                               // this lambda; the cancel click still follows and ends DoModal.
                               ASSERT_TRUE(hook);
                               for (const auto& row : rows)
                               {
                                   // Called directly, without a selection, so no delay has to pass
                                   // before the pane is read.
                                   dialog.UpdatePreview(folder + row.file, hook);
                                   const std::set<QRgb> colours = PaneColours(hook);
                                   // GetPreviewImage tells a stored thumbnail from the
                                   // placeholder: the placeholder is visible in the pane, yet the
                                   // dialog reports no preview image for it.
                                   EXPECT_EQ(dialog.GetPreviewImage() != nullptr, row.shown == kThumbnail)
                                       << row.file;
                                   // Nothing to show still means a bitmap in one flat colour, not
                                   // an empty set. This also wipes what the previous row left in
                                   // the pane.
                                   if (row.shown == kNothing)
                                       EXPECT_EQ(colours, std::set<QRgb>{Face()}) << row.file;
                                   else
                                       EXPECT_GT(colours.size(), 1u) << row.file;
                                   if (row.shown == kPlaceholder)
                                   {
                                       if (placeholderColours.empty())
                                           placeholderColours = colours;
                                       EXPECT_EQ(colours, placeholderColours) << row.file;
                                   }
                               }
                           })
                       .Click(IDCANCEL));
    RMBCString path;
    dialog.DoModal(path);
}

TEST_F(FileOpenPreviewTest, TheChosenFilterIsChosenAgainAndACancelKeepsIt)
{
    ASSERT_TRUE(m_fStarted);
    const std::string project = SavedProject("card.ikd");
    // The note step runs before the second script switches to filter 1, so it records the filter
    // the dialog itself opened with.
    DWORD seen = 0;
    const auto note = [&seen](CDialog& dialog)
    { seen = dynamic_cast<RFileDialogFrame&>(dialog).FilterIndex(); };
    {
        RFileOpenPreviewDialog dialog(&m_Formats);
        m_Runner.Queue(kOpenDialogName,
                       RDialogScript().Do(ChooseFilter(2)).Do(SelectFile(project)).Click(IDOK));
        RMBCString path;
        EXPECT_NE(dialog.DoModal(path), FALSE);
        EXPECT_EQ(std::string(path.c_str()), project);
    }
    // The index is read through a static function after the first dialog is gone, so the choice
    // has to outlive the object that made it.
    const DWORD chosen = RFileOpenPreviewDialog::GetLastFilterIndex();
    {
        RFileOpenPreviewDialog dialog(&m_Formats);
        m_Runner.Queue(kOpenDialogName, RDialogScript().Do(note).Do(ChooseFilter(1)).Click(IDCANCEL));
        RMBCString path;
        EXPECT_EQ(dialog.DoModal(path), FALSE);
    }
    EXPECT_EQ(seen, chosen);
    // The second dialog was on filter 1 when it was cancelled; only an accepted dialog may change
    // the remembered filter.
    EXPECT_EQ(RFileOpenPreviewDialog::GetLastFilterIndex(), chosen);
}

TEST_F(FileOpenPreviewTest, ACancelAskedForByTheStartupPageGoesBackToItOnce)
{
    ASSERT_TRUE(m_fStarted);
    // Empties the message queue and counts the File New commands in it. Those are removed without
    // being dispatched, since handling them would go on to start a new project. Other messages are
    // delivered as usual.
    const auto postedNewCommands = []
    {
        int count = 0;
        MSG message;
        while (::PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            if (message.message == WM_COMMAND &&
                LOWORD(message.wParam) == RStandaloneApplication::kFileNewCommand)
                ++count;
            else
            {
                ::TranslateMessage(&message);
                ::DispatchMessage(&message);
            }
        return count;
    };
    // Clears out whatever startup left in the queue, so that the later counts concern the dialog
    // alone.
    postedNewCommands();
    RMBCString path;
    // The flag works for one cancel: the dialog clears it and posts a single File New command. The
    // second cancel below finds it cleared and posts nothing.
    m_Application.SetOpenFromStartupDialog(true);
    m_Runner.Queue(kOpenDialogName, RDialogScript().Click(IDCANCEL));
    m_Application.DoOpenFileDialog(m_Formats, path);
    EXPECT_FALSE(m_Application.IsOpenFromStartupDialog());
    EXPECT_EQ(postedNewCommands(), 1);

    m_Runner.Queue(kOpenDialogName, RDialogScript().Click(IDCANCEL));
    m_Application.DoOpenFileDialog(m_Formats, path);
    EXPECT_EQ(postedNewCommands(), 0);
}

TEST_F(FileOpenPreviewTest, AFrameOnTheScreenStaysAndOneStickingOutIsBroughtBack)
{
    ASSERT_TRUE(m_fStarted);
    RFileOpenPreviewDialog dialog(&m_Formats);
    RECT inside{};
    RECT outside{};
    RECT frameSize{};
    RECT pane{};
    m_Runner.Queue(
        kOpenDialogName,
        RDialogScript()
            .Do(
                [&](CDialog& frame)
                {
                    // Sending WM_SHOWWINDOW to the hook by hand repeats the placing that happens
                    // on opening, now from positions the test has chosen. The size is measured
                    // first, because the expected position is worked out from it.
                    const HWND hook = dialog.GetHookWindow();
                    frame.GetWindowRect(&frameSize);
                    ::GetClientRect(::GetDlgItem(hook, RFileOpenPreviewDialog::kPreviewControlId), &pane);
                    ::SetWindowPos(frame.GetSafeHwnd(), HWND(), 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                    ::SendMessage(hook, WM_SHOWWINDOW, TRUE, 0);
                    frame.GetWindowRect(&inside);
                    // The screen of the fixture is 1024 x 768.
                    ::SetWindowPos(frame.GetSafeHwnd(), HWND(), 900, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                    ::SendMessage(hook, WM_SHOWWINDOW, TRUE, 0);
                    frame.GetWindowRect(&outside);
                })
            .Click(IDCANCEL));
    RMBCString path;
    dialog.DoModal(path);
    EXPECT_EQ(inside.left, 10);
    EXPECT_EQ(inside.top, 20);
    // The centring reckons with more than the measured frame: the pane's width and 48 pixels are
    // added. For a frame 500 wide and a pane of 200 that is 748, so the left edge goes to 512 -
    // 374 = 138. The height is taken as measured.
    const int width = (frameSize.right - frameSize.left) + (pane.right - pane.left) + 48;
    const int height = frameSize.bottom - frameSize.top;
    EXPECT_EQ(outside.left, 1024 / 2 - width / 2);
    EXPECT_EQ(outside.top, 768 / 2 - height / 2);
}
} // namespace
