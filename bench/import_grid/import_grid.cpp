// The graphics browser's import tab and grid, and the ready-made grid.
// Targets: a cold page of four thumbnails of 12-megapixel JPEGs costs at most
// a quarter of decoding the four pictures whole; listing a folder of 10,000
// files, or of 10,000 sub-folders, within 12 times listing one of 1,000; a
// ready-made page of four cells within twice decoding their four stored
// thumbnails alone.
#include "bench/browser/BenchSupport.h"
#include "bench/support/TwelveMegapixelPicture.h"
#include "collections/CWebImportTabDlg.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGrcImportTab.h"
#include "collections/RImportGridCtrl.h"
#include "collections/RReadymadeSearchCollection.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/shellns/ShellNamespace.h"
#include "platform/window/Window.h"
#include "projects/picker/RReadyGridCtrl.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace
{
constexpr int kPageCells = 4;

void WriteFile(const std::string& path, const RBuffer& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.GetBuffer()), static_cast<std::streamsize>(bytes.GetBufferSize()));
}

// Four camera photos in a folder of their own.
const std::vector<std::string>& Photos()
{
    static const std::vector<std::string> photos = []
    {
        const std::string folder = BenchFolder("import_grid_photos");
        std::vector<std::string> paths;
        for (int i = 0; i < kPageCells; ++i)
        {
            paths.push_back(folder + "/photo" + std::to_string(i) + ".jpg");
            WriteFile(paths.back(), TwelveMegapixelJpeg());
        }
        return paths;
    }();
    return photos;
}

// A window object to hold the controls, so that what they ask their owner to
// draw comes back to them, as in a dialog.
CWnd& Host()
{
    static CWnd* host = []
    {
        RegisterDialogClass();
        auto* window = new CWnd;
        window->CreateEx(0, kDialogClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 460, HWND(), HMENU());
        return window;
    }();
    return *host;
}

// A 2 x 2 page of cells in a visible window.
template <class Grid>
struct RGridWindow
{
    template <class... Args>
    explicit RGridWindow(Args&&... args) : grid(std::forward<Args>(args)...)
    {
        RegisterControlClasses();
        RGridCtrlBase::RegisterWindowClass();
        const HWND window = CreateWindowEx(0, kGridWindowClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0,
                                           400, 440, Host().m_hWnd, HMENU(1006u), HINSTANCE(), nullptr);
        grid.SubclassWindow(window);
    }
    void Paint()
    {
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    }
    Grid grid;
};

void BM_ImportGridColdPage(benchmark::State& state)
{
    LoadBenchServers();
    static RGridWindow<RImportGridCtrl> window(nullptr, kGridWholeCells);
    static const std::vector<std::string> files = Photos();
    window.grid.SetDisplayMode(kGridThumbnails);
    window.grid.SetFiles(&files);
    for (auto _ : state)
    {
        window.grid.ClearCache();
        window.Paint();
    }
    state.counters["cells"] = kPageCells;
}
BENCHMARK(BM_ImportGridColdPage)->Unit(benchmark::kMillisecond);

void BM_DecodeFourPhotosWhole(benchmark::State& state)
{
    RImageLibrary library;
    for (auto _ : state)
        for (const std::string& path : Photos())
            benchmark::DoNotOptimize(library.ImportImage(RMBCString(path.c_str())));
    state.counters["cells"] = kPageCells;
}
BENCHMARK(BM_DecodeFourPhotosWhole)->Unit(benchmark::kMillisecond);

// The import tab as the browser makes it, with the resource library loaded.
class RBenchImportTab : public CWebImportTabDlg
{
public:
    RBenchImportTab() : CWebImportTabDlg(kGrcImportPageTemplate, nullptr) {}
    void GetFileTypes(int index, CString* out) override
    {
        if (index == 0)
            *out = ".jpg,.bmp,.png";
    }
    void OnFilesChanged(int, std::vector<std::string>*) override {}
};

void LoadResources()
{
    static const bool loaded = []
    {
        LoadBenchServers();
        const HMODULE library = LoadLibrary("Resource.dll");
        AfxSetResourceHandle(library);
        RResourceManager::GetResourceManager().AddResourceFile(library);
        return true;
    }();
    (void)loaded;
}

// A folder under the shell's home holding count files or count sub-folders.
std::string ListedFolder(int count, bool folders)
{
    const std::string home = BenchFolder("import_grid_home");
    const std::string folder = home + (folders ? "/folders" : "/files") + std::to_string(count);
    if (!std::filesystem::exists(folder))
    {
        std::filesystem::create_directories(folder);
        char name[32];
        for (int i = 0; i < count; ++i)
        {
            std::snprintf(name, sizeof name, folders ? "/F%05d" : "/P%05d.jpg", i);
            if (folders)
                std::filesystem::create_directory(folder + name);
            else
                std::ofstream(folder + name) << "x";
        }
    }
    SetShellHomeFolder(home);
    return folder;
}

// Opens the tab on the folder, as the browser does with a remembered path.
void BM_ListFolder(benchmark::State& state, bool folders)
{
    LoadResources();
    const int count = static_cast<int>(state.range(0));
    const std::string folder = ListedFolder(count, folders) + "/";
    std::size_t listed = 0;
    for (auto _ : state)
    {
        RBenchImportTab tab;
        tab.Create(kGrcImportPageTemplate, &Host());
        tab.SetInitialPath(folder);
        tab.InitTree();
        listed = folders ? tab.GetFolderRecords().size() : tab.GetFileList().size();
        tab.DestroyWindow();
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["entries_per_second"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_ListFolder, files, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListFolder, folders, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Four ready-mades with camera-sized thumbnails of the picker's cell.
struct RReadyMades
{
    RReadyMades()
    {
        LoadBenchServers();
        std::string text = "collection 3 1003\n";
        for (int i = 0; i < kPageCells; ++i)
            text += "item \"Ready " + std::to_string(i) + "\" id " + std::to_string(100 + i) +
                    " projtype 1\npicture 202 213 #" + std::to_string(402010 + i * 111) + "\n";
        const std::string path = BenchFolder("import_grid_ready") + "/ready.col";
        WriteCollectionFile(path, ParseManifest(text));
        storage = std::make_unique<RChunkStorage>(RMBCString(path.c_str()), 0);
        collections.Append(storage.get());
        searcher = std::make_unique<RCollectionSearcher<RReadymadeSearchCollection>>(collections);
        types.Append(1);
        RReadymadeSearchCriteria criteria;
        criteria.m_pProjectTypes = &types;
        searcher->SetCriteria(criteria);
        results = &searcher->Search(0);
    }
    std::unique_ptr<RChunkStorage> storage;
    RArray<RChunkStorage*> collections;
    RArray<std::uint32_t> types;
    std::unique_ptr<RCollectionSearcher<RReadymadeSearchCollection>> searcher;
    RArray<SearchResult>* results = nullptr;
};

RReadyMades& ReadyMades()
{
    static RReadyMades readyMades;
    return readyMades;
}

void BM_ReadyGridColdPage(benchmark::State& state)
{
    RReadyMades& readyMades = ReadyMades();
    static RGridWindow<RReadyGridCtrl> window;
    window.grid.SetResults(readyMades.results);
    window.grid.SizeCellsToClient(2, 2);
    // The grid keeps no pictures: each paint reads the thumbnails again.
    for (auto _ : state)
        window.Paint();
    state.counters["cells"] = readyMades.results->Count();
}
BENCHMARK(BM_ReadyGridColdPage)->Unit(benchmark::kMicrosecond);

void BM_DecodeFourReadyThumbnails(benchmark::State& state)
{
    RReadyMades& readyMades = ReadyMades();
    for (auto _ : state)
        for (int i = 0; i < readyMades.results->Count(); ++i)
            benchmark::DoNotOptimize(RReadyGridCtrl::LoadThumbnail((*readyMades.results)[i]));
    state.counters["cells"] = readyMades.results->Count();
}
BENCHMARK(BM_DecodeFourReadyThumbnails)->Unit(benchmark::kMicrosecond);
} // namespace
