// The graphics browser's category search over 150,000 records with 150 hits:
// the longest time between two chances for the user to press OK or Cancel,
// and the time from a Cancel to the search's end, against the whole search.
#include "bench/browser/BenchSupport.h"
#include "collections/BrowserCategory.h"
#include "collections/RGrcBrowser.h"
#include "collections/RGrcCategoryTab.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/StoreRoot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
using RClock = std::chrono::steady_clock;
// Runs the real browser dialog under a script and takes its own times inside it. In each iteration
// the script searches the category twice: once to the end, noting the time between progress
// reports, and once with a Cancel posted halfway. The benchmark's own time covers the dialog and
// both searches, so the useful results are the counters, which hold the last iteration's values.
// Prepare() must come first, since it sets up the collections and resources the browser uses.
constexpr int kRecords = 150000;
// Records 0, 1000, 2000 and so on up to 149000 match, which makes 150 hits.
constexpr int kHitEvery = 1000;

// The static initialiser runs the lambda once per process, so the large collection is built a
// single time and outside the timed loop.
void Prepare()
{
    static const bool prepared = []
    {
        // Comes first because it sets the program folder for the servers; the call further down
        // then points it at this benchmark's own collections.
        LoadBenchServers();
        const HMODULE library = LoadLibrary("Resource.dll");
        AfxSetResourceHandle(library);
        RResourceManager::GetResourceManager().AddResourceFile(library);
        const std::string folder = BenchFolder("category_search_pump_bench");
        std::filesystem::create_directories(folder + "/program/Collections");
        std::filesystem::create_directories(folder + "/user/collections");
        WriteCollectionFile(folder + "/program/Collections/many.col",
                            GraphicsManifest(kRecords, kHitEvery, true));
        SetProgramFolder(folder + "/program/");
        SetUserDataFolder(folder + "/user/");
        SetStoreRoot(folder + "/store/");
        return true;
    }();
    (void)prepared;
}

double Seconds(RClock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void BM_CategorySearchPumps(benchmark::State& state)
{
    Prepare();
    // A failure message from the runner marks the benchmark as failed.
    RScriptedModalRunner runner([&](const std::string& message) { state.SkipWithError(message.c_str()); });
    double longestGap = 0;
    double secondGap = 0;
    double cancelToEnd = 0;
    double search = 0;
    for (auto _ : state)
    {
        SetRememberedBrowserCategory(305);
        RGrcBrowser browser(nullptr, nullptr, 0, 0, 0);
        RClock::time_point last;
        std::vector<RClock::duration> gaps;
        RClock::time_point cancelled;
        bool fCancel = false;
        // Queued before DoModal, which plays the script. The lambdas hold references to locals of
        // this iteration, and those live until DoModal has returned.
        runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                              .Do(
                                                  [&](CDialog& dialog)
                                                  {
                                                      RGrcCategoryTab& page = *browser.GetCategoryPage();
                                                      page.SetProgressHook(
                                                          [&](WPARAM found, LPARAM)
                                                          {
                                                              const RClock::time_point now = RClock::now();
                                                              gaps.push_back(now - last);
                                                              last = now;
                                                              // 75 is half of the 150 hits. The flag is still
                                                              // false in the first search, so that one runs to its
                                                              // end.
                                                              if (fCancel && found == 75)
                                                              {
                                                                  cancelled = now;
                                                                  // Posted, not sent, so it waits in the queue as a
                                                                  // user's click would until the search lets messages
                                                                  // through.
                                                                  dialog.PostMessage(WM_COMMAND, IDCANCEL);
                                                              }
                                                          });
                                                      const RClock::time_point start = RClock::now();
                                                      last = start;
                                                      page.Search(305);
                                                      const RClock::time_point end = RClock::now();
                                                      // The stretch from the last report to the end counts
                                                      // as a gap too.
                                                      gaps.push_back(end - last);
                                                      search = Seconds(end - start);
                                                      std::sort(gaps.begin(), gaps.end());
                                                      longestGap = Seconds(gaps.back());
                                                      // The first page of thumbnails is made and
                                                      // drawn once, at 5 hits.
                                                      secondGap = Seconds(gaps[gaps.size() - 2]);

                                                      fCancel = true;
                                                      // The hook goes on adding gaps here, but the two
                                                      // figures taken from them are already stored.
                                                      page.Search(305);
                                                      cancelToEnd = Seconds(RClock::now() - cancelled);
                                                      // The hook refers to this step's dialog and to
                                                      // locals of the iteration, so it is removed before
                                                      // the step ends.
                                                      page.SetProgressHook(nullptr);
                                                  })
                                              .Click(IDCANCEL));
        browser.DoModal();
    }
    state.counters["search_ms"] = search * 1000;
    // Dividing by the whole search makes the figure less dependent on the machine: 0.1 means a
    // tenth of the search.
    state.counters["longest_gap_fraction"] = longestGap / search;
    state.counters["second_gap_fraction"] = secondGap / search;
    state.counters["cancel_to_end_fraction"] = cancelToEnd / search;
}
BENCHMARK(BM_CategorySearchPumps)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
