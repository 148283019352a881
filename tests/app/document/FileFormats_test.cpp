// Which format takes which file, thumbnails, ready-made saving, and saving
// through the document.
#include "app/RIkd5FileFormat.h"
#include "app/RIkd5ReadyMadeFileFormat.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RVersionInfo.h"
#include "platform/controls/ControlDefs.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RBuffer.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "tests/app/document/DocumentFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

// Writes small projects to a scratch folder and checks which format recognises which file, what
// lands on disk beside it, and which formats a save offers. Saving a ready-made through Write
// opens a modal dialog, so a test queues a scripted answer in m_Runner before the call that shows
// it; SavedReadyMade bundles that sequence for the tests that just need a finished file. Save
// gives bytes and Put stores them, while Bytes loads a file back for comparison. The authoring
// flag is a program-wide global, so the destructor resets it, and it also has the runner check
// that its queued scripts were consumed.
class FileFormatTest : public DocumentFileTest
{
protected:
    FileFormatTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; }) {}
    ~FileFormatTest() override
    {
        m_Runner.CheckAllUsed();
        RApplication::m_gsApplicationGlobals.m_fAuthoring = false;
    }

    std::string Path(const char* name) const { return m_Scratch.Path() + name; }
    static YBytes Bytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return YBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    static void Put(const std::string& path, const YBytes& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    // A ready-made of a wide sign saved through the format's dialog.
    std::unique_ptr<RCorvaneDocument> SavedReadyMade(const std::string& path)
    {
        // The second argument makes the sign wide: it is the orientation that comes back as 1 when
        // the file is read again.
        std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5), 1);
        RIkd5ReadyMadeFileFormat format(document.get());
        // The script must be queued before Write, because Write shows dialog 1006 and returns only
        // after the script has closed it.
        m_Runner.Queue(1006, RDialogScript()
                                 .SetText(1002, "Spring Sale")
                                 .Do([](CDialog& dialog)
                                     {
                                         // The category is picked by its place in the combo box,
                                         // so this index follows the order of the list; the index
                                         // line test expects "Sale" from it.
                                         dialog.SendDlgItemMessage(1001, CB_SETCURSEL, 35, 0); // "Sale"
                                     })
                                 .Click(IDOK));
        format.Write(*document, RMBCString(path.c_str()));
        return document;
    }

    RScriptedModalRunner m_Runner;
};

TEST_F(FileFormatTest, CheckFileTellsNativeFromReadyMadeAndRefusesOtherFiles)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    Put(Path("native.gds"), Save(*document));
    SavedReadyMade(Path("ready.rdy"));
    std::ofstream(Path("text.gds")) << "not a chunk file";
    // The unnamed stream is closed at the end of the statement, which leaves a file of zero length
    // on disk.
    std::ofstream(Path("empty.gds"));

    // Recognising a file needs no document, so both formats are built on a null one here.
    RIkd5FileFormat native(nullptr);
    RIkd5ReadyMadeFileFormat readyMade(nullptr);
    const struct
    {
        const char* file;
        bool native;
        bool readyMade;
    } rows[] = {
        {"native.gds", true, false},
        {"ready.rdy", false, true},
        {"text.gds", false, false},
        {"empty.gds", false, false},
        {"missing.gds", false, false},
    };
    for (const auto& row : rows)
    {
        // The three checks must agree row by row: a native file is refused by the ready-made
        // format and the reverse, and text, empty and missing files give false from both without
        // throwing.
        const RMBCString path(Path(row.file).c_str());
        EXPECT_EQ(native.CheckFile(path), row.native) << row.file;
        EXPECT_EQ(readyMade.CheckFile(path), row.readyMade) << row.file;
        EXPECT_EQ(IsReadyMadeFile(path), row.readyMade) << row.file;
    }
}

TEST_F(FileFormatTest, ThumbnailIsABitmapOrNothing)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    Put(Path("with.gds"), Save(*document));
    Put(Path("without.gds"), Save(*document, kWriteNoThumbnail));
    {
        // A TMBN whose picture is a vector drawing.
        RChunkStorage storage(RMBCString(Path("vector.gds").c_str()), 1);
        // The picture is written as the content of this chunk, so the chunk has to be open before
        // the buffer goes in, and SelectParentChunk leaves it again before the storage is closed.
        storage.AddChunk(RCorvaneDocument::kThumbnailTag);
        const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
        storage << RBuffer(svg.data(), static_cast<std::uint32_t>(svg.size()));
        storage.SelectParentChunk();
        storage.Close();
    }
    RIkd5FileFormat format(nullptr);
    const std::unique_ptr<RBitmapImage> thumbnail = format.GetThumbnail(RMBCString(Path("with.gds").c_str()));
    // An assertion that ends the test here, since the next line dereferences the pointer.
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_GT(thumbnail->GetWidthInPixels(), 0u);
    // Three different causes end in the same null result: no thumbnail chunk, a thumbnail that is
    // not a bitmap, and no file at all.
    EXPECT_EQ(format.GetThumbnail(RMBCString(Path("without.gds").c_str())), nullptr);
    EXPECT_EQ(format.GetThumbnail(RMBCString(Path("vector.gds").c_str())), nullptr);
    EXPECT_EQ(format.GetThumbnail(RMBCString(Path("missing.gds").c_str())), nullptr);
}

TEST_F(FileFormatTest, AReadyMadeHasItsRecordFirstAndItsIndexLineBeside)
{
    SavedReadyMade(Path("sale.rdy"));
    const YBytes bytes = Bytes(Path("sale.rdy"));
    // The order counts as well as the presence: the ready-made's own record precedes the thumbnail
    // and the project, while a native file starts with TMBN.
    EXPECT_EQ(TopLevelTags(bytes), (std::vector<std::string>{"REDY", "TMBN", "IKD5"}));
    RVersionInfo version;
    version.GetVersionInfo();
    // The index line takes the ready-made's path with the extension replaced, so sale.rdy gets
    // sale.csv.
    const YBytes line = Bytes(Path("sale.csv"));
    EXPECT_EQ(std::string(line.begin(), line.end()),
              "Spring Sale\tSale\t0\t1\t" + std::to_string(version.GetVersionNumber()) + "\n");

    // It opens again, through the ready-made format only.
    RCorvaneDocument opened;
    RIkd5ReadyMadeFileFormat format(&opened);
    // Read is given the document to fill; the project it creates must still be wide, as
    // SavedReadyMade made it.
    format.Read(opened, RMBCString(Path("sale.rdy").c_str()));
    ASSERT_NE(opened.GetProject(), nullptr);
    EXPECT_EQ(opened.GetProject()->GetOrientation(), 1);
}

TEST_F(FileFormatTest, AReadyMadeWithoutAnExtensionOrNamedCsv)
{
    // With no extension to replace, .csv is appended, so "plain" gets "plain.csv".
    SavedReadyMade(Path("plain"));
    EXPECT_TRUE(std::filesystem::exists(Path("plain.csv")));

    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    RIkd5ReadyMadeFileFormat format(document.get());
    // The dialog is answered with OK, so the refusal that follows comes from the file name and not
    // from a cancel.
    m_Runner.Queue(1006, RDialogScript().SetText(1002, "Self").Click(IDOK));
    try
    {
        // Replacing the extension of x.csv gives x.csv again, so the ready-made and its index line
        // would claim the same file.
        format.Write(*document, RMBCString(Path("x.csv").c_str()));
        // Reached only if Write returns normally, which counts as a failure because the call has
        // to throw.
        ADD_FAILURE() << "x.csv saved";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kCannotOpenOrWrite);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("x.csv")));
}

TEST_F(FileFormatTest, CancelWritesNothingButTheConversionSavesAnyway)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    {
        RIkd5ReadyMadeFileFormat format(document.get());
        // The same cancel is scripted twice in this test: Write gives up and leaves neither file,
        // whereas SaveReadyMade goes on and writes both.
        m_Runner.Queue(1006, RDialogScript().Click(IDCANCEL));
        format.Write(*document, RMBCString(Path("cancelled.rdy").c_str()));
        EXPECT_FALSE(std::filesystem::exists(Path("cancelled.rdy")));
        EXPECT_FALSE(std::filesystem::exists(Path("cancelled.csv")));
    }
    {
        // No name map names the document: the question comes and is cancelled.
        RIkd5ReadyMadeFileFormat format(document.get());
        m_Runner.Queue(1006, RDialogScript().Click(IDCANCEL));
        format.SaveReadyMade(RMBCString(Path("converted.rdy").c_str()));
        EXPECT_TRUE(IsReadyMadeFile(RMBCString(Path("converted.rdy").c_str())));
        EXPECT_TRUE(std::filesystem::exists(Path("converted.csv")));
        // With the question cancelled no category was chosen, and the info says so with
        // kNoCategory instead of keeping a guess.
        EXPECT_EQ(format.GetReadyMadeInfo().m_CategoryId, RReadyMadeInfo::kNoCategory);
    }
}

TEST_F(FileFormatTest, SavingOffersTheReadyMadeFormatInAuthoringOnly)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    for (bool authoring : {false, true})
    {
        RApplication::m_gsApplicationGlobals.m_fAuthoring = authoring;
        RFileFormatCollection formats;
        document->GetSaveFileFormats(formats);
        // The size is asserted before the entries are indexed, because element 1 exists in the
        // authoring pass alone.
        ASSERT_EQ(formats.GetFormats().size(), authoring ? 2u : 1u);
        EXPECT_NE(dynamic_cast<RIkd5FileFormat*>(formats.GetFormats()[0].get()), nullptr);
        EXPECT_EQ(formats.GetFormats()[0]->GetFileType().GetExtensions(), std::vector<RMBCString>{"GDS"});
        if (authoring)
        {
            EXPECT_NE(dynamic_cast<RIkd5ReadyMadeFileFormat*>(formats.GetFormats()[1].get()), nullptr);
        }
    }
}

TEST_F(FileFormatTest, SaveWritesANativeFileAndAnUnchangedReadyMadeIsWrittenAgain)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    ASSERT_TRUE(document->DoSave(RMBCString(Path("card.gds").c_str())));
    EXPECT_FALSE(document->IsModified());
    RIkd5FileFormat native(nullptr);
    EXPECT_TRUE(native.CheckFile(RMBCString(Path("card.gds").c_str())));

    // An unchanged document whose file is a ready-made is saved all the same.
    SavedReadyMade(Path("old.rdy"));
    document->SetPathName(Path("old.rdy").c_str());
    // With the flag cleared, the rewrite can only be due to the document's file being a
    // ready-made, not to pending changes.
    document->SetModifiedFlag(FALSE);
    const auto before = std::filesystem::last_write_time(Path("old.rdy"));
    // Moving the time stamp back an hour makes a rewrite visible even where the file system's
    // clock is coarse; comparing with the untouched stamp could show two equal times.
    std::filesystem::last_write_time(Path("old.rdy"), before - std::chrono::hours(1));
    ASSERT_TRUE(document->OnSave());
    EXPECT_GT(std::filesystem::last_write_time(Path("old.rdy")), before - std::chrono::hours(1));
}

} // namespace
