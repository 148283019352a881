#include "printing/RPrintPrefs.h"

#include "framework/merge/RMergeData.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "printing/RPrintPrefsKinds.h"
#include "tests/framework/printing/PrintingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

class REntry : public RMergeEntry
{
public:
    const RMBCString& GetField(unsigned char) const override { return GetEmptyMergeString(); }
    const RMBCString& GetName() const override { return GetEmptyMergeString(); }
    void Write(RStorage&) const override {}
};

// A list of n entries, none from a file.
class RTestList : public RMergeData
{
public:
    explicit RTestList(int entries)
    {
        for (int i = 0; i < entries; ++i)
            InsertMergeEntry(new REntry);
    }
    const RMBCString& GetFieldTitle(unsigned char) const override { return GetEmptyMergeString(); }
    bool ChooseField(RArray<unsigned char>&) override { return false; }
    int GetListKind() const override { return 2; }
    RMergeEntry* CloneEntry(const RMergeEntry&) const override { return new REntry; }
    void ReadList(RStorage&) override {}
    void ImportList(RStorage&) override {}
    void GetFileText(RMBCString&, bool) const override {}
    void GetFileFilter(RMBCString& filter, bool) const override { filter = RMBCString("List|*.lst"); }

    std::vector<bool> Selection() const
    {
        std::vector<bool> selected;
        for (auto it = GetMergeListStart(); it != GetMergeListEnd(); ++it)
            selected.push_back((*it)->IsSelected());
        return selected;
    }
    void Select(const std::vector<bool>& selection)
    {
        std::size_t i = 0;
        for (auto it = GetMergeListStart(); it != GetMergeListEnd() && i < selection.size(); ++it, ++i)
            (*it)->SetSelected(selection[i]);
    }
};

class PrintPrefsTest : public PrintingTest
{
protected:
    PrintPrefsTest() : m_Printer("Prefs printer", kTallArea, kWideArea)
    {
        m_Set.Add(m_Printer);
        m_Set.SetDefault(m_Printer.Info().name);
        StartManager();
    }

    // The body in a PREX chunk of the version given.
    void Write(const std::function<void(RChunkStorage&)>& write, std::uint16_t version = 12)
    {
        m_pStream = std::make_unique<RBufferStream>();
        RChunkStorage writer(*m_pStream, 1);
        writer.AddChunk(MakeChunkTag("PREX"));
        writer.SetCurrentChunkCurrentDataVersion(version);
        write(writer);
        writer.SelectParentChunk();
        writer.Close();
    }

    void Read(RPrintPrefs& prefs)
    {
        m_pStream->SeekAbsolute(0);
        RChunkStorage reader(*m_pStream, 0);
        RChunkStorage::RChunkSearcher search = reader.Start(MakeChunkTag("PREX"), 0);
        ASSERT_FALSE(search.End());
        prefs.Read(reader);
    }

    RTestPrinter m_Printer;
    std::unique_ptr<RBufferStream> m_pStream;
};

RPrintPrefs Settings()
{
    RPrintPrefs prefs;
    prefs.m_nPosterPages = 4;
    prefs.m_nSide = 1;
    prefs.m_nReserved1 = 11;
    prefs.m_nCopies = 3;
    prefs.m_nPanelIndex = 2;
    prefs.m_nPosterSize = 1;
    prefs.m_nReserved2 = 12;
    prefs.m_nPostCardLayout = 2;
    prefs.m_eFeedPosition = 21;
    prefs.m_nBannerChoice = 1;
    prefs.m_nMergeMode = 2;
    prefs.m_bCutMarks = 1;
    prefs.m_bMirror = 1;
    prefs.m_bFeedOption = 0;
    prefs.m_bVerticalBanner = 1;
    prefs.m_bColoringBook = 1;
    prefs.m_bBannerFlag = 1;
    return prefs;
}

void ExpectSameSettings(const RPrintPrefs& a, const RPrintPrefs& b)
{
    EXPECT_EQ(a.m_nPosterPages, b.m_nPosterPages);
    EXPECT_EQ(a.m_nSide, b.m_nSide);
    EXPECT_EQ(a.m_nReserved1, b.m_nReserved1);
    EXPECT_EQ(a.m_nCopies, b.m_nCopies);
    EXPECT_EQ(a.m_nPanelIndex, b.m_nPanelIndex);
    EXPECT_EQ(a.m_nPosterSize, b.m_nPosterSize);
    EXPECT_EQ(a.m_nReserved2, b.m_nReserved2);
    EXPECT_EQ(a.m_nPostCardLayout, b.m_nPostCardLayout);
    EXPECT_EQ(a.m_eFeedPosition, b.m_eFeedPosition);
    EXPECT_EQ(a.m_nBannerChoice, b.m_nBannerChoice);
    EXPECT_EQ(a.m_nMergeMode, b.m_nMergeMode);
    EXPECT_EQ(a.m_bCutMarks, b.m_bCutMarks);
    EXPECT_EQ(a.m_bMirror, b.m_bMirror);
    EXPECT_EQ(a.m_bFeedOption, b.m_bFeedOption);
    EXPECT_EQ(a.m_bVerticalBanner, b.m_bVerticalBanner);
    EXPECT_EQ(a.m_bColoringBook, b.m_bColoringBook);
    EXPECT_EQ(a.m_bBannerFlag, b.m_bBannerFlag);
}

TEST_F(PrintPrefsTest, DefaultsAndTheDefaultPrinter)
{
    RPrintPrefs prefs;
    EXPECT_EQ(prefs.m_nPosterPages, 1);
    EXPECT_EQ(prefs.m_nCopies, 1);
    EXPECT_EQ(prefs.m_eFeedPosition, 2);
    EXPECT_EQ(prefs.m_bFeedOption, 1);
    EXPECT_EQ(prefs.m_bBannerFlag, 0);
    EXPECT_EQ(prefs.GetPrinter(), RPrintManager::GetPrintManager().GetDefaultPrinter());
    EXPECT_EQ(RBannerPrintPrefs().m_bBannerFlag, 1);
    EXPECT_TRUE(RTestPagePrefs().RunPrintDialog());

    prefs.m_nMergeMode = 2;
    prefs.m_nCopies = 9;
    prefs.Initialize(nullptr);
    EXPECT_EQ(prefs.m_nCopies, 1);
    EXPECT_EQ(prefs.m_nMergeMode, 2) << "without a project the merge fields stay";
}

TEST_F(PrintPrefsTest, TheBodyIsLaidOutAsStoredAndRoundTrips)
{
    const RPrintPrefs written = Settings();
    Write([&](RChunkStorage& storage) { written.Write(storage); });
    // 44 bytes of integers, six flags and the merge-list flag.
    RBufferStream plain;
    written.Write(plain);
    EXPECT_EQ(plain.GetBufferSize(), 50u) << "outside a chunk there is no merge block";
    const std::uint8_t* bytes = plain.GetBuffer();
    EXPECT_EQ(bytes[12], 3);  // copies
    EXPECT_EQ(bytes[32], 21); // feed position
    EXPECT_EQ(bytes[44], 1);  // cut marks
    EXPECT_EQ(bytes[46], 0);  // feed option

    RPrintPrefs read;
    Read(read);
    ExpectSameSettings(read, written);
}

TEST_F(PrintPrefsTest, TheMergeSelectionTravelsWithTheList)
{
    const struct
    {
        int writtenEntries;
        std::vector<bool> selection;
        int readEntries;
        std::vector<bool> expected;
    } cases[] = {
        {3, {true, false, true}, 3, {true, false, true}},
        {4, {false, true, true, true}, 2, {false, true}},
        {2, {true, true}, 4, {true, true, false, false}},
    };
    for (const auto& c : cases)
    {
        RTestList writtenList(c.writtenEntries);
        writtenList.Select(c.selection);
        RPrintPrefs written = Settings();
        written.SetMergeData(&writtenList);
        Write([&](RChunkStorage& storage) { written.Write(storage); });

        RTestList readList(c.readEntries);
        readList.Select(std::vector<bool>(static_cast<std::size_t>(c.readEntries), true));
        RPrintPrefs read;
        read.SetMergeData(&readList);
        Read(read);
        EXPECT_EQ(readList.Selection(), c.expected) << c.writtenEntries << " -> " << c.readEntries;
        EXPECT_EQ(read.m_nCopies, 3);
    }
}

TEST_F(PrintPrefsTest, AnOlderChunkHasNoMergeBlockAndLeavesTheListAlone)
{
    const RPrintPrefs written = Settings();
    Write([&](RChunkStorage& storage) { written.Write(storage); }, 11);
    RTestList list(2);
    list.Select({true, false});
    RPrintPrefs read;
    read.SetMergeData(&list);
    Read(read);
    ExpectSameSettings(read, written);
    EXPECT_EQ(list.Selection(), (std::vector<bool>{true, false}));
}

TEST_F(PrintPrefsTest, AStoredListWithoutAListHereIsReadAndDropped)
{
    RTestList list(2);
    RPrintPrefs written = Settings();
    written.SetMergeData(&list);
    Write(
        [&](RChunkStorage& storage)
        {
            written.Write(storage);
            storage << std::uint32_t(0xABCD);
        });
    RPrintPrefs read;
    m_pStream->SeekAbsolute(0);
    RChunkStorage reader(*m_pStream, 0);
    RChunkStorage::RChunkSearcher search = reader.Start(MakeChunkTag("PREX"), 0);
    ASSERT_FALSE(search.End());
    read.Read(reader);
    std::uint32_t after = 0;
    reader >> after;
    EXPECT_EQ(after, 0xABCDu);
}

TEST_F(PrintPrefsTest, ACountPastTheBytesLeftIsDamage)
{
    Write(
        [&](RChunkStorage& storage)
        {
            Settings().Write(storage);
            // Settings wrote no list; write the block by hand.
            storage.SeekAbsolute(50);
            storage << std::uint8_t(1) << RMBCString() << std::uint32_t(1000000) << std::uint8_t(1);
        });
    RTestList list(2);
    RPrintPrefs read;
    read.SetMergeData(&list);
    try
    {
        Read(read);
        ADD_FAILURE() << "read";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kDataFormatInvalid);
    }
}

TEST_F(PrintPrefsTest, AssignKeepsItsOwnProjectDialogPrinterAndList)
{
    RTestList own(1);
    RTestList other(1);
    int dialog = 0;
    RPrintPrefs source = Settings();
    source.SetMergeData(&other);
    source.m_pDialog = reinterpret_cast<RGenericPrintDialog*>(&dialog); // identity only
    source.SetPrinter(nullptr);
    RPrintPrefs target;
    target.SetMergeData(&own);
    RPrinter* printer = target.GetPrinter();
    target.Assign(source);
    ExpectSameSettings(target, source);
    EXPECT_EQ(target.GetMergeData(), &own);
    EXPECT_EQ(target.m_pDialog, nullptr);
    EXPECT_EQ(target.GetPrinter(), printer);

    RPrintPrefs copy;
    copy = source;
    EXPECT_EQ(copy.GetMergeData(), &other);
    EXPECT_EQ(copy.m_pDialog, reinterpret_cast<RGenericPrintDialog*>(&dialog));
}

} // namespace
