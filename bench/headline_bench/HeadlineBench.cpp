// One rebuild of the headline editor's preview: the description changed
// through the headline interface, ApplyChanges, and the headline drawn with
// its soft shadow at the preview's size. Target: within one 60 Hz frame
// (16 ms), and three lines within three times one line.
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/images/RBitmapImage.h"
#include "platform/system/Files.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
RComponentManager* gManager = nullptr;

// The preview control: 230 by 78 dialog units, about 345 by 127 pixels.
constexpr int kPreviewWidth = 345;
constexpr int kPreviewHeight = 127;
constexpr int kDpi = 96;

void PreviewRebuild(benchmark::State& state, const char* text)
{
    const float toLocal = 1440.0f / kDpi;
    std::unique_ptr<RComponentDocument> component = gManager->CreateNewComponent(
        RMBCString("Headline"), nullptr, nullptr, {},
        RRealVectorRect(RRealRect(0, 0, kPreviewWidth * toLocal, kPreviewHeight * toLocal)), 0);
    if (component == nullptr)
    {
        state.SkipWithError("the text server offers no headline");
        return;
    }
    RSoftShadowSettings shadow;
    shadow.on = true;
    component->SetShadowSettings(shadow);
    std::unique_ptr<RInterface> found = component->GetInterface(kHeadlineInterfaceId);
    auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
    RBitmapImage canvas;
    canvas.Initialize(kPreviewWidth, kPreviewHeight, 24);
    const R2dTransform toCanvas(1.0f / toLocal, 0, 0, 1.0f / toLocal, 0, 0);
    int round = 0;
    for (auto _ : state)
    {
        headline->SetFaceColor(RColor(RSolidColor(std::uint8_t(round++ & 0xFF), 0, 0)));
        headline->SetText(RMBCString(text));
        headline->ApplyChanges();
        RenderComponentWithSoftEffects(*component, canvas, toCanvas, kDpi);
        benchmark::DoNotOptimize(canvas.GetImageData());
    }
}

void OneLine(benchmark::State& state)
{
    PreviewRebuild(state, "Grand Opening");
}
void ThreeLines(benchmark::State& state)
{
    PreviewRebuild(state, "Grand Opening\r\nThis Saturday\r\nAll Welcome");
}
BENCHMARK(OneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(ThreeLines)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    SetProgramFolder(DESIGNER_RUNTIME_DIR);
    RComponentManager manager;
    manager.LoadComponentServers();
    gManager = &manager;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
