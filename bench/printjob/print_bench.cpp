// Print runs to the PDF printer: a full 5160 sheet of text labels (a real
// text component of the program's text server on the label), beside a plain
// PDF writer drawing the same 30 texts on the same page; a 3 x 3 sign poster;
// and merge runs on the 5160 sheet. Each file is removed after its run; the
// PDF folder setting points at a scratch folder while the benchmark runs.
#include "app/RCorvaneDocument.h"
#include "bench/printjob/LabelSheetFixtures.h"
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
    NewAddressLabelSheet(document, entries);
    RProject& project = *document.GetProject();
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
