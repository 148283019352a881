// The built program started as a child process (an argument vector, no
// shell) from a scratch program folder, on the offscreen platform, where
// messages go to the error stream.
#include "platform/resources/ResourceLibrary.h"
#include "tests/app/ChildProgram.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/support/RunTool.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// Each case leaves out one library more than the start can do without: the first folder has
// neither Resource.dll nor Picker.dll, the second lacks only Picker.dll. Both expect message
// 10345, but the first takes its text through LibraryString with a null library, as that program
// folder has no resource library.
TEST_F(StartupTest, TheProgramEndsWithStatusOneWithoutItsLibraries)
{
    const std::filesystem::path built = std::filesystem::path(DESIGNER_PROGRAM).parent_path();
    const struct
    {
        const char* name;
        bool copyResourceLibrary;
        std::string message;
    } cases[] = {
        {"no resource library", false, LibraryString(nullptr, 10345)},
        {"no picker library", true, ResourceString(10345)},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string folder = m_Scratch.Path() + "program/";
        // Emptied for each case, since copy_file fails on a target that already exists.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(DESIGNER_PROGRAM, folder + "designer");
        std::filesystem::copy_file(built / "ProjectTypes.dat", folder + "ProjectTypes.dat");
        if (test.copyResourceLibrary)
            std::filesystem::copy_file(built / "Resource.dll", folder + "Resource.dll");
        // The current folder (the build's) holds both libraries: never used.
        const RRun run = RunProgram(folder + "designer", m_Scratch.Path() + "errors.txt");
        // The run has no end time, so the program must end by itself. RRun keeps -1 when the child
        // did not start or was ended by a signal, so 1 can only be the program's own exit code.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(test.message), std::string::npos) << run.errors;
    }
}

// After three seconds the child gets SIGTERM and must still exit normally with 0. Had it ended by
// the signal itself, or been killed after the further 20 seconds, the status would be -1.
TEST_F(StartupTest, TheProgramRunsWithItsFrameAndEndsWhenAsked)
{
    // A keyword project, so no start-up dialog waits for a user.
    const RRun run = RunProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt", {"-Certificate"},
                                std::chrono::seconds(3), m_Scratch.Path() + "home");
    EXPECT_EQ(run.status, 0) << run.errors;
    // Message 10346 is the one that ABarThatCannotBeCreatedStopsTheStartWithItsAlert expects; its
    // absence here shows that the bars were made.
    EXPECT_EQ(run.errors.find(ResourceString(10346)), std::string::npos) << run.errors;
}

// RunProgramUntil sends SIGTERM just once, so a program that only closed its dialog and ran on
// would be killed at the deadline and leave status -1 with "still running after SIGTERM" as its
// errors.
TEST_F(StartupTest, OneRequestToEndEndsTheProgramUnderItsStartUpDialog)
{
    // No keyword: the picker waits for a user, modal over a disabled frame.
    const RRun run = RunProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt", {},
                                std::chrono::seconds(3), m_Scratch.Path() + "home");
    EXPECT_EQ(run.status, 0) << run.errors;
}

// Builds a program folder that is complete but for one resource: Resource.dll is read, copied
// entry by entry without that template, and written anew. Picker.dll is copied as well, so that a
// missing library cannot be what stops the start.
TEST_F(StartupTest, ABarThatCannotBeCreatedStopsTheStartWithItsAlert)
{
    const std::filesystem::path built = std::filesystem::path(DESIGNER_PROGRAM).parent_path();
    const std::string folder = m_Scratch.Path() + "program/";
    std::filesystem::create_directories(folder);
    for (const char* file : {"designer", "ProjectTypes.dat", "Picker.dll"})
        std::filesystem::copy_file(built / file, folder + file);
    // The resource library without the main dialog bar's template.
    std::ifstream stream(built / "Resource.dll", std::ios::binary);
    std::vector<std::byte> bytes;
    // Stream buffer iterators take each byte as it is; formatted reading would skip bytes that
    // look like white space.
    for (std::istreambuf_iterator<char> it(stream), end; it != end; ++it)
        bytes.push_back(static_cast<std::byte>(*it));
    const LibraryReadResult read = ResourceLibrary::Read(std::move(bytes));
    // Stops here when the library could not be read, before its entries are used.
    ASSERT_TRUE(read.library);
    ResourceLibraryBuilder builder;
    // An entry is left out only when both type and name match, so other entries of type 5, and any
    // 11420 of another type, are kept.
    for (const ResourceEntry& entry : read.library->Entries())
        if (!(entry.type == ResourceName::FromId(5) && entry.name == ResourceName::FromId(11420)))
        {
            // Data gives a view into the library that was read; the braces copy its bytes for the
            // builder.
            const std::span<const std::byte> data = read.library->Data(entry);
            builder.Add(entry.type, entry.name, {data.begin(), data.end()});
        }
    const std::vector<std::byte> written = builder.Write();
    // The temporary stream is closed when the statement ends, so the library is complete on disk
    // before the child starts.
    std::ofstream(folder + "Resource.dll", std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));

    // The empty duration means no request to end: the call returns once the program has stopped by
    // itself.
    const RRun run = RunProgram(folder + "designer", m_Scratch.Path() + "errors.txt", {"-Certificate"}, {},
                                m_Scratch.Path() + "home");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(ResourceString(10346)), std::string::npos) << run.errors;
}

// Printing from a shell: a scratch home for the settings, where the PDF
// printer writes into the documents folder.
class ShellPrintTest : public StartupTest
{
protected:
    // RunProgram makes this folder the child's HOME, XDG_CONFIG_HOME and XDG_DATA_HOME and drops
    // XDG_DOCUMENTS_DIR, so neither settings nor documents of the user running the tests come in.
    std::string Home() const { return m_Scratch.Path() + "home"; }

    // A project of the keyword the program saves, in its own run.
    std::string SavedSign() { return SavedProject("-Sign", "sign.ikd"); }
    // Saves from an application inside the test process; only the printing runs as a child. The
    // checks are EXPECT ones because gtest's ASSERT macros cannot be used in a function that
    // returns a value. The path therefore comes back even when saving failed, and the size is
    // tested again before the first document is used.
    std::string SavedProject(const char* keyword, const char* name)
    {
        const std::string path = m_Scratch.Path() + name;
        RCorvaneApplication maker;
        maker.SetCommandLine({keyword});
        EXPECT_TRUE(maker.InitInstance());
        const std::vector<CDocument*> documents = maker.GetDocumentList();
        EXPECT_EQ(documents.size(), 1u);
        if (documents.size() == 1)
        {
            EXPECT_TRUE(dynamic_cast<RCorvaneDocument&>(*documents[0]).DoSave(RMBCString(path.c_str())));
        }
        DiscardChanges(maker);
        maker.ExitInstance();
        return path;
    }

    // Searches the whole home, as the PDF lies in a folder somewhere below it. A home that does
    // not exist sets the error code instead of throwing and gives an empty list, which the tests
    // for "nothing printed" rely on. An error on the way ends the search with the files found so
    // far.
    std::vector<std::string> PrintedFiles() const
    {
        std::vector<std::string> files;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(Home(), error), end; !error && it != end;
             it.increment(error))
            if (it->path().extension() == ".pdf")
                files.push_back(it->path().string());
        return files;
    }

    // No end time is given, so each printing run has to finish by itself. The error file is
    // truncated at every start, so it holds the messages of the last run only.
    RRun Print(std::vector<std::string> arguments)
    {
        return RunProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt", std::move(arguments), {},
                          Home());
    }
};

TEST_F(ShellPrintTest, ASignPrintsToOnePdfOfItsLetterPageAndTheRunEndsWell)
{
    const std::string sign = SavedSign();
    // Without the system's printers the default printer is the PDF printer.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--print-to", "PDF file", sign}, {"--print", sign}})
    {
        // Removes the first run's PDF, so that the count of one below holds for each run.
        std::filesystem::remove_all(Home());
        // --print goes to the default printer, so it is skipped where lpstat names a system
        // default. No answer from lpstat counts as no such printer.
        if (arguments.front() == "--print" &&
            RunTool({"lpstat", "-d"}).value_or("").find("destination:") != std::string::npos)
            continue;
        const RRun run = Print(arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        const std::vector<std::string> printed = PrintedFiles();
        ASSERT_EQ(printed.size(), 1u) << run.errors;
        // Named after the file, as File > Print names it.
        EXPECT_EQ(std::filesystem::path(printed[0]).filename(), "sign.ikd.pdf");
        const std::string info = RunTool({"pdfinfo", printed[0]}).value_or("");
        // pdfinfo's own column spacing is part of the match, and the line break keeps 1 from
        // matching 10. A letter sheet of 8.5 x 11 inches at 72 points to the inch is 612 x 792.
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Page size:       612 x 792 pts"), std::string::npos) << info;
    }
}

TEST_F(ShellPrintTest, WhatCannotBePrintedEndsWithStatusOneAndPrintsNothing)
{
    const std::string sign = SavedSign();
    const std::string damaged = m_Scratch.Path() + "damaged.ikd";
    std::ofstream(damaged) << "not a project";
    // The file is good and only the printer is wrong; the second run turns this round, so each
    // failure has one cause.
    const RRun unknown = Print({"--print-to", "No such printer", sign});
    EXPECT_EQ(unknown.status, 1) << unknown.errors;
    EXPECT_NE(unknown.errors.find("No such printer"), std::string::npos) << unknown.errors;
    const RRun bad = Print({"--print-to", "PDF file", damaged});
    EXPECT_EQ(bad.status, 1) << bad.errors;
    // The file is named before the reason it could not be read.
    EXPECT_NE(bad.errors.find(damaged + ": "), std::string::npos) << bad.errors;
    // The home is not cleared between the two runs, so this one look covers both.
    EXPECT_TRUE(PrintedFiles().empty());
}

TEST_F(ShellPrintTest, AnIncompleteCommandLineShowsTheUsageAndEndsWithStatusTwo)
{
    const std::string sign = SavedSign();
    // No file, neither printer nor file, and a switch where the printer's name belongs. The last
    // has an existing file at its end and must still be refused.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--print"}, {"--print-to"}, {"--print-to", "--print", sign}})
    {
        const RRun run = Print(arguments);
        // Status 2 sets a wrong command line apart from the 1 of a print that failed.
        EXPECT_EQ(run.status, 2) << arguments.size();
        EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
    }
    EXPECT_TRUE(PrintedFiles().empty());
}

// The child's input is /dev/null and nothing asks it to end, so a question between the sides would
// keep the run from finishing. Both sides must come as two pages of one file.
TEST_F(ShellPrintTest, ATwoSidedCardPrintsBothSidesWithoutWaitingForAnAnswer)
{
    const std::string card = SavedProject("-SideFoldHalfPageCard", "card.ikd");
    const RRun run = Print({"--print-to", "PDF file", card});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1u) << run.errors;
    const std::string info = RunTool({"pdfinfo", printed[0]}).value_or("");
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
}
} // namespace
