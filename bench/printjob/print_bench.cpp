// Print runs to the PDF printer: a full 5160 sheet of text labels (a real
// text component of the program's text server on the label), beside a plain
// PDF writer drawing the same 30 texts on the same page; a 3 x 3 sign poster;
// and merge runs on the 5160 sheet. Each file is removed after its run; the
// PDF folder setting points at a scratch folder while the benchmark runs.
#include "app/RCorvaneDocument.h"
#include "bench/support/TwelveMegapixelPicture.h"
#include "app/RProjectParams.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RBufferStream.h"
#include "framework/config/ConfigurationLevels.h"
#include "framework/merge/RMergeData.h"
#include "framework/printing/RPrintManager.h"
#include "platform/system/Files.h"
#include "printing/RPrintPrefs.h"
#include "projects/RLabelProject.h"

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
#include <memory>
#include <string>
#include <utility>

namespace
{

class RPrintSettings : public TConfiguration<RCorvaneUserConfiguration>
{
};

// The Qt application, the scratch PDF folder and the print manager, once.
struct RBenchSetup
{
    RBenchSetup()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = std::make_unique<QGuiApplication>(argc, argv);
        folder = std::filesystem::temp_directory_path() / ("print_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        hadFolder = RPrintSettings().GetStringValue(RPrintManager::kPdfFolderSetting, previousFolder);
        RPrintSettings().SetStringValue(RPrintManager::kPdfFolderSetting, (folder.string() + "/").c_str());
        pdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
        // The program's component servers, as the program loads them.
        previousProgramFolder = ProgramFolder();
        SetProgramFolder(DESIGNER_RUNTIME_DIR);
        servers.LoadComponentServers();
        previousManager = RApplication::m_gsApplicationGlobals.m_pComponentManager;
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &servers;
    }
    ~RBenchSetup()
    {
        RApplication::m_gsApplicationGlobals.m_pComponentManager = previousManager;
        SetProgramFolder(previousProgramFolder);
        RPrintSettings().SetStringValue(RPrintManager::kPdfFolderSetting,
                                        hadFolder ? previousFolder : RMBCString());
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Bytes of the files written since the last call; they are removed.
    std::uintmax_t TakeOutput()
    {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            bytes += entry.file_size();
            std::filesystem::remove(entry.path());
        }
        return bytes;
    }

    int argc = 1;
    char name[12] = "print_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application;
    std::filesystem::path folder;
    RMBCString previousFolder;
    bool hadFolder = false;
    RPrinter* pdf = nullptr;
    RComponentManager servers;
    RComponentManager* previousManager = nullptr;
    std::string previousProgramFolder;
};

RBenchSetup& Setup()
{
    static RBenchSetup setup;
    return setup;
}

class REntry : public RMergeEntry
{
public:
    explicit REntry(RMBCString name) : m_Name(std::move(name)) {}
    const RMBCString& GetField(unsigned char) const override { return m_Name; }
    const RMBCString& GetName() const override { return m_Name; }
    void Write(RStorage&) const override {}

private:
    RMBCString m_Name;
};

class RBenchList : public RMergeData
{
public:
    explicit RBenchList(int entries)
    {
        for (int i = 0; i < entries; ++i)
        {
            auto* entry = new REntry(RMBCString("Entry " + std::to_string(i)));
            entry->SetSelected(true);
            InsertMergeEntry(entry);
        }
    }
    const RMBCString& GetFieldTitle(unsigned char) const override { return GetEmptyMergeString(); }
    bool ChooseField(RArray<unsigned char>&) override { return false; }
    int GetListKind() const override { return 1; }
    RMergeEntry* CloneEntry(const RMergeEntry& entry) const override { return new REntry(entry.GetName()); }
    void ReadList(RStorage&) override {}
    void ImportList(RStorage&) override {}
    void GetFileText(RMBCString&, bool) const override {}
    void GetFileFilter(RMBCString& filter, bool) const override { filter = RMBCString("List|*.lst"); }
};

// A label that takes merge fields, so the sheet advances through the list.
class RMergeLabelPanel : public RLabelPanel
{
public:
    using RLabelPanel::RLabelPanel;
    bool HasMergeFields() const override { return true; }
};

class RMergeLabelProject : public RLabelProject
{
public:
    using RLabelProject::RLabelProject;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        return new RMergeLabelPanel(index, printer, this, GetDocument(), flag);
    }
};

// 5160: 3 x 10 labels of 2.625 x 1 inch.
RProjInfo LabelRecord()
{
    RProjInfo record;
    record.m_Category = 6;
    record.m_ProjectType = 44;
    record.m_Flags = 0;
    record.m_PanelsPerSide = 1;
    record.m_Layout.m_PanelSize = {2.625f, 1.0f};
    record.m_Layout.m_Columns = 3;
    record.m_Layout.m_Rows = 10;
    record.m_Layout.m_Margins = {0.1875f, 0.5f};
    record.m_Layout.m_Pitch = {2.75f, 1.0f};
    record.m_Layout.m_CardSize = {2.625f, 1.0f};
    record.m_MaxItemCount = 1;
    return record;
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

template <class TProject>
std::unique_ptr<RProject> MakeProject(RCorvaneDocument& document, const RProjInfo& record)
{
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    auto project = std::make_unique<TProject>(&document, RProjectParams(record.m_ProjectType, 0, 0, record));
    project->Initialize(Setup().pdf, 0, false);
    return project;
}

// The label's text block: one text component of the text server on the label.
void AddLabelText(RCorvaneDocument& document)
{
    const RMBCString type("Text");
    const RComponentAttributes attributes = RCorvaneDocument::GetDefaultComponentAttributes(type);
    std::unique_ptr<RComponentDocument> text = Setup().servers.CreateNewComponent(
        type, &document, nullptr, attributes, RRealVectorRect(RRealRect(144, 144, 3600, 1296)), 0);
    if (text == nullptr)
    {
        std::fprintf(stderr, "print_bench: no text component (are the component servers built?)\n");
        std::exit(1);
    }
    document.AddComponentAction(std::move(text), true);
}

void LabelSheet(benchmark::State& state)
{
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = LabelRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), true, false);
    AddLabelText(document);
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
                painter.drawText(QRect(x + 60, y + 60, 1455, 480), Qt::AlignLeft | Qt::TextWordWrap, "Text");
            }
        }
        bytes = std::size_t(buffer.size());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PlainPdfWriterSheet)->Unit(benchmark::kMillisecond);

// The sign's photo: an image component of the program's image server over most of the panel.
void AddSignPhoto(RCorvaneDocument& document)
{
    const RMBCString type("Image");
    std::unique_ptr<RComponentDocument> photo =
        Setup().servers.CreateNewComponent(type, &document, nullptr, RCorvaneDocument::GetDefaultComponentAttributes(type),
                                           RRealVectorRect(RRealRect(720, 720, 10080, 7740)), 0);
    const std::unique_ptr<RInterface> access = photo ? photo->GetInterface(kImageInterfaceId) : nullptr;
    auto* image = dynamic_cast<RImageInterface*>(access.get());
    if (image == nullptr)
    {
        std::fprintf(stderr, "print_bench: no image component (are the component servers built?)\n");
        std::exit(1);
    }
    RBufferStream stream(TwelveMegapixelJpeg().GetBuffer(), TwelveMegapixelJpeg().GetBufferSize());
    image->LoadFromStorage(stream, stream.GetSize(), nullptr, nullptr);
    document.AddComponentAction(std::move(photo), true);
}

// Resident memory in kilobytes: now, or the peak since the last ResetPeakResident.
long ResidentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void SignPoster(benchmark::State& state)
{
    const auto tiles = static_cast<int>(state.range(0));
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = SignRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), true, false);
    AddSignPhoto(document);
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

void LabelMerge(benchmark::State& state)
{
    const auto entries = static_cast<int>(state.range(0));
    RCorvaneDocument document;
    document.SetMergeData(std::make_unique<RBenchList>(entries));
    std::unique_ptr<RProject> project = MakeProject<RMergeLabelProject>(document, LabelRecord());
    RPrinterStatus& status = *RPrintManager::GetPrintManager().GetStatus();
    double sheets = 0;
    for (auto _ : state)
    {
        project->Print(nullptr);
        sheets += status.GetPagesPrinted();
        state.PauseTiming();
        Setup().TakeOutput();
        state.ResumeTiming();
    }
    state.counters["sheets_printed"] = sheets / static_cast<double>(state.iterations());
    state.counters["s_per_sheet"] =
        benchmark::Counter(sheets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LabelMerge)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
