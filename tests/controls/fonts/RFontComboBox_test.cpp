/*
 * Fills a font combo box from the application's font list and checks its entries, its row drawing
 * and the background worker that prepares the rows. Initialize starts the worker, which renders
 * the face samples into one strip; until that strip is installed, while the test thread serves its
 * messages, rows are drawn on demand. The sample cache and the font list are shared by the whole
 * process, so the fixture clears both after a test. A hook can hold the worker at its first row,
 * which fixes the order of events between the two threads.
 */
#include "controls/fonts/RFontComboBox.h"

#include "controls/fonts/RFontSampleCache.h"
#include "framework/application/RApplicationGlobals.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Threads.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace dialog_test;
using namespace skin_test;

namespace
{
constexpr UINT kTemplate = 4600;
constexpr int kCombo = 400;
constexpr COLORREF kRed = RGB(255, 0, 0);

class RComboDialog : public CDialog
{
public:
    RComboDialog() : CDialog(kTemplate) {}
    RFontComboBox combo;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kCombo, combo); }
};

class FontComboTest : public RSkinFixture
{
protected:
    FontComboTest()
    {
        DialogItemTemplate combo =
            Item("ComboBox", kCombo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL);
        // The template height of a drop-down combo box includes its dropped list, so this makes
        // room for the list.
        combo.cy = 80;
        AddDialog(ResourceName::FromId(kTemplate), Dialog(WS_POPUP | WS_VISIBLE, {combo}));
        Publish();
    }
    ~FontComboTest() override
    {
        // Invalidate waits for a worker that is still running, so the font list is emptied only
        // after that thread has ended.
        RFontSampleCache::Get().SetRowHook(nullptr);
        RFontSampleCache::Get().Invalidate();
        RApplication::m_gsApplicationGlobals.m_FontList.Empty();
    }

    static void SetFonts(const char* list) { RApplication::m_gsApplicationGlobals.m_FontList = list; }
    static std::vector<std::string> Entries(CWnd& combo)
    {
        std::vector<std::string> entries;
        const int count = int(combo.SendMessage(CB_GETCOUNT));
        for (int index = 0; index < count; ++index)
        {
            // CB_GETLBTEXT copies without knowing the buffer's size, so the face names in these
            // tests must stay under 64 characters.
            char text[64] = {};
            combo.SendMessage(CB_GETLBTEXT, WPARAM(index), LPARAM(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    static DRAWITEMSTRUCT Row(RFontComboBox& combo, int item, UINT state, HDC dc, const RECT& rect)
    {
        // Filled as Windows would for an owner-drawn combo box row, so a test can call DrawItem on
        // its own memory target without opening the list.
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = kCombo;
        draw.itemID = UINT(item);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = combo.m_hWnd;
        draw.hDC = dc;
        draw.rcItem = rect;
        return draw;
    }
};

TEST_F(FontComboTest, TheListHoldsTheApplicationsFacesInTheirOrder)
{
    // The empty entry between the two bars must not become a row, and the names must stay in the
    // given order, not an alphabetical one.
    SetFonts("Zeta Sans|Alpha Serif||Mid Mono");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    // Read before Initialize, which raises the row height and so loses the old value.
    const LRESULT listHeight = dialog.combo.SendMessage(CB_GETITEMHEIGHT, 0);
    ASSERT_TRUE(dialog.combo.Initialize());
    EXPECT_EQ(Entries(dialog.combo), (std::vector<std::string>{"Zeta Sans", "Alpha Serif", "Mid Mono"}));
    // Sample rows are a quarter taller than the list's rows were.
    EXPECT_EQ(dialog.combo.GetSampleRowHeight(), int(listHeight * 1.25));
    EXPECT_EQ(dialog.combo.SendMessage(CB_GETITEMHEIGHT, 0), LRESULT(dialog.combo.GetSampleRowHeight()));

    // A refill replaces the faces.
    SetFonts("Serif|Sans");
    dialog.combo.RefillFaces();
    EXPECT_EQ(Entries(dialog.combo), (std::vector<std::string>{"Serif", "Sans"}));
    SetFonts("");
    dialog.combo.RefillFaces();
    EXPECT_TRUE(Entries(dialog.combo).empty());
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, ARowIsItsSampleInTheListsColours)
{
    SetFonts("Sans|Serif");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    ASSERT_TRUE(dialog.combo.Initialize());
    const int width = RFontComboBox::GetSampleWidth();
    const int height = dialog.combo.GetSampleRowHeight();
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // The row is 20 pixels wider than the sample, so drawing past the sample shows against the red
    // that the target starts with.
    const RECT row{0, 0, width + 20, height};
    const RECT sample{0, 0, width, height};
    const RECT beyond{width, 0, width + 20, height};
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // The colour sets must match exactly, so red in one of the first three cases would mean an
    // unpainted pixel. Item -1 stands for no row, and nothing may be painted for it: red alone
    // remains.
    const struct
    {
        int item;
        UINT state;
        std::set<COLORREF> colours; // of the sample's part of the row
    } cases[] = {
        {0, 0, {black, white}},
        {1, 0, {black, white}},
        {1, ODS_SELECTED | ODS_FOCUS, {highlight, highlightText}},
        {-1, ODS_SELECTED, {kRed}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.item << " " << test.state);
        RMemoryTarget target(width + 20, height, kRed);
        DRAWITEMSTRUCT draw = Row(dialog.combo, test.item, test.state, target.dc(), row);
        dialog.combo.DrawItem(&draw);
        EXPECT_EQ(target.ColoursIn(sample), test.colours);
        // Only the sample's width is drawn.
        EXPECT_EQ(target.ColoursIn(beyond), std::set<COLORREF>{kRed});
    }
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, TheSelectionFieldShowsThePlainName)
{
    SetFonts("Sans");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    ASSERT_TRUE(dialog.combo.Initialize());
    const RECT field{0, 0, 80, 18};
    RMemoryTarget target(100, 18, kRed);
    // ODS_COMBOBOXEDIT marks the closed box's own field and not a list row. There the whole field
    // is painted, so no red may be left inside it.
    DRAWITEMSTRUCT draw = Row(dialog.combo, 0, ODS_COMBOBOXEDIT, target.dc(), field);
    dialog.combo.DrawItem(&draw);
    const std::set<COLORREF> colours = target.ColoursIn(field);
    EXPECT_TRUE(colours.contains(GetSysColor(COLOR_WINDOW)));
    EXPECT_TRUE(colours.contains(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_FALSE(colours.contains(kRed));
    EXPECT_EQ(target.ColoursIn(RECT{80, 0, 100, 18}), std::set<COLORREF>{kRed});
    dialog.DestroyWindow();
}

// Holds the sample worker before its first row until released. The hook
// keeps the flags alive: the worker still calls it for the rows after.
class RHeldWorker
{
public:
    RHeldWorker()
    {
        RFontSampleCache::Get().SetRowHook(
            [state = m_pState](int)
            {
                state->reached.store(true);
                // Once set, released stays true, so the rows after the first pass straight
                // through.
                while (!state->released.load())
                    Sleep(1);
            });
    }
    // Covers early returns from a test as well; a worker left waiting would hang the thread that
    // joins it.
    ~RHeldWorker() { Release(); }
    void Release() { m_pState->released.store(true); }
    void WaitUntilHeld() const
    {
        while (!m_pState->reached.load())
            Sleep(1);
    }

private:
    struct RFlags
    {
        std::atomic<bool> reached{false};
        std::atomic<bool> released{false};
    };
    std::shared_ptr<RFlags> m_pState = std::make_shared<RFlags>();
};

// Serves the test thread's queue until the strip is installed or a few seconds pass.
bool PumpUntilStripInstalled()
{
    // A round sleeps for about a millisecond or more, so the count bounds the wait, and a strip
    // that does not come fails the test instead of hanging it.
    for (int round = 0; round < 5000 && !RFontSampleCache::Get().HasStrip(); ++round)
    {
        MSG message;
        // An empty window handle takes messages for any window of this thread, and those posted to
        // the thread itself.
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        Sleep(1);
    }
    return RFontSampleCache::Get().HasStrip();
}

void PumpPending()
{
    MSG message;
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

TEST_F(FontComboTest, RowsDrawnOnDemandMatchTheStripThatReplacesThem)
{
    SetFonts("Sans|Serif|Mono");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    std::vector<std::vector<COLORREF>> before;
    {
        // The inner scope holds the worker at its first row while the rows are drawn, so these
        // pixels cannot come from the strip. Leaving the scope releases the worker.
        RHeldWorker held;
        ASSERT_TRUE(dialog.combo.Initialize());
        held.WaitUntilHeld();
        ASSERT_FALSE(RFontSampleCache::Get().HasStrip());
        const int width = RFontComboBox::GetSampleWidth();
        const int height = dialog.combo.GetSampleRowHeight();
        for (int item = 0; item < 3; ++item)
        {
            RMemoryTarget target(width, height, kRed);
            // Item 1 is drawn selected in both passes, so the comparison covers the highlight
            // colours as well as the plain ones.
            DRAWITEMSTRUCT draw = Row(dialog.combo, item, item == 1 ? ODS_SELECTED : 0, target.dc(),
                                      RECT{0, 0, width, height});
            dialog.combo.DrawItem(&draw);
            std::vector<COLORREF>& pixels = before.emplace_back();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.push_back(target.At(x, y));
        }
    }
    ASSERT_TRUE(PumpUntilStripInstalled());
    const int width = RFontComboBox::GetSampleWidth();
    const int height = dialog.combo.GetSampleRowHeight();
    EXPECT_EQ(RFontSampleCache::Get().GetStrip().rows, 3);
    // One bit per pixel, rows of whole 16-bit words.
    EXPECT_EQ(RFontSampleCache::Get().GetStripBytes(), std::size_t((width + 15) / 16 * 2 * height * 3));
    for (int item = 0; item < 3; ++item)
    {
        SCOPED_TRACE(item);
        RMemoryTarget target(width, height, kRed);
        DRAWITEMSTRUCT draw =
            Row(dialog.combo, item, item == 1 ? ODS_SELECTED : 0, target.dc(), RECT{0, 0, width, height});
        dialog.combo.DrawItem(&draw);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(target.At(x, y));
        EXPECT_EQ(pixels, before[std::size_t(item)]);
    }
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, ANewFontListStopsTheWorkerAndItsStripIsNeverInstalled)
{
    SetFonts("Sans|Serif");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RFontSampleCache& cache = RFontSampleCache::Get();
    // Taken first, because the cache outlives a test and its count depends on what ran before.
    const unsigned generation = cache.GetGeneration();
    {
        RHeldWorker held;
        ASSERT_TRUE(dialog.combo.Initialize());
        held.WaitUntilHeld();
        EXPECT_TRUE(cache.IsStartedBy(dialog.combo.m_hWnd));
        // The release must come before Invalidate, which waits for the worker: a held worker would
        // not end.
        held.Release();
        cache.Invalidate();
        // Joined before the caller goes on to change the list.
        EXPECT_FALSE(cache.IsRunning());
    }
    EXPECT_EQ(cache.GetGeneration(), generation + 1);
    // Serves whatever the worker may have posted before it stopped; the strip must stay
    // uninstalled even then.
    PumpPending();
    EXPECT_FALSE(cache.HasStrip());
    dialog.DestroyWindow();
}

TEST_F(FontComboTest, ClosingTheBoxMidBuildStopsItsWorker)
{
    SetFonts("Sans|Serif");
    RComboDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    // Declared after the dialog, so it is destroyed first, and an early return cannot leave the
    // worker held while the dialog goes.
    RHeldWorker held;
    ASSERT_TRUE(dialog.combo.Initialize());
    held.WaitUntilHeld();
    // Released before the window is destroyed, because closing the box waits for its worker.
    held.Release();
    dialog.DestroyWindow();
    EXPECT_FALSE(RFontSampleCache::Get().IsRunning());
    PumpPending();
    EXPECT_FALSE(RFontSampleCache::Get().HasStrip());
}

TEST_F(FontComboTest, ASecondBoxStartsNoSecondWorker)
{
    SetFonts("Sans|Serif");
    RComboDialog first;
    RComboDialog second;
    ASSERT_TRUE(first.Create(kTemplate));
    ASSERT_TRUE(second.Create(kTemplate));
    RHeldWorker held;
    ASSERT_TRUE(first.combo.Initialize());
    held.WaitUntilHeld();
    ASSERT_TRUE(second.combo.Initialize());
    // The cache still names the first box as the one that started the build, so the second box did
    // not start its own.
    EXPECT_TRUE(RFontSampleCache::Get().IsStartedBy(first.combo.m_hWnd));
    held.Release();
    ASSERT_TRUE(PumpUntilStripInstalled());
    second.DestroyWindow();
    first.DestroyWindow();
}
} // namespace
