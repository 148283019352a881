/*
 * Tests that print settings survive a trip through a PREX chunk, that damaged or out-of-range data
 * is caught, and that a merge list's selection is stored with them. The fixture keeps one memory
 * stream: Write fills it with a chunk of a chosen version and Read rewinds and loads it, so Write
 * has to run first. The body is 44 bytes of integers and six flags; in version 12, but not in 11,
 * a merge block follows with a flag, a name, a count and one byte per entry. Settings supplies
 * valid values, while RRawBody and blocks written by hand supply arbitrary ones.
 */
#include "printing/RPrintPrefs.h"

#include "framework/merge/RMergeData.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "printing/RPrintPrefsKinds.h"
#include "tests/framework/printing/PrintingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace
{

// An entry with empty texts and nothing to store, so the selected state kept by the base class is
// all that tells one entry from another.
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
    // Each entry is allocated here and handed to the list; nothing in the tests deletes it.
    // Entries start out unselected, which the test of damaged bodies relies on when it expects two
    // false values.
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
    // Stops at the shorter of the two, so entries past the end of the vector keep the state they
    // had.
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
    // The printer joins the set and becomes the default before the manager starts, so there is a
    // default printer to hand out from the beginning.
    PrintPrefsTest() : m_Printer("Prefs printer", kTallArea, kWideArea)
    {
        m_Set.Add(m_Printer);
        m_Set.SetDefault(m_Printer.Info().name);
        StartManager();
    }

    // The body in a PREX chunk of the version given.
    void Write(const std::function<void(RChunkStorage&)>& write, std::uint16_t version = 12)
    {
        // A new stream for each call drops what an earlier case wrote, and as a member it outlives
        // this function for Read to use.
        m_pStream = std::make_unique<RBufferStream>();
        RChunkStorage writer(*m_pStream, 1);
        writer.AddChunk(MakeChunkTag("PREX"));
        // The version belongs to the current chunk, so it is set after the chunk is added and
        // before the body is written. With 12 the reader looks for a merge block behind the flags,
        // with 11 it stops after them.
        writer.SetCurrentChunkCurrentDataVersion(version);
        write(writer);
        writer.SelectParentChunk();
        writer.Close();
    }

    // Lets a YException from the preferences pass on to the calling test. A failed ASSERT leaves
    // only this helper, so the test itself would go on with prefs unread.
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

// The values lie inside the accepted ranges and differ from the defaults the tests below show, so
// a field that is skipped or reset on the way is noticed. The feed option is 0 because its default
// is 1, and the two reserved numbers differ, 11 and 12, so that swapping them shows.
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

// Compares the eleven integers and six flags in their stored order. The printer, dialog and merge
// list are left out because they are not part of those 50 bytes.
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

    // Both fields are moved off their defaults first, because only then does it show that
    // Initialize resets the one and passes over the other.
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
    // Writing straight to a buffer gives offsets without a chunk header in front, and there is no
    // chunk version that would call for more than 44 + 6 bytes.
    written.Write(plain);
    EXPECT_EQ(plain.GetBufferSize(), 50u) << "outside a chunk there is no merge block";
    const std::uint8_t* bytes = plain.GetBuffer();
    // Copies are the fourth integer, at 3 x 4 = 12, and the feed position is the ninth, at 8 x 4 =
    // 32. The low byte comes first, so a small value shows in the first of its four bytes. The
    // flags start at 44, which puts the feed option, the third of them, at 46.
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
    // Stored flags go to entries by position. With four stored and two entries here, the last two
    // flags are dropped; with two stored and four entries here, the last two entries are cleared.
    for (const auto& c : cases)
    {
        RTestList writtenList(c.writtenEntries);
        writtenList.Select(c.selection);
        RPrintPrefs written = Settings();
        written.SetMergeData(&writtenList);
        Write([&](RChunkStorage& storage) { written.Write(storage); });

        RTestList readList(c.readEntries);
        // Selecting everything first makes the clearing visible: in the 2 -> 4 case the last two
        // entries would otherwise be false already.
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
    // One entry selected and one not, so that either clearing or selecting the whole list would
    // show.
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
    // The writer has a list and the reader has none. The reader must still consume the flag, name,
    // count and two selection bytes, or the marker 0xABCD behind them would not be the next value
    // read.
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
    // The steps of the Read helper are repeated here because the marker has to come from the same
    // reader, after the preferences have taken their part.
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
            // The 1 goes over the merge flag, which sits at 44 + 6 = 50. The count then announces
            // a million selection bytes where a single one follows, so it has to be checked
            // against the bytes left in the chunk.
            storage << std::uint8_t(1) << RMBCString() << std::uint32_t(1000000) << std::uint8_t(1);
        });
    RTestList list(2);
    RPrintPrefs read;
    read.SetMergeData(&list);
    // The exception is caught by hand so that its code can be compared; a read that returns
    // normally is reported as a failure as well.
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

// Assign takes over the stored settings but leaves the target its own list, dialog and printer,
// whereas operator= copies the list and dialog pointers too.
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

namespace
{

// A body written field by field, so a test can put any value anywhere.
struct RRawBody
{
    // Both arrays are in stored order and start with values the reader accepts, so a test that
    // changes one element examines that element alone. Write ends after the 50 bytes; for a
    // version 12 chunk the caller adds the merge block.
    std::int32_t numbers[11] = {1, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0};
    std::uint8_t flags[6] = {0, 0, 1, 0, 0, 0};
    void Write(RChunkStorage& storage) const
    {
        for (std::int32_t value : numbers)
            storage << value;
        for (std::uint8_t value : flags)
            storage << value;
    }
};

TEST_F(PrintPrefsTest, NumbersOutOfTheirRangeGetTheirDefaults)
{
    const struct
    {
        // An index into RRawBody::numbers. Number 0 keeps 9 but turns 5 into 1, so it accepts
        // particular values and not simply everything up to a limit. Number 3 keeps 200 and turns
        // 201 into 1, and number 8 keeps 27 and turns 99 into 2.
        int field;
        std::int32_t stored;
        std::int32_t expected;
    } cases[] = {
        {0, 9, 9},     {0, 5, 1},   {0, 0, 1},  {0, 121, 1}, {1, 2, 0},  {3, 0, 1},
        {3, 200, 200}, {3, 201, 1}, {4, -1, 0}, {5, 10, 0},  {7, 3, 0},  {8, 27, 27},
        {8, 99, 2},    {8, -1, 2},  {9, 2, 0},  {10, 3, 0},  {10, 1, 1},
    };
    for (const auto& c : cases)
    {
        RRawBody body;
        body.numbers[c.field] = c.stored;
        Write([&](RChunkStorage& storage) { body.Write(storage); }, 11);
        RPrintPrefs read;
        Read(read);
        // Lists the loaded fields in stored order, so one index picks both the changed number and
        // its result.
        const std::int32_t got[11] = {read.m_nPosterPages,  read.m_nSide,           read.m_nReserved1,
                                      read.m_nCopies,       read.m_nPanelIndex,     read.m_nPosterSize,
                                      read.m_nReserved2,    read.m_nPostCardLayout, read.m_eFeedPosition,
                                      read.m_nBannerChoice, read.m_nMergeMode};
        EXPECT_EQ(got[c.field], c.expected) << "field " << c.field << " stored " << c.stored;
    }
    RRawBody flags;
    // A flag other than 0 or 1 gets its default and is not taken as true: 7 becomes 1 for the feed
    // option, but 2 becomes 0 for the coloring book.
    flags.flags[2] = 7;
    flags.flags[4] = 2;
    Write([&](RChunkStorage& storage) { flags.Write(storage); }, 11);
    RPrintPrefs read;
    Read(read);
    EXPECT_EQ(read.m_bFeedOption, 1);
    EXPECT_EQ(read.m_bColoringBook, 0);
}

TEST_F(PrintPrefsTest, DamagedBodiesFailWithoutReadingPastTheChunk)
{
    const struct
    {
        const char* name;
        std::function<void(RChunkStorage&)> write;
    } cases[] = {
        {"truncated in the numbers",
         [](RChunkStorage& storage) { storage << std::int32_t(1) << std::int32_t(0); }},
        {"truncated in the flags",
         [](RChunkStorage& storage)
         {
             // All 44 bytes of integers but one flag out of six, so the body ends after 45 bytes.
             RRawBody body;
             for (std::int32_t value : body.numbers)
                 storage << value;
             storage << std::uint8_t(0);
         }},
        {"a huge count",
         [](RChunkStorage& storage)
         {
             // No selection bytes follow this count. Added to a 32-bit position it would wrap
             // round to a smaller one, so it can only be checked reliably against the number of
             // bytes left.
             RRawBody().Write(storage);
             storage << std::uint8_t(1) << RMBCString() << std::uint32_t(0xFFFFFFFF);
         }},
        {"a name past the end",
         [](RChunkStorage& storage)
         {
             // The 1000 stands where the name begins, and the chunk ends right behind it.
             RRawBody().Write(storage);
             storage << std::uint8_t(1) << std::uint32_t(1000);
         }},
    };
    for (const auto& c : cases)
    {
        // A chunk after the body holds bytes the reader must not take.
        m_pStream = std::make_unique<RBufferStream>();
        {
            RChunkStorage writer(*m_pStream, 1);
            writer.AddChunk(MakeChunkTag("PREX"));
            writer.SetCurrentChunkCurrentDataVersion(12);
            c.write(writer);
            writer.SelectParentChunk();
            writer.AddChunk(MakeChunkTag("NEXT"));
            // Taken as selection flags, these 0x01 bytes would select entries, so a read that ran
            // on into this chunk could pass for a good one.
            writer << std::uint32_t(0x01010101) << std::uint32_t(0x01010101);
            writer.SelectParentChunk();
            writer.Close();
        }
        RTestList list(2);
        RPrintPrefs read;
        read.SetMergeData(&list);
        try
        {
            Read(read);
            ADD_FAILURE() << c.name << ": read";
        }
        catch (YException code)
        {
            EXPECT_EQ(code, kDataFormatInvalid) << c.name;
        }
        // The entries are still unselected, as they were created: a failed read applies no part of
        // the selection.
        EXPECT_EQ(list.Selection(), (std::vector<bool>{false, false})) << c.name;
    }
}

TEST_F(PrintPrefsTest, AnEmptyNameAppliesTheSelectionToTheListInHand)
{
    RTestList list(3);
    Write(
        [&](RChunkStorage& storage)
        {
            RRawBody().Write(storage);
            storage << std::uint8_t(1) << RMBCString() << std::uint32_t(3) << std::uint8_t(0)
                    << std::uint8_t(1) << std::uint8_t(1);
        });
    RPrintPrefs read;
    read.SetMergeData(&list);
    Read(read);
    EXPECT_EQ(list.Selection(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(list.GetMergeListCount(), 3) << "deselecting keeps the entries";
}

// The list's name comes from the project file: a FIFO there is refused at
// once and the selection goes to the list in hand.
TEST_F(PrintPrefsTest, AStoredListNamingAFifoIsNotWaitedOn)
{
    const std::string fifo = m_Scratch.Path() + "names.lst";
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    RTestList list(2);
    Write(
        [&](RChunkStorage& storage)
        {
            RRawBody().Write(storage);
            storage << std::uint8_t(1) << RMBCString(fifo.c_str()) << std::uint32_t(2) << std::uint8_t(1)
                    << std::uint8_t(0);
        });
    RPrintPrefs read;
    read.SetMergeData(&list);
    Read(read);
    EXPECT_EQ(list.Selection(), (std::vector<bool>{true, false}));
    // The refused path is not adopted as the list's file name, although the selection bytes stored
    // behind it, 1 and 0, have been applied.
    EXPECT_EQ(list.GetFileName(), RMBCString());
}
} // namespace
