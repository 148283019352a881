// The selectable print preview over sheets of 30, 980 and 9801 items: one
// step of a drag (the selection and the frames it flips) and one whole
// paint. Targets: 9801 items within 12 times 980, and a drag step over 9801
// items within 16 ms.
#include "framework/images/RBitmapImage.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "printing/RSelectablePreviewCtrl.h"
#include "projects/RIInfo.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// A sheet of count items in a square-ish grid over the whole preview.
class RGridPreview : public RSelectablePreviewCtrl
{
public:
    explicit RGridPreview(int count)
        : m_Records(static_cast<std::size_t>(count)),
          m_Columns(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))))
    {
    }
    std::vector<RShownItem> GetShownItems() const override
    {
        std::vector<RShownItem> items;
        items.reserve(m_Records.size());
        const RIntRect image = GetPreviewImageRect();
        const int rows = (static_cast<int>(m_Records.size()) + m_Columns - 1) / m_Columns;
        const LONG width = std::max<LONG>(1, image.Width() / m_Columns);
        const LONG height = std::max<LONG>(1, image.Height() / rows);
        for (std::size_t i = 0; i < m_Records.size(); ++i)
        {
            const LONG left = image.left + static_cast<LONG>(i % m_Columns) * width;
            const LONG top = image.top + static_cast<LONG>(i / m_Columns) * height;
            items.push_back({const_cast<RIInfo*>(&m_Records[i]), RIntRect(left, top, left + width - 1, top + height - 1)});
        }
        return items;
    }

private:
    std::vector<RIInfo> m_Records;
    int m_Columns;
};

struct RBenchPreview
{
    explicit RBenchPreview(int count) : preview(count)
    {
        RegisterDialogClass();
        RegisterControlClasses();
        parent.CreateEx(0, kDialogClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 840, HWND(), HMENU());
        bitmap.Initialize(600, 800, 24);
        const HWND window = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 620, 820, parent.m_hWnd,
                                           HMENU(2010u), HINSTANCE(), nullptr);
        preview.SubclassWindow(window);
        preview.SetPreviewBitmap(&bitmap, 0);
    }
    ~RBenchPreview()
    {
        preview.DestroyWindow();
        parent.DestroyWindow();
    }
    CWnd parent;
    RBitmapImage bitmap;
    RGridPreview preview;
};

void BM_DragStep(benchmark::State& state)
{
    RBenchPreview bench(static_cast<int>(state.range(0)));
    const RIntRect image = bench.preview.GetPreviewImageRect();
    bench.preview.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(image.left + 1, image.top + 1));
    // Each step covers a quarter or a half of the sheet in turn, so frames flip every time.
    const LPARAM points[2] = {MAKELPARAM(image.left + image.Width() / 2, image.top + image.Height() / 2),
                              MAKELPARAM(image.right - 1, image.top + image.Height() / 2)};
    int step = 0;
    for (auto _ : state)
        bench.preview.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, points[step++ % 2]);
    bench.preview.SendMessage(WM_LBUTTONUP, 0, points[0]);
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DragStep)->Arg(30)->Arg(980)->Arg(9801)->Unit(benchmark::kMillisecond);

void BM_FullPaint(benchmark::State& state)
{
    RBenchPreview bench(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        bench.preview.Invalidate(FALSE);
        bench.preview.UpdateWindow();
    }
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullPaint)->Arg(30)->Arg(980)->Arg(9801)->Unit(benchmark::kMillisecond);
} // namespace
