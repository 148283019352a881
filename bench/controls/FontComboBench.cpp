// The font box's sample rows: painting the 20 visible rows from the worker's
// strip against drawing each on demand (the strip's reason: a cached row
// should cost under a tenth of an on-demand one), a worker run per font, and
// the strip's size (one bit per pixel).
#include "controls/fonts/RFontComboBox.h"
#include "controls/fonts/RFontSampleCache.h"
#include "framework/application/RApplicationGlobals.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Threads.h"

#include <benchmark/benchmark.h>


namespace
{
// Compares painting font sample rows from the cached strip with drawing them on demand, and times
// the worker that makes the strip. RFontBox builds a parent and a combo box, pumps messages until
// the worker has finished, and paints rows by handing hand-made DRAWITEMSTRUCTs to the box.
// RFontSampleCache is one shared object, so each benchmark first brings it to the state it needs.
constexpr int kVisibleRows = 20;

struct RFontBox
{
    RFontBox()
    {
        RegisterControlClasses();
        RApplication::m_gsApplicationGlobals.BuildFontList();
        parent.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 400, 60, HWND(), HMENU());
        box.CreateEx(0, "ComboBox", "",
                     WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0, 200, 300,
                     parent.m_hWnd, HMENU(16060));
        box.Initialize();
    }
    ~RFontBox()
    {
        // The child goes first: destroying the parent would take the child window with it.
        box.DestroyWindow();
        parent.DestroyWindow();
    }
    // Serves the queue until the worker is done and its strip installed.
    void WaitForStrip()
    {
        while (RFontSampleCache::Get().IsRunning())
        {
            MSG message;
            while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
                DispatchMessage(&message);
            // Gives the processor to the worker between polls. The pause also adds a millisecond
            // or so of granularity to WorkerRun's readings.
            Sleep(1);
        }
    }
    void PaintVisibleRows(HDC dc)
    {
        const int height = box.GetSampleRowHeight();
        for (int row = 0; row < kVisibleRows; ++row)
        {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_COMBOBOX;
            draw.itemID = UINT(row);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.hwndItem = box.m_hWnd;
            draw.hDC = dc;
            // Rows are stacked from the top: with a height of 16, row 3 covers y 48 up to 64.
            draw.rcItem = RECT{0, row * height, RFontComboBox::GetSampleWidth(), (row + 1) * height};
            box.DrawItem(&draw);
        }
    }

    CWnd parent;
    RFontComboBox box{true};
};

// The caller owns both the returned context and the bitmap. The bitmap is made from the screen's
// context because a new memory context holds a monochrome one, and a bitmap compatible with that
// would be monochrome too.
HDC MakeTarget(int width, int height, HBITMAP& bitmap)
{
    const HDC screen = GetDC(HWND());
    const HDC dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(HWND(), screen);
    SelectObject(dc, bitmap);
    return dc;
}

void PaintRows(benchmark::State& state)
{
    const bool fromStrip = state.range(0) != 0;
    RFontBox font;
    if (fromStrip)
        font.WaitForStrip();
    else
        RFontSampleCache::Get().Invalidate();
    HBITMAP bitmap;
    const HDC dc = MakeTarget(RFontComboBox::GetSampleWidth(), kVisibleRows * font.box.GetSampleRowHeight(), bitmap);
    for (auto _ : state)
        font.PaintVisibleRows(dc);
    state.counters["rows"] = kVisibleRows;
    state.SetLabel(fromStrip ? "from the strip" : "on demand");
    // The context is deleted first, since a bitmap cannot be deleted while selected into one.
    DeleteDC(dc);
    DeleteObject(bitmap);
}
BENCHMARK(PaintRows)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void WorkerRun(benchmark::State& state)
{
    RFontBox font;
    font.WaitForStrip();
    // Read only after the wait, when a finished strip is installed.
    const int fonts = RFontSampleCache::Get().GetStrip().rows;
    for (auto _ : state)
    {
        RFontSampleCache::Get().Start(font.box.m_hWnd, RApplication::m_gsApplicationGlobals.m_FontList.c_str(),
                                      RFontComboBox::GetSampleWidth(), font.box.GetSampleRowHeight());
        font.WaitForStrip();
    }
    const RFontSampleCache::RStrip& strip = RFontSampleCache::Get().GetStrip();
    const double pixels = double(strip.width) * strip.rowHeight * strip.rows;
    state.counters["fonts"] = fonts;
    // Inverting the rate gives seconds per font: 200 fonts, 3 iterations and 1.5 s make 400
    // fonts/s, shown as 0.0025 s.
    state.counters["per_font"] =
        benchmark::Counter(double(fonts), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["strip_bytes"] = double(RFontSampleCache::Get().GetStripBytes());
    state.counters["bits_per_pixel"] = pixels > 0 ? double(RFontSampleCache::Get().GetStripBytes()) * 8 / pixels : 0;
}
// Real time is used because the work happens on another thread, whose CPU time the default clock
// would miss.
BENCHMARK(WorkerRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace
