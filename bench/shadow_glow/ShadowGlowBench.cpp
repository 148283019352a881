// One step of the shadow and glow editor's preview: a drag point (or a glow
// value) set on the preview picture and the picture drawn with its effect at
// the direction control's size. Targets: each step within one 60 Hz frame
// (16 ms); softness 1.0 within twice softness 0.1, so that the blur's cost
// does not grow with its radius.
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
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

// The direction control: 148 by 148 dialog units, about 260 pixels a side;
// the picture fills five ninths of it.
constexpr int kControlPixels = 260;
constexpr int kDpi = 96;
constexpr float kToLocal = 1440.0f / kDpi;

std::unique_ptr<RComponentDocument> PreviewPicture()
{
    const float side = kControlPixels * kToLocal;
    const float margin = side * 2.0f / 9.0f;
    std::unique_ptr<RComponentDocument> component = gManager->CreateNewComponent(
        RMBCString("Image"), nullptr, nullptr, {},
        RRealVectorRect(RRealRect(margin, margin, side - margin, side - margin)), 0);
    if (component == nullptr)
        return nullptr;
    RBitmapImage picture;
    picture.Initialize(96, 96, 24);
    for (std::uint32_t y = 0; y < 96; ++y)
        for (std::uint32_t x = 0; x < 96; ++x)
            picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x * 2), std::uint8_t(y * 2), 160));
    std::unique_ptr<RInterface> object = component->GetInterface(kImageInterfaceId);
    if (auto* image = dynamic_cast<RImageInterface*>(object.get()))
        image->SetImage(picture);
    return component;
}

template <class TStep>
void PreviewStep(benchmark::State& state, TStep step)
{
    std::unique_ptr<RComponentDocument> component = PreviewPicture();
    if (component == nullptr)
    {
        state.SkipWithError("the image server offers no picture");
        return;
    }
    RBitmapImage canvas;
    canvas.Initialize(kControlPixels, kControlPixels, 24);
    const R2dTransform toCanvas(1.0f / kToLocal, 0, 0, 1.0f / kToLocal, 0, 0);
    int round = 0;
    for (auto _ : state)
    {
        step(*component, round++);
        RenderComponentWithSoftEffects(*component, canvas, toCanvas, kDpi);
        benchmark::DoNotOptimize(canvas.GetImageData());
    }
}

void ShadowDragStep(benchmark::State& state)
{
    const float softness = static_cast<float>(state.range(0)) / 100.0f;
    PreviewStep(state,
                [softness](RComponentDocument& component, int round)
                {
                    RSoftShadowSettings shadow;
                    shadow.on = true;
                    shadow.softness = softness;
                    shadow.distance = 0.2f;
                    shadow.angle = static_cast<float>(round % 64) * 0.1f;
                    component.SetShadowSettings(shadow);
                });
}

void GlowStep(benchmark::State& state)
{
    PreviewStep(state,
                [](RComponentDocument& component, int round)
                {
                    RSoftGlowSettings glow;
                    glow.on = true;
                    glow.softness = 0.5f;
                    glow.opacity = static_cast<float>(round % 100) / 100.0f;
                    component.SetGlowSettings(glow);
                });
}
BENCHMARK(ShadowDragStep)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(GlowStep)->Unit(benchmark::kMillisecond);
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
