// Posting and pumping messages against sending them directly. Runs without
// a Qt application, as a worker thread's queue does.
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kMessages = 100000;
LRESULT gSum = 0;

// Adds wParam to the sum for WM_USER and returns the new total. Both benchmarks pass 1, so an
// iteration raises it by 100,000.
LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        return gSum += static_cast<LRESULT>(wParam);
    return DefWindowProc(window, message, wParam, lParam);
}

HWND BenchWindow()
{
    // The class is registered and the window created once, at the first call, and both benchmarks
    // share them. HWND_MESSAGE makes it a message-only window, which is not shown.
    static const HWND window = []
    {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &CountingProc;
        windowClass.lpszClassName = "BenchCounter";
        RegisterClass(&windowClass);
        return CreateWindowEx(0, "BenchCounter", "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(), HINSTANCE(),
                              nullptr);
    }();
    return window;
}

void PostAndPump(benchmark::State& state)
{
    const HWND window = BenchWindow();
    for (auto _ : state)
    {
        // All messages are queued before the first is taken out, so the queue grows to 100,000
        // entries. PeekMessage returns false once it is empty, which ends the loop, where
        // GetMessage would wait.
        for (int i = 0; i < kMessages; ++i)
            PostMessage(window, WM_USER, 1, 0);
        MSG message;
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&message);
    }
    benchmark::DoNotOptimize(gSum);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(PostAndPump)->Unit(benchmark::kMillisecond);

void DirectSend(benchmark::State& state)
{
    const HWND window = BenchWindow();
    // Sending within one thread calls the window procedure directly, without the queue.
    for (auto _ : state)
        for (int i = 0; i < kMessages; ++i)
            SendMessage(window, WM_USER, 1, 0);
    benchmark::DoNotOptimize(gSum);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(DirectSend)->Unit(benchmark::kMillisecond);
} // namespace
