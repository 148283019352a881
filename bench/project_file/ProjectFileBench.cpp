// Saving and opening a sheet of 30 labels with 10 and with 1,000 components:
// the cost per component should stay about the same.
#include "app/RCorvaneDocument.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/printing/RPrintManager.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/printing/TestPrinters.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// Times a round trip through memory: a label sheet is written to a byte buffer and read back into
// a new document, with no project file on disk. Sheet builds the source document once, outside the
// timing, and Save turns it into bytes inside the loop. The printers here replace the process's
// print manager, and message boxes are answered No, so no prompt can hold up a run. They must be
// in place before a document is created.
struct RBenchPrinters
{
    RBenchPrinters() : printer("Bench printer", {0, 0, 12240, 15840}, {0, 0, 15840, 12240})
    {
        set.Add(printer);
        set.SetDefault(printer.Info().name);
        RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(set.CreateSource()));
        SetMessageBoxSink([](const RMessageBoxRequest&) { return kAlertNo; });
    }
    // Declared before set, so it is destroyed after the set it was added to.
    RTestPrinter printer;
    RTestPrinterSet set;
};

RProjInfo LabelSheet()
{
    RProjInfo record;
    record.m_Category = 6;
    record.m_ProjectType = 44;
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_PanelsPerSide = 1;
    record.m_ItemMode = 2;
    record.m_MaxItemCount = 30;
    record.m_Layout.m_Columns = 3;
    record.m_Layout.m_Rows = 10;
    record.m_Layout.m_PanelSize = {2.625f, 1.0f};
    record.m_Layout.m_CardSize = {2.625f, 1.0f};
    // The pitch equals the label size, so the 3 x 10 cells touch without gaps.
    record.m_Layout.m_Pitch = {2.625f, 1.0f};
    return record;
}

std::unique_ptr<RCorvaneDocument> Sheet(int components)
{
    // Built on the first call and kept for the process, so later calls reuse the same print
    // manager.
    static RBenchPrinters printers;
    auto document = std::make_unique<RCorvaneDocument>();
    const RProjInfo record = LabelSheet();
    document->CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), false, false);
    for (int i = 0; i < components; ++i)
    {
        RComponentAttributes attributes;
        // Ids start at 1 and follow the loop, so no two components share one.
        attributes.SetUniqueId(static_cast<std::uint32_t>(i + 1));
        // There is no implementation behind the component, so the timing covers the component
        // record and not any content of its own.
        auto component = std::make_unique<RComponentDocument>(attributes, RMBCString("Headline"), nullptr);
        component->SetFrame(RRealVectorRect(RRealRect(10.0f * float(i % 50), 20.0f * float(i % 30), 500, 200)));
        document->AddComponent(std::move(component));
    }
    return document;
}

std::vector<std::uint8_t> Save(const RCorvaneDocument& document)
{
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        document.Write(storage, kWriteNoThumbnail);
        // The storage is closed and destroyed before the buffer is read.
        storage.Close();
    }
    // Copies the bytes out, since the stream that owns the buffer ends with this function.
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

void BM_SaveAndOpenLabelSheet(benchmark::State& state)
{
    const int components = static_cast<int>(state.range(0));
    const std::unique_ptr<RCorvaneDocument> document = Sheet(components);
    for (auto _ : state)
    {
        const std::vector<std::uint8_t> bytes = Save(*document);
        RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        RChunkStorage storage(stream, 0);
        RCorvaneDocument opened;
        opened.ReadContents(storage, kReadQuiet, 0);
        benchmark::DoNotOptimize(opened.GetComponentCollection().Count());
    }
    // The count is per iteration and is scaled by the iterations before inverting: 1,000
    // components at 5 ms an iteration report 5 microseconds each, saving and opening together.
    state.counters["per component"] =
        benchmark::Counter(double(components), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_SaveAndOpenLabelSheet)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
