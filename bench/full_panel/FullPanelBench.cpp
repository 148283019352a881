// Printing a Letter panel that holds a turned picture through the
// full-panel bitmap on 300 and 600 dpi printer pages: the bitmap is capped at
// 200 dpi, so both make the same bitmap bytes and take about the same time.
#include "app/RProjectParams.h"
#include "bench/support/EditablePicture.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/system/StoreRoot.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// A printer page that takes what it is given and keeps nothing.
class RNullPage : public RDrawingSurface
{
public:
    explicit RNullPage(int dpi) : RDrawingSurface(true), m_Dpi(dpi) {}
    void MoveTo(const RIntPoint&) override {}
    void LineTo(const RIntPoint&) override {}
    void Polyline(const RIntPoint*, int) override {}
    void Polygon(const RIntPoint*, int) override {}
    void FillRectangle(const RIntRect&) override {}
    void FrameRectangle(const RIntRect&) override {}
    void FillEllipse(const RIntRect&) override {}
    void FrameEllipse(const RIntRect&) override {}
    void FillPath(const RPath&, const R2dTransform&) override {}
    void FramePath(const RPath&, const R2dTransform&) override {}
    void DrawString(const RIntPoint&, const RMBCString&) override {}
    void FillString(const RIntPoint&, const RMBCString&) override {}
    RIntSize GetActualTextSize(const RMBCString&) override { return RIntSize(); }
    YFontDimensions GetActualFontDimensions() override { return YFontDimensions(); }
    void PlaceTextInRect(const RRealRect&, const RMBCString&, const R2dTransform&, unsigned,
                         RIntRect*) override
    {
    }
    void DrawBitmap(HBITMAP, const RIntRect&, const RIntRect&) override {}
    void DrawMaskedBitmap(HBITMAP, HBITMAP, const RIntRect&, const RIntRect&) override {}
    void DrawRecording(const RVectorRecording&, const RIntRect&) override {}
    void SetClipRect(const RIntRect&) override {}
    void IntersectClipRect(const RIntRect&) override {}
    void IntersectClipPath(const RClippingPath&, const R2dTransform&) override {}
    RIntRect GetClipRect() override { return RIntRect(); }
    void Save() override {}
    void Restore() override {}
    // The resolution is the page's one setting, and it is the same for both axes. The drawing
    // calls discard their input, so the time measured goes into rendering the panel, not into
    // output.
    RIntSize GetDPI() override { return RIntSize(m_Dpi, m_Dpi); }
    int GetBitDepth() override { return 24; }

private:
    int m_Dpi;
};

RProjInfo LetterRecord()
{
    RProjInfo record;
    // A category without print preferences: nothing asks for the system's printers.
    record.m_Category = 18;
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_MaxItemCount = 1;
    record.m_Layout.m_PanelSize = {8.5f, 11.0f};
    return record;
}

// Project, panel and picture are set up once, before the timed loop renders the same panel over
// and over; the counters are read from the panel's view afterwards.
void BM_FullPanelBitmap(benchmark::State& state)
{
    // The user's own preferences stay out of it: automatic mode, 200 dpi.
    const std::string root = (std::filesystem::temp_directory_path() / "full_panel_bench_store/").string();
    // Set before the printer and project are created, so that whatever they look up in the store
    // comes from this temporary folder.
    SetStoreRoot(root);
    const int dpi = static_cast<int>(state.range(0));
    const RProjInfo record = LetterRecord();
    RPrinter printer;
    RProject project(nullptr, RProjectParams(record.m_ProjectType, 0, 0, record));
    project.Initialize(&printer, 0, false);
    RPanel& panel = *project.GetPanel(0);
    auto picture = std::make_unique<RComponentDocument>(RComponentAttributes(), "BenchPicture",
                                                        std::make_unique<REditablePicture>());
    // Coordinates are in 1/1440 inch: the frame runs from 1 to 6 inches across and 1 to 5 down, so
    // its centre lies at 3.5 and 3 inches, the point it is turned about next.
    RRealVectorRect frame(RRealRect(1440, 1440, 6 * 1440, 5 * 1440));
    frame.m_Transform.PostRotateAboutPoint(3.5f * 1440, 3 * 1440, 0.4f);
    // The transform has just changed, so the bounding rectangle is refreshed before the picture is
    // given the frame.
    frame.UpdateBoundingRect();
    picture->SetFrame(frame);
    panel.GetPanelView()->GetRDocument()->AddComponent(std::move(picture));

    RNullPage page(dpi);
    R2dTransform transform;
    // Turns 1440 units into one inch of printer pixels: at 300 dpi the factor is about 0.208, so x
    // = 1440 lands on pixel 300.
    transform.PostScale(static_cast<float>(dpi) / 1440.0f, static_cast<float>(dpi) / 1440.0f);
    // 2550 by 3300 pixels at 300 dpi and 5100 by 6600 at 600: four times the area for a bitmap
    // that should stay the same size.
    const RIntRect sheet(0, 0, static_cast<LONG>(8.5 * dpi), static_cast<LONG>(11 * dpi));
    for (auto _ : state)
        panel.GetPanelView()->RenderPanel(page, transform, sheet, nullptr);
    const RIntSize bitmap = panel.GetPanelView()->GetLastBitmapSize();
    // Three bytes per pixel, without row padding. A whole Letter panel at the 200 dpi cap is 1700
    // by 2200 pixels, or 11,220,000 bytes, at either printer resolution.
    state.counters["bitmap_bytes"] =
        static_cast<double>(bitmap.width) * static_cast<double>(bitmap.height) * 3;
    state.counters["bitmaps"] = panel.GetPanelView()->GetFullPanelBitmapCount();
    // The store is deleted at the end of a run, so the next run does not start with settings left
    // by this one.
    std::filesystem::remove_all(root);
}

} // namespace

BENCHMARK(BM_FullPanelBitmap)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
