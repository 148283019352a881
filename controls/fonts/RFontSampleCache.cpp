/*
 * Draws the faces of a font list into one tall monochrome bitmap on a worker thread and keeps the
 * finished strip for painting. Start fills m_Run before the thread begins, Build writes the
 * result, and the interface thread touches that result only after joining, so no lock is needed. A
 * completed run posts its id, and OnWorkerDone moves the strip into m_Installed. Stop and
 * Invalidate end a run early and free what it drew.
 */
#include "controls/fonts/RFontSampleCache.h"

#include "framework/application/ParseAndPutInComboBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/MessageQueue.h"

#include <utility>
#include <vector>

LOGFONT MakeSampleFont(int rowHeight)
{
    LOGFONT font{};
    // A positive height asks for the whole character cell, not just the glyphs, so that a line is
    // meant to fit in one row.
    font.lfHeight = rowHeight;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    return font;
}

RFontSampleCache& RFontSampleCache::Get()
{
    static RFontSampleCache cache;
    return cache;
}

RFontSampleCache::~RFontSampleCache()
{
    // At exit the GDI table may be gone already: the worker is only joined,
    // and its bitmaps go with the table.
    m_bStop.store(true);
    // Destroying a std::thread that is still joinable terminates the program.
    if (m_Worker.joinable())
        m_Worker.join();
}

void RFontSampleCache::DrawSampleRow(HDC dc, const LOGFONT& sampleFont, const std::string& face, int y)
{
    const HFONT font = CreateFontForFace(sampleFont, face);
    const HGDIOBJ previous = SelectObject(dc, font);
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    TextOut(dc, 0, y, face.c_str(), static_cast<int>(face.size()));
    SetBkColor(dc, background);
    SetTextColor(dc, text);
    // The font must be out of the DC before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
}

namespace
{
// A white monochrome bitmap selected into a new memory DC for drawing.
struct RMonoCanvas
{
    RMonoCanvas(int width, int height) : bitmap(CreateBitmap(width, height, 1, 1, nullptr))
    {
        if (!bitmap)
            return;
        dc = CreateCompatibleDC(HDC());
        previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        // A bitmap created without initial bits has undefined pixels, so it must be painted white
        // first.
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }
    // Hands the bitmap over, out of the DC.
    HBITMAP Release()
    {
        if (dc)
        {
            SelectObject(dc, previous);
            DeleteDC(dc);
            dc = HDC();
        }
        // Leaves null behind, so the destructor deletes nothing once the bitmap has been handed
        // over.
        return std::exchange(bitmap, HBITMAP());
    }
    ~RMonoCanvas()
    {
        if (const HBITMAP left = Release())
            DeleteObject(left);
    }

    HBITMAP bitmap;
    HDC dc{};
    HGDIOBJ previous{};
};

// Rounds up to an even number: 255 becomes 256, and 256 stays.
int EvenWidth(int width)
{
    return (width + 1) & ~1;
}
} // namespace

HBITMAP RFontSampleCache::RenderSampleBitmap(const LOGFONT& sampleFont, const std::string& face, int width,
                                             int rowHeight)
{
    RMonoCanvas canvas(EvenWidth(width), rowHeight);
    if (!canvas.bitmap)
        return HBITMAP();
    DrawSampleRow(canvas.dc, sampleFont, face, 0);
    // The caller owns the bitmap and has to delete it.
    return canvas.Release();
}

// Any early return leaves run.result empty, and the canvas frees its own bitmap. The flag is read
// before each row, so a stop waits for about one row at most.
void RFontSampleCache::Build(RRun& run, const std::atomic<bool>& stop)
{
    const std::vector<std::string> faces = SplitFontList(run.fontList);
    if (faces.empty() || run.rowHeight <= 0 || run.width <= 0)
        return;
    RMonoCanvas canvas(EvenWidth(run.width), run.rowHeight * static_cast<int>(faces.size()));
    if (!canvas.bitmap)
        return;
    for (std::size_t row = 0; row < faces.size(); ++row)
    {
        if (stop.load())
            return;
        if (run.rowHook)
            run.rowHook(static_cast<int>(row));
        DrawSampleRow(canvas.dc, run.sampleFont, faces[row], static_cast<int>(row) * run.rowHeight);
    }
    // Catches a stop raised while the last row was being drawn.
    if (stop.load())
        return;
    run.result = RStrip{canvas.Release(), EvenWidth(run.width), run.rowHeight, static_cast<int>(faces.size())};
}

void RFontSampleCache::Invalidate()
{
    Stop();
    Free(m_Installed);
    ++m_Generation;
}

void RFontSampleCache::Start(HWND notify, const std::string& fontList, int width, int rowHeight)
{
    // Must come first: the old worker still reads m_Run, and assigning to a joinable std::thread
    // terminates the program. The flag is lowered only after that join, or the old worker could
    // miss it.
    Stop();
    m_bStop.store(false);
    m_Run = RRun{};
    m_Run.fontList = fontList;
    m_Run.sampleFont = MakeSampleFont(rowHeight);
    m_Run.width = width;
    m_Run.rowHeight = rowHeight;
    m_Run.generation = m_Generation;
    m_Run.id = ++m_LastRunId;
    m_Run.notify = notify;
    m_Run.rowHook = m_RowHook;
    m_Notify = notify;
    m_Worker = std::thread(
        [this]
        {
            Build(m_Run, m_bStop);
            // Also posted when Build made no bitmap, so that the interface thread still joins the
            // finished worker.
            if (!m_bStop.load())
                PostMessage(m_Run.notify, kWorkerDoneMessage, m_Run.id, 0);
        });
}

void RFontSampleCache::Join()
{
    if (m_Worker.joinable())
        m_Worker.join();
    m_Notify = HWND();
}

void RFontSampleCache::Stop()
{
    if (!IsRunning())
        return;
    m_bStop.store(true);
    Join();
    // The worker may have completed its strip before the flag was raised; it was not installed, so
    // it is freed here.
    Free(m_Run.result);
}

void RFontSampleCache::OnWorkerDone(WPARAM run)
{
    // A finished thread counts as running until it is joined, so a current message passes this
    // test. A message from run 3 that arrives after run 4 has started is dropped.
    if (!IsRunning() || run != m_Run.id)
        return;
    Join();
    if (m_Run.generation != m_Generation || !m_Run.result.bitmap)
    {
        Free(m_Run.result);
        return;
    }
    Free(m_Installed);
    // The exchange empties m_Run.result, so a later Free of it cannot delete the installed bitmap.
    m_Installed = std::exchange(m_Run.result, RStrip{});
}

std::size_t RFontSampleCache::GetStripBytes() const
{
    // One bit per pixel, rows padded to 16 bits as monochrome bitmaps are.
    const std::size_t rowBytes = (static_cast<std::size_t>(m_Installed.width) + 15) / 16 * 2;
    return HasStrip() ? rowBytes * static_cast<std::size_t>(m_Installed.rowHeight * m_Installed.rows) : 0;
}

void RFontSampleCache::Free(RStrip& strip)
{
    if (strip.bitmap)
        DeleteObject(strip.bitmap);
    strip = RStrip{};
}
