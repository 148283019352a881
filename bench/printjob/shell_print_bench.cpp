// Printing from the shell as a whole process: each iteration runs
// `designer --print-to "PDF file" project` to its end, on projects the
// program's own classes made and saved: a 5160 sheet, the same sheet merging
// a 3,000-entry address list (100 sheets), and a sign (the start-up cost).
// Reported per process: seconds, pages, PDF bytes and peak resident memory
// (wait4). The per-sheet cost is the difference of the two label runs over
// their 99 extra sheets, to set beside print_bench's LabelMerge s_per_sheet.
#include "bench/printjob/LabelSheetFixtures.h"
#include "bench/printjob/PdfBenchSetup.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "printing/RSelectListTypeDialog.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace
{

struct RShellRun
{
    bool printed = false;
    int pages = 0;
    std::uintmax_t bytes = 0;
    long peakKilobytes = 0;
};

// The project made by make, saved once under name in the run's scratch
// folder: never a file an earlier build left behind.
std::string SavedProject(const std::string& name, const std::function<void(RCorvaneDocument&)>& make)
{
    const std::string path = (Setup().folder / (name + ".gds")).string();
    if (!std::filesystem::exists(path))
    {
        RCorvaneDocument document;
        make(document);
        if (!document.DoSave(RMBCString(path.c_str())))
        {
            std::fprintf(stderr, "shell_print_bench: %s could not be saved\n", path.c_str());
            std::exit(1);
        }
    }
    return path;
}

// The program, printing project to the PDF printer under a home of its own.
RShellRun PrintFromTheShell(const std::string& project)
{
    const std::filesystem::path home = Setup().folder / "home";
    std::filesystem::create_directories(home);
    std::string program = std::string(DESIGNER_RUNTIME_DIR) + "/designer";
    std::vector<std::string> arguments{program, "--print-to", "PDF file", project};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string text(*variable);
        if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0)
            variables.push_back(text);
    }
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="})
        variables.push_back(name + home.string());
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    RShellRun run;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return run;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.printed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKilobytes = usage.ru_maxrss;

    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    {
        if (entry.path().extension() != ".pdf")
            continue;
        run.bytes += entry.file_size();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
            run.pages += pdf.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
        std::filesystem::remove(entry.path());
    }
    return run;
}

void ShellPrint(benchmark::State& state, const std::string& name, const std::function<void(RCorvaneDocument&)>& make)
{
    const std::string project = SavedProject(name, make);
    RShellRun run;
    long peak = 0;
    for (auto _ : state)
    {
        run = PrintFromTheShell(project);
        if (!run.printed)
        {
            state.SkipWithError("the program did not print");
            return;
        }
        peak = std::max(peak, run.peakKilobytes);
    }
    state.counters["pages"] = run.pages;
    state.counters["pdf_bytes"] = static_cast<double>(run.bytes);
    state.counters["peak_rss_kb"] = static_cast<double>(peak);
    state.counters["s_per_process"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LabelSheet(RCorvaneDocument& document)
{
    document.SetPrinterA(Setup().pdf);
    NewLabelSheet(document, [](RComponentDocument& text)
                  { SetText(text, RMBCString("Ann Smith\n1 Main St\nSpringfield IL 62701")); });
}

// The list is made as a user makes it, through the list type question
// (address list), so the saved project keeps it.
void MergedLabelSheets(RCorvaneDocument& document)
{
    RScriptedModalRunner runner([](const std::string& message)
                                { std::fprintf(stderr, "shell_print_bench: %s\n", message.c_str()); });
    runner.Queue(RSelectListTypeDialog::kTemplateId, RDialogScript().Click(IDOK));
    if (document.GetMergeData(true) == nullptr)
    {
        std::fprintf(stderr, "shell_print_bench: no address list\n");
        std::exit(1);
    }
    NewAddressLabelSheet(document, 3000);
}

void Sign(RCorvaneDocument& document)
{
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = SignRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), true, false);
}

BENCHMARK_CAPTURE(ShellPrint, label_sheet, "label_sheet", LabelSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ShellPrint, merge_3000, "merge_3000", MergedLabelSheets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ShellPrint, sign, "sign", Sign)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
