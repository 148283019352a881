// Rendering a view with soft effects: 50 components with shadows and glows
// at screen and print resolution, and one soft shadow at two canvas sizes
// (the larger has 25 times the pixels and should cost no more than 30 times).
#include "framework/ScreenResolution.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RArchive.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework/views/RView.h"

#include <benchmark/benchmark.h>

namespace
{
// Draws a simple block through the soft effects code and times it by two routes. MakeComponent
// wraps the block in a component with a shadow and, on request, a glow. The page benchmark puts 50
// of them in a document and renders it through a view onto an offscreen surface, while the single
// shadow benchmark calls the effects renderer directly on a bitmap. The page benchmark also
// changes the global screen resolution, which it has to put back.
class RBlock : public RComponentImplementation
{
public:
    // The block has no fields, so there is nothing to read or write, and Clone can return a new
    // one.
    void Read(RArchive&) override {}
    void Write(RArchive&) const override {}
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                const RRealSize& size) const override
    {
        surface.SetPenColor(RColor());
        surface.SetFillColor(RColor(RSolidColor(40, 90, 200)));
        // The two rectangles form an L: a 600 x 700 component is filled over 0-600 by 0-350, then
        // over 0-300 by 350-700, leaving one quarter unpainted.
        surface.FillRectangle(RRealRect(0, 0, size.width, size.height / 2), transform);
        surface.FillRectangle(RRealRect(0, size.height / 2, size.width / 2, size.height), transform);
    }
    std::unique_ptr<RInterface> GetInterface(YInterfaceId, RComponentDocument&) override { return nullptr; }
    std::unique_ptr<RComponentImplementation> Clone() const override { return std::make_unique<RBlock>(); }
};

std::unique_ptr<RComponentDocument> MakeComponent(const RRealRect& rect, bool glow)
{
    auto component = std::make_unique<RComponentDocument>(RComponentAttributes(), "BenchBlock",
                                                          std::make_unique<RBlock>());
    component->SetFrame(RRealVectorRect(rect));
    RSoftShadowSettings shadow;
    shadow.on = true;
    // The shadow is on for every component made here; settings other than the switch keep their
    // defaults.
    component->SetShadowSettings(shadow);
    RSoftGlowSettings glowSettings;
    glowSettings.on = glow;
    glowSettings.softness = 0.5f;
    component->SetGlowSettings(glowSettings);
    return component;
}

void RenderView(benchmark::State& state, RView& view, int width, int height)
{
    RBitmapImage image;
    image.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    for (auto _ : state)
    {
        view.Render(surface, view.GetViewTransform(), RIntRect(0, 0, width, height));
        benchmark::DoNotOptimize(image.GetImageData());
    }
    // The surface was given a pointer to the local image, so it is detached before the two go out
    // of scope.
    surface.ReleaseImage();
}

// A 6 by 4 inch page of 50 components, every one shadowed, every other glowing.
void BM_FiftyComponentsWithEffects(benchmark::State& state)
{
    const LONG dpi = LONG(state.range(0));
    // Set before the view is made and sized, so that the view and the pixel size below go by the
    // same resolution.
    SetScreenResolution(SIZE{dpi, dpi});
    RStandaloneDocument document;
    for (int i = 0; i < 50; ++i)
    {
        // Ten columns and five rows fit the 8640 x 5760 page: the last component starts at 9 * 820
        // + 200 = 7580 by 4 * 1100 + 200 = 4600 and ends at 8180 by 5300.
        const float x = float(i % 10) * 820 + 200;
        const float y = float(i / 10) * 1100 + 200;
        document.AddComponent(MakeComponent(RRealRect(x, y, x + 600, y + 700), i % 2 == 0));
    }
    RView view(&document, nullptr);
    view.SetSize(RRealSize(6 * 1440, 4 * 1440));
    // The bitmap grows with the resolution: 576 x 384 pixels at 96 dpi, 1800 x 1200 at 300.
    const int width = int(6 * dpi);
    const int height = int(4 * dpi);
    view.SetViewportSize(RIntSize(width, height));
    view.ScrollTo(0, 0);
    RenderView(state, view, width, height);
    // The resolution outlives this function, so without this a later benchmark would run at the
    // last dpi used here.
    SetScreenResolution(SIZE{96, 96});
}
BENCHMARK(BM_FiftyComponentsWithEffects)->Arg(96)->Arg(300)->Unit(benchmark::kMillisecond);

// One soft shadow whose component fills most of a width x height canvas.
void BM_SoftShadow(benchmark::State& state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    auto component = MakeComponent(RRealRect(0, 0, float(width) * 0.8f, float(height) * 0.8f), false);
    // Starts from the component's own settings, so the shadow stays switched on and only its
    // softness changes.
    RSoftShadowSettings shadow = component->GetShadowSettings();
    shadow.softness = 1.0f;
    component->SetShadowSettings(shadow);
    RBitmapImage canvas;
    canvas.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    for (auto _ : state)
    {
        // The resolution stays at 96 for both canvases, so the runs differ in size alone.
        RenderComponentWithSoftEffects(*component, canvas, R2dTransform(), 96);
        benchmark::DoNotOptimize(canvas.GetImageData());
    }
}
BENCHMARK(BM_SoftShadow)->Args({400, 300})->Args({2000, 1500})->Unit(benchmark::kMillisecond);
} // namespace
