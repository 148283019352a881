// The tiled desk behind the panel: a small redraw should cost a small part
// of a full-window one, and how far away the panel lies should not matter.
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneView.h"
#include "framework/images/RBitmapImage.h"
#include "framework/printing/RPrinter.h"
#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/resources/Modules.h"
#include "platform/system/Files.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
RProjInfo PanelRecord()
{
    RProjInfo record;
    record.m_Category = 18; // no print preferences: no system printers asked
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_MaxItemCount = 1;
    record.m_Layout.m_PanelSize = {8.5f, 11.0f};
    return record;
}

// Args: area (0 full HD, 1 a 64 x 64 square), zoom x 100, panel widths away.
void BM_RenderBackground(benchmark::State& state)
{
    const bool fSmall = state.range(0) != 0;
    const float zoom = float(state.range(1)) / 100.0f;
    const float away = float(state.range(2));

    RPrinter printer;
    RCorvaneDocument document;
    RCorvaneView view;
    view.Associate(&document);
    view.SetViewportSize(RIntSize(1920, 1080));
    const RProjInfo record = PanelRecord();
    auto project = std::make_unique<RProject>(&document, RProjectParams(record.m_ProjectType, 0, 0, record));
    project->Initialize(&printer, 0, false);
    // The document takes over the project here, so it must be reached through the document from
    // now on.
    document.SetProject(std::move(project));
    view.InitialUpdate();
    view.SetZoomLevel(zoom, true);

    // Read after the zoom is set, so that the copy includes it; the view's own transform is not
    // changed by the shift below.
    R2dTransform transform = view.GetActivePanelView()->GetViewTransform();
    const RRealRect third(document.GetProject()->GetCurrentPanel()->GetThirdRect());
    // The shift is applied after the scaling, so the width is first multiplied by the horizontal
    // scale. A width of 1,000 at scale 0.5 and 100 widths away moves the panel 50,000 to the left;
    // 0 leaves it in place.
    transform.PostTranslate(-away * third.Width() * transform.a, 0);
    // The small square is centred on (960, 540), the middle of the full area, and covers 4,096 of
    // its 2,073,600 pixels, about one in 506.
    const RIntRect area = fSmall ? RIntRect(928, 508, 992, 572) : RIntRect(0, 0, 1920, 1080);

    RBitmapImage image;
    image.Initialize(1920, 1080, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    for (auto _ : state)
    {
        view.RenderBackground(surface, transform, area);
        // Makes the compiler treat the drawn pixels as read, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    surface.ReleaseImage();
    // The project was given pointers to the document and the printer, so it is dropped while both
    // still exist; then the view lets go of the document.
    document.SetProject(nullptr);
    view.Associate(static_cast<RDocument*>(nullptr));
}

// Runs all eight combinations; the zooms stand for 0.25 and 4.0.
BENCHMARK(BM_RenderBackground)
    ->ArgNames({"small", "zoom%", "away"})
    ->ArgsProduct({{0, 1}, {25, 400}, {0, 100}})
    ->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when constructed. The final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    SetProgramFolder(DESIGNER_RUNTIME_DIR);
    const HMODULE library = LoadLibrary("Resource.dll");
    if (library)
        RResourceManager::GetResourceManager().AddResourceFile(library);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (library)
    {
        // Taken out before the library is freed, so the manager is not left with a handle to an
        // unloaded library.
        RResourceManager::GetResourceManager().RemoveResourceFile(library);
        FreeLibrary(library);
    }
    return 0;
}
