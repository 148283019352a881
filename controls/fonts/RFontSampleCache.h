// The font combos' sample strip: one monochrome row per face of the font
// list, the face name written in that face, so that painting a list row is
// one copy instead of making a font. One worker per process draws a strip
// into an image of its own and, when every row is done, posts it to the
// interface thread, which installs it only if it was drawn for the font list
// still current. The installed strip is touched by the interface thread
// alone; the only state the two threads share is the worker's stop flag.
#pragma once

#include "platform/gdi/GdiDefs.h"
#include "platform/window/Messages.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

class RFontSampleCache
{
public:
    // Posted to the window that started a worker when the worker is done;
    // wParam names the run.
    static constexpr UINT kWorkerDoneMessage = WM_APP + 0x2F0;

    // A strip: rows of rowHeight pixels, width pixels wide (even).
    struct RStrip
    {
        HBITMAP bitmap{};
        int width = 0;
        int rowHeight = 0;
        int rows = 0;
    };

    static RFontSampleCache& Get();

    RFontSampleCache() = default;
    ~RFontSampleCache();
    RFontSampleCache(const RFontSampleCache&) = delete;
    RFontSampleCache& operator=(const RFontSampleCache&) = delete;

    // Writes face in black on white at (0, y) of dc, in sampleFont's shape.
    // The worker and the on-demand rows draw through it alike.
    static void DrawSampleRow(HDC dc, const LOGFONT& sampleFont, const std::string& face, int y);
    // A white monochrome bitmap of width (made even) x rowHeight with the
    // sample of face at its top; null when it cannot be made.
    static HBITMAP RenderSampleBitmap(const LOGFONT& sampleFont, const std::string& face, int width,
                                      int rowHeight);

    // A new font list: stops and joins any running worker and drops the
    // installed strip, since its rows no longer match the list.
    void Invalidate();
    // Starts the worker on a copy of fontList ("|"-separated), to tell
    // notify when it is done. A running worker is stopped and joined first.
    void Start(HWND notify, const std::string& fontList, int width, int rowHeight);
    // Raises the stop flag and joins the worker; what it drew is discarded.
    void Stop();
    // The worker's done message reached the interface thread: joins that
    // run's worker and installs its strip when it was drawn for the font
    // list still current. A message of an earlier run is ignored.
    void OnWorkerDone(WPARAM run);

    bool IsRunning() const { return m_Worker.joinable(); }
    // Whether notify is the window the running worker will tell.
    bool IsStartedBy(HWND notify) const { return IsRunning() && m_Notify == notify; }
    bool HasStrip() const { return m_Installed.bitmap != HBITMAP(); }
    const RStrip& GetStrip() const { return m_Installed; }
    unsigned GetGeneration() const { return m_Generation; }
    // Bytes of the installed strip's pixels.
    std::size_t GetStripBytes() const;

    // For tests: the worker calls it before each row, on its own thread.
    void SetRowHook(std::function<void(int row)> hook) { m_RowHook = std::move(hook); }

private:
    struct RRun
    {
        std::string fontList;
        LOGFONT sampleFont{};
        int width = 0;
        int rowHeight = 0;
        unsigned generation = 0;
        WPARAM id = 0;
        HWND notify{};
        std::function<void(int)> rowHook;
        // Written by the worker, read by the interface thread after the join.
        RStrip result;
    };

    static void Build(RRun& run, const std::atomic<bool>& stop);
    void Join();
    static void Free(RStrip& strip);

    std::thread m_Worker;
    RRun m_Run;
    std::atomic<bool> m_bStop{false};
    HWND m_Notify{};
    RStrip m_Installed;
    unsigned m_Generation = 0;
    WPARAM m_LastRunId = 0;
    std::function<void(int)> m_RowHook;
};

// The sample font of a combo: height rowHeight, normal weight, any charset;
// its face is set before each use.
LOGFONT MakeSampleFont(int rowHeight);
