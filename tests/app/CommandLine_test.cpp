/*
 * Checks how the words of a command line turn into project parameters or into files to open. The
 * tests go from the parser alone, through the keyword table's lookup, to whole starts by way of
 * InitInstance. StartWith carries the whole starts: it hands over the arguments, starts the
 * application and collects the documents of its first document template. The starts that need a
 * file first save one with a separate application object, which has exited before the application
 * under test is made.
 */
#include "app/CommandLineKeywords.h"
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "platform/window/CWnd.h"
#include "tests/app/StartupTestSupport.h"

#include <fstream>

namespace
{
// What a case expects of the parser. Only hasParams lacks a default, so {false} is a full entry;
// the other three are compared only when hasParams is true.
struct RParsed
{
    bool hasParams;
    EProjType type = 0;
    std::int32_t orientation = 0;
    std::int32_t paper = 0;
};

TEST_F(StartupTest, KeywordSwitchesCollectOneProjectsParams)
{
    // Switches add up whatever their order, and a later one replaces an earlier one of its kind:
    // -Banner sets type 21, then -Certificate makes it 1. Fields that no switch names are expected
    // to stay 0, so -Wide alone gives {0, 1, 0}.
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        RParsed parsed;
        const char* fileName;
    } cases[] = {
        {"a single dash", {"-banner"}, {true, 21, 0, 0}, ""},
        {"two dashes, upper case", {"--BANNER"}, {true, 21, 0, 0}, ""},
        {"not a switch is a file", {"Banner"}, {false}, "Banner"},
        {"type, orientation, paper", {"-Banner", "-Wide", "-A4"}, {true, 21, 1, 2}, ""},
        {"in another order", {"-A4", "-Banner", "-Wide"}, {true, 21, 1, 2}, ""},
        {"orientation alone keeps the defaults", {"-Wide"}, {true, 0, 1, 0}, ""},
        {"a later type wins", {"-Banner", "-Certificate"}, {true, 1, 0, 0}, ""},
        {"tall after wide", {"-Wide", "-Tall"}, {true, 0, 0, 0}, ""},
        {"sign and blank page are one type", {"-Sign"}, {true, 0, 0, 0}, ""},
        {"an unknown switch sets nothing", {"-Nonsense"}, {false}, ""},
        {"a slash starts an absolute path", {"/Banner"}, {false}, "/Banner"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new application and info for each case, so no parameters carry over from the case
        // before.
        RCorvaneApplication application;
        application.SetCommandLine(test.arguments);
        RCommandLineInfo info(application);
        application.ParseCommandLine(info);
        // Fatal on purpose: it ends the test before the cast below could dereference a null
        // pointer.
        ASSERT_EQ(info.m_pParams != nullptr, test.parsed.hasParams);
        if (test.parsed.hasParams)
        {
            const auto& params = *static_cast<const RProjectParams*>(info.m_pParams.get());
            EXPECT_EQ(params.GetProjectType(), test.parsed.type);
            EXPECT_EQ(params.GetOrientation(), test.parsed.orientation);
            EXPECT_EQ(params.GetPaperSize(), test.parsed.paper);
        }
        // Outside a start the start folder is unknown: names stay as given.
        EXPECT_EQ(std::string(info.m_strFileName.GetString()), test.fileName);
    }
}

TEST(CommandLineKeywords, TheTableMatchesWithoutCaseAndTheFirstRowWins)
{
    // Pins the number of rows, so adding or removing a keyword means changing this count too.
    ASSERT_EQ(kCommandLineKeywordTable.size(), 109u);
    // The texts mix upper and lower case and carry no dash: the lookup takes the bare keyword.
    // Kinds are given partly by name and partly as plain numbers.
    const struct
    {
        const char* text;
        std::uint32_t kind;
        std::uint32_t value;
    } cases[] = {
        {"blankpage", RCommandLineKeyword::kProjectType, 0},
        {"TopFoldEmbossedHalfPage", 0, 112},
        {"label3113", 0, 147},
        {"egreeting", 0, 74},
        {"TALL", RCommandLineKeyword::kOrientation, 0},
        {"b5", RCommandLineKeyword::kPaperSize, 3},
        {"tabloid", 2, 4},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.text);
        const RCommandLineKeyword* keyword = FindCommandLineKeyword(RMBCString(test.text));
        ASSERT_NE(keyword, nullptr);
        EXPECT_EQ(keyword->kind, test.kind);
        EXPECT_EQ(keyword->value, test.value);
    }
    // A miss is answered with null, not with a default row.
    EXPECT_EQ(FindCommandLineKeyword(RMBCString("Label5199")), nullptr);
}

// Starts with the arguments; answers the documents made.
std::vector<RCorvaneDocument*> StartWith(RCorvaneApplication& application, std::vector<std::string> arguments)
{
    // The arguments must be in place before InitInstance, which acts on them.
    application.SetCommandLine(std::move(arguments));
    std::vector<RCorvaneDocument*> documents;
    // A failed start gives the same empty list as a start without documents, so callers check the
    // size before they index.
    if (!application.InitInstance())
        return documents;
    // A document of another class would leave a null entry here. The pointers do not own their
    // documents, so callers use them before ExitInstance.
    for (CDocument* document : application.GetDocTemplates().front()->GetDocuments())
        documents.push_back(dynamic_cast<RCorvaneDocument*>(document));
    return documents;
}

TEST_F(StartupTest, AKeywordProjectIsMadeInsteadOfTheStartupDialog)
{
    RCorvaneApplication application;
    // -Certificate gives type 1 and -Wide orientation 1; no paper is named, so its size stays at
    // 0.
    const std::vector<RCorvaneDocument*> documents = StartWith(application, {"-Certificate", "-Wide"});
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_NE(documents[0], nullptr);
    const RProjectParams* params = documents[0]->GetProjectParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetProjectType(), 1);
    EXPECT_EQ(params->GetOrientation(), 1);
    EXPECT_EQ(params->GetPaperSize(), 0);
    // The record is the table's record of the type.
    EXPECT_EQ(params->GetProjInfo().m_ProjectType,
              RProjInfoTable::TheProjInfoTable().GetProjInfo(1)->m_ProjectType);
    EXPECT_FALSE(application.WasStartupDialogShown());
    application.ExitInstance();
}

TEST_F(StartupTest, AFileOnTheCommandLineDisablesTheKeywords)
{
    // The file is taken against the folder the program started in, before
    // start-up makes the program folder current; opening it is the framework's.
    const std::string card = m_Scratch.Path() + "card.ikd";
    {
        // A sign saved by the program.
        RCorvaneApplication maker;
        // -Sign gives type 0, which the second start below can tell from the banner's 21.
        const std::vector<RCorvaneDocument*> made = StartWith(maker, {"-Sign"});
        ASSERT_EQ(made.size(), 1u);
        ASSERT_TRUE(made[0]->DoSave(RMBCString(card.c_str())));
        maker.ExitInstance();
    }
    // The current folder belongs to the whole process. It is put back right after the start and
    // before the assertions, since a failing one would leave the test early and the later tests in
    // the wrong folder.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(m_Scratch.Path());
    RCorvaneApplication application;
    // The bare name can only be found through the scratch folder, and -Banner stands first, so the
    // file has to win over a keyword already read.
    const std::vector<RCorvaneDocument*> documents = StartWith(application, {"-Banner", "card.ikd"});
    std::filesystem::current_path(started);
    ASSERT_EQ(documents.size(), 1u);
    // The file's sign, not a banner.
    ASSERT_NE(documents[0]->GetProjectParams(), nullptr);
    EXPECT_EQ(documents[0]->GetProjectParams()->GetProjectType(), 0);
    // The list must hold exactly one entry, with the full path although only the bare name was
    // given.
    EXPECT_EQ(application.GetRecentFileList(), std::vector<RMBCString>{RMBCString(card.c_str())});
    EXPECT_EQ(std::string(documents[0]->GetPathName().GetString()), m_Scratch.Path() + "card.ikd");
    // A named file shows no start-up dialog.
    EXPECT_FALSE(application.WasStartupDialogShown());
    application.ExitInstance();
}

TEST_F(StartupTest, EveryFileOnTheCommandLineOpensInOrder)
{
    const std::string sign = m_Scratch.Path() + "sign.ikd";
    const std::string certificate = m_Scratch.Path() + "certificate.ikd";
    // Each project is saved by an application of its own, which ends with its pass of the loop.
    for (const auto& [keyword, path] : {std::pair{"-Sign", sign}, std::pair{"-Certificate", certificate}})
    {
        RCorvaneApplication maker;
        const std::vector<RCorvaneDocument*> made = StartWith(maker, {keyword});
        ASSERT_EQ(made.size(), 1u);
        ASSERT_TRUE(made[0]->DoSave(RMBCString(path.c_str())));
        maker.ExitInstance();
    }
    RCorvaneApplication application;
    // The certificate was saved last but is named first, so the order checked below is that of the
    // command line, not that of saving.
    const std::vector<RCorvaneDocument*> documents = StartWith(application, {certificate, sign});
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(std::string(documents[0]->GetPathName().GetString()), certificate);
    EXPECT_EQ(std::string(documents[1]->GetPathName().GetString()), sign);
    EXPECT_FALSE(application.WasStartupDialogShown());
    DiscardChanges(application);
    application.ExitInstance();
}

TEST_F(StartupTest, AFileThatFailsToOpenIsReportedAndTheStartupDialogFollows)
{
    const std::string damaged = m_Scratch.Path() + "damaged.ikd";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the program reads it.
    std::ofstream(damaged) << "not a project";
    // The answers to the alert and to the picker are set up before the start, because both come up
    // while InitInstance runs.
    AnswerAlerts(1);
    QueueClosedPicker();
    RCorvaneApplication application;
    // An empty list alone could also mean a failed start; the dialog flag and the single alert
    // below show that the start went on past the file.
    EXPECT_TRUE(StartWith(application, {damaged}).empty());
    EXPECT_TRUE(application.WasStartupDialogShown());
    const std::vector<std::string> alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(alerts[0].empty());
    application.ExitInstance();
}
} // namespace
