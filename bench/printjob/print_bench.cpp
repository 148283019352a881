// Print runs to the PDF printer: a full 5160 sheet of text labels (a real
// text component of the program's text server on the label), beside a plain
// PDF writer drawing the same 30 texts on the same page; a 3 x 3 sign poster;
// and merge runs on the 5160 sheet. Each file is removed after its run; the
// PDF folder setting points at a scratch folder while the benchmark runs.
#include "app/RCorvaneDocument.h"
#include "bench/printjob/PdfBenchSetup.h"
#include "app/RProjectParams.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/components/interfaces/RMergeFieldInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RBufferStream.h"
#include "framework/config/ConfigurationLevels.h"
#include "framework/merge/RMergeData.h"
#include "framework/printing/RPrintManager.h"
#include "platform/system/Files.h"
#include "printing/RPrintPrefs.h"
#include "printing/RAddressMergeData.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace
{

// A 5160 sheet as the project table gives it: 3 x 10 labels of 2.625 x 1
// inch, the first at (0.1875, 0.5) inch, 2.75 inch apart across.
RProjInfo LabelRecord()
{
    RProjInfo record;
    record.m_Category = 6;
    record.m_ProjectType = 43;
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_PanelsPerSide = 1;
    record.m_ItemMode = RPanel::kLabelGrid;
    record.m_Layout.m_PanelSize = {2.625f, 1.0f};
    record.m_Layout.m_Columns = 3;
    record.m_Layout.m_Rows = 10;
    record.m_Layout.m_Margins = {0.1875f, 0.5f};
    record.m_Layout.m_Pitch = {2.75f, 1.0f};
    record.m_Layout.m_CardSize = {2.625f, 1.0f};
    record.m_MaxItemCount = 30;
    return record;
}

// An address entry's field 10: its whole address block.
constexpr unsigned char kAddressBlockField = 10;

// A 5160 sheet whose label holds a text block the fill gives its content.
RCorvaneDocument& NewLabelSheet(RCorvaneDocument& document,
                                const std::function<void(RComponentDocument&)>& fill)
{
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = LabelRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), false, false);
    RProject& project = *document.GetProject();
    const RMBCString type("Text");
    for (int label = 0; label < project.GetPanelCount(); ++label)
    {
        // Components live on their panels: the label's own document takes the text.
        RDocument* panel = project.GetPanel(label)->GetPanelView()->GetRDocument();
        std::unique_ptr<RComponentDocument> text =
            Setup().servers.CreateNewComponent(type, panel, nullptr, RCorvaneDocument::GetDefaultComponentAttributes(type),
                                               RRealVectorRect(RRealRect(144, 72, 3636, 1368)), 0);
        if (text == nullptr)
        {
            std::fprintf(stderr, "print_bench: no text component (are the component servers built?)\n");
            std::exit(1);
        }
        fill(*text);
        panel->AddComponent(std::move(text));
        // Every label of the sheet prints, as after the first sheet of a run.
        RIInfoArray& items = project.GetPanel(label)->GetItemInfos();
        for (int i = 0; i < items.Count(); ++i)
            items[i].m_State = RIInfo::kSelected;
    }
    return document;
}

void SetText(RComponentDocument& component, const RMBCString& text)
{
    const std::unique_ptr<RInterface> access = component.GetInterface(kTextInterfaceId);
    if (auto* textAccess = dynamic_cast<RTextInterface*>(access.get()))
        textAccess->SetText(text, 0);
}

// An address list file of count entries, every one selected when opened.
std::string WriteAddressList(int count)
{
    const std::string path = (Setup().folder.parent_path() / ("print_bench_" + std::to_string(count) + ".adr")).string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= count; ++i)
        out << "Ann" << i << "\tSmith" << i << "\t" << i << " Main St\tSpringfield\tIL\t627" << (i % 100)
            << "\t\t\t\t\n";
    return path;
}

RProjInfo SignRecord()
{
    RProjInfo record;
    record.m_Category = 0;
    record.m_ProjectType = 0;
    record.m_Flags = 0;
    record.m_Layout.m_PanelSize = {7.5f, 10.0f};
    record.m_MaxItemCount = 1;
    return record;
}

void LabelSheet(benchmark::State& state)
{
    RCorvaneDocument document;
    NewLabelSheet(document, [](RComponentDocument& text)
                  { SetText(text, RMBCString("Ann Smith\n1 Main St\nSpringfield IL 62701")); });
    std::uintmax_t bytes = 0;
    for (auto _ : state)
    {
        document.GetProject()->Print(nullptr);
        state.PauseTiming();
        bytes = Setup().TakeOutput();
        state.ResumeTiming();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    state.counters["s_per_sheet"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LabelSheet)->Unit(benchmark::kMillisecond);

// The yardstick: a plain PDF writer putting 30 texts in the 5160 cells of a
// Letter page at the PDF printer's resolution, into memory.
void PlainPdfWriterSheet(benchmark::State& state)
{
    Setup();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            QFont font("DejaVu Sans");
            font.setPointSize(12);
            painter.setFont(font);
            for (int cell = 0; cell < 30; ++cell)
            {
                const int x = 113 + (cell % 3) * 1650; // 0.1875 inch margin, 2.75 inch pitch
                const int y = 300 + (cell / 3) * 600;  // 0.5 inch margin, 1 inch pitch
                painter.drawText(QRect(x + 60, y + 30, 1455, 540), Qt::AlignLeft | Qt::TextWordWrap,
                                 "Ann Smith\n1 Main St\nSpringfield IL 62701");
            }
        }
        bytes = std::size_t(buffer.size());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PlainPdfWriterSheet)->Unit(benchmark::kMillisecond);

void SignPoster(benchmark::State& state)
{
    const auto tiles = static_cast<int>(state.range(0));
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = SignRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), true, false);
    AddPhoto(document, RRealRect(720, 720, 10080, 7740));
    RProject* project = document.GetProject();
    // Printing's own peak, above what the program holds with the project open.
    ResetPeakResident();
    const long idle = ResidentKilobytes("VmRSS:");
    for (auto _ : state)
    {
        project->GetPrintPrefs()->m_nPosterPages = tiles * tiles;
        project->Print(nullptr);
        state.PauseTiming();
        Setup().TakeOutput();
        state.ResumeTiming();
    }
    state.counters["peak_above_idle_kb"] = static_cast<double>(ResidentKilobytes("VmHWM:") - idle);
    state.counters["s_per_tile"] =
        benchmark::Counter(static_cast<double>(state.iterations() * tiles * tiles),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SignPoster)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// A 5160 sheet whose labels hold the address block of an address list of
// entries names: each sheet prints the next 30.
void LabelMerge(benchmark::State& state)
{
    const auto entries = static_cast<int>(state.range(0));
    RCorvaneDocument document;
    auto list = std::make_unique<RAddressMergeData>();
    if (!list->OpenFile(RMBCString(WriteAddressList(entries).c_str()), 0))
    {
        std::fprintf(stderr, "print_bench: the address list did not open\n");
        std::exit(1);
    }
    RArray<unsigned char> addressBlock;
    addressBlock.Append(kAddressBlockField);
    const RMBCString caption = list->GetFieldsCaption(addressBlock);
    for (auto it = list->GetMergeListStart(); it != list->GetMergeListEnd(); ++it)
        (*it)->SetSelected(true);
    document.SetMergeData(std::move(list));
    NewLabelSheet(document,
                  [&](RComponentDocument& text)
                  {
                      SetText(text, RMBCString());
                      const std::unique_ptr<RInterface> access = text.GetInterface(kMergeFieldInterfaceId);
                      if (auto* fields = dynamic_cast<RMergeFieldInterface*>(access.get()))
                          fields->AppendMergeField(addressBlock, caption);
                  });
    RProject& project = *document.GetProject();
    if (!project.HasMergeFields())
    {
        std::fprintf(stderr, "print_bench: the labels hold no merge field\n");
        std::exit(1);
    }
    int sheets = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state)
    {
        project.Print(nullptr);
        state.PauseTiming();
        bytes = Setup().TakeOutput(&sheets);
        state.ResumeTiming();
    }
    state.counters["sheets_printed"] = sheets / static_cast<double>(state.iterations());
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    state.counters["s_per_sheet"] =
        benchmark::Counter(sheets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LabelMerge)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
