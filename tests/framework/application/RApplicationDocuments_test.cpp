/*
 * Exercises the application object's document handling: a new-file command creates a document and
 * can be recorded in a script, replaying the script creates another, and files are opened through
 * the registered formats. The fixture registers one document type with one file format up front,
 * because both creating and opening documents depend on that registration. Extension matching and
 * the filter text are tested apart from the application.
 */
#include "framework/application/RFileNewAction.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/fileformats/RFileFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace
{
class DocumentApplicationTest : public ::testing::Test
{
protected:
    DocumentApplicationTest()
    {
        RFileFormatCollection formats;
        formats.Add(std::make_unique<RNativeFileFormat>(RFileType("Designs", {"dsn"})));
        m_App.RegisterDocument([] { return std::make_unique<RStandaloneDocument>(); }, std::move(formats));
    }
    RStandaloneApplication m_App;
};

TEST_F(DocumentApplicationTest, ReplayingOneNewFileActionMakesOneDocument)
{
    m_App.GetScript().StartRecording();
    m_App.OnFileNew();
    EXPECT_EQ(m_App.GetDocuments().size(), 1u);
    ASSERT_EQ(m_App.GetScript().CountEntries(), 1u);
    m_App.GetScript().StopRecording();

    // Replay performs the single recorded action, so the documents go from 1 to 2, while the
    // script keeps its 1 entry.
    EXPECT_TRUE(m_App.ReplayScript());
    EXPECT_EQ(m_App.GetDocuments().size(), 2u);
    EXPECT_EQ(m_App.GetScript().CountEntries(), 1u);
}

TEST_F(DocumentApplicationTest, ReplayWhileRecordingRecordsNothing)
{
    m_App.GetScript().StartRecording();
    m_App.OnFileNew();
    // Recording is still on, so a replayed action that was recorded again would raise the count to
    // 2.
    EXPECT_TRUE(m_App.ReplayScript());
    EXPECT_EQ(m_App.GetScript().CountEntries(), 1u);
}

TEST_F(DocumentApplicationTest, SendingRecordsWithoutPerforming)
{
    EXPECT_FALSE(m_App.SendAction(std::make_unique<RFileNewAction>(&m_App))); // not recording
    m_App.GetScript().StartRecording();
    EXPECT_TRUE(m_App.SendAction(std::make_unique<RFileNewAction>(&m_App)));
    EXPECT_TRUE(m_App.GetDocuments().empty());
    EXPECT_EQ(m_App.CreateScriptAction("SomethingElse", m_App.GetScript()), nullptr);
}

TEST_F(DocumentApplicationTest, OpenFileReadsKnownTypesAndKeepsRecentFiles)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "designer-app-docs";
    std::filesystem::create_directories(folder);
    // The upper-case extension differs from the registered "dsn", so writing and opening succeed
    // only when case is ignored.
    const std::string path = (folder / "card.DSN").string();
    RStandaloneDocument saved;
    m_App.GetFileFormats().FindWriter(path.c_str())->Write(saved, path.c_str());

    EXPECT_NE(m_App.OpenFile(path.c_str()), nullptr);
    EXPECT_EQ(m_App.OpenFile((folder / "card.txt").string().c_str()), nullptr); // no format
    EXPECT_EQ(m_App.OpenFile((folder / "missing.dsn").string().c_str()), nullptr);
    EXPECT_EQ(m_App.GetDocuments().size(), 1u);
    // The list holds four paths: after f0 to f4 it is f4, f3, f2, f1, and adding f2 again moves it
    // to the front instead of dropping f1.
    for (int i = 0; i < 5; ++i)
        m_App.AddToRecentFileList(("f" + std::to_string(i)).c_str());
    m_App.AddToRecentFileList("f2");
    const std::vector<RMBCString> expected = {"f2", "f4", "f3", "f1"};
    EXPECT_EQ(m_App.GetRecentFiles(), expected);
    std::filesystem::remove_all(folder);
}

TEST(RFileTypeTest, MatchesExtensionsWithoutCase)
{
    const RFileType type("Designs", {"dsn", "tpl"});
    EXPECT_TRUE(type.MatchesPath("/a/b.DSN"));
    EXPECT_TRUE(type.MatchesPath("x.tpl"));
    // A bare name without a dot has no extension, even when it spells one.
    EXPECT_FALSE(type.MatchesPath("dsn"));
    EXPECT_FALSE(type.MatchesPath("x.dsnx"));
    EXPECT_EQ(type.GetFilter(), RMBCString("Designs (*.dsn *.tpl)"));
}
} // namespace
