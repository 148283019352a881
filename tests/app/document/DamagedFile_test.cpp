// Damaged project files fail with their code; the document keeps no project
// and the printer it had.
#include "framework/printing/RPrinter.h"
#include "tests/app/document/DocumentFileFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{

// Builds project files byte by byte, or cuts and patches ones the document saved, and opens each
// to compare the failure code with the expected one. ProjectFile writes an IKD5 chunk from its
// parts and lets a callback add more, while Truncated copies only the start of a real IKD5 chunk
// into a new file. Both give plain bytes that Open from the base fixture reads into a document.
// The scale test instead finds its way through the chunk headers of a saved file and overwrites
// two floats in place. After a failure the tests check that the document holds no project, and the
// last one opens a good file into the same document.
class DamagedFileTest : public DocumentFileTest
{
protected:
    // A file whose IKD5 holds the params, a printer and merge kind 0, then
    // what more adds.
    static YBytes ProjectFile(const RProjectParams& params,
                              const std::function<void(RChunkStorage&)>& more = nullptr)
    {
        RBufferStream stream;
        {
            // The inner block closes and destroys the storage before the buffer is copied out.
            // Here 1 opens a storage for writing; the reading helpers pass 0.
            RChunkStorage storage(stream, 1);
            storage.AddChunk(RCorvaneDocument::kProjectTag);
            params.Write(storage);
            RPrinter().Write(storage);
            const std::uint8_t kind[2] = {0, 0};
            storage.Write(2, kind);
            // IKD5 is still the current chunk here, so a chunk that more adds becomes its child.
            // The callback has to select the parent again for each chunk it adds, or the next step
            // would climb out of the wrong one.
            if (more)
                more(storage);
            storage.SelectParentChunk();
            storage.Close();
        }
        return YBytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
    }

    static RProjectParams Params(EProjCategory category, std::int32_t orientation = 0)
    {
        RProjInfo record = MakeRecord(4, 5);
        record.m_Category = category;
        return RProjectParams(0, orientation, 0, record);
    }

    // The file as saved with its IKD5 data cut to keep bytes.
    YBytes Truncated(std::uint32_t keep)
    {
        std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
        YBytes whole = Save(*document, kWriteNoThumbnail);
        RBufferStream wholeStream(whole.data(), static_cast<std::uint32_t>(whole.size()));
        RChunkStorage source(wholeStream, 0);
        source.Start(RCorvaneDocument::kProjectTag, 0);
        // Exactly keep bytes are copied, so the cut falls wherever the caller asks, even in the
        // middle of a field. The rows below use 40 for a cut inside the params and 400 for one
        // inside the printer, so the params end between the two.
        std::vector<std::uint8_t> data(keep);
        source.Read(keep, data.data());

        RBufferStream stream;
        {
            RChunkStorage storage(stream, 1);
            storage.AddChunk(RCorvaneDocument::kProjectTag);
            // The versions belong to the chunk and not to its copied data, so the new chunk needs
            // them set by hand.
            storage.SetCurrentChunkMinDataVersion(3);
            storage.SetCurrentChunkCurrentDataVersion(12);
            storage.Write(keep, data.data());
            storage.SelectParentChunk();
            storage.Close();
        }
        return YBytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
    }
};

TEST_F(DamagedFileTest, EachDamageFailsWithItsCode)
{
    YBytes noProject;
    {
        RBufferStream stream;
        RChunkStorage storage(stream, 1);
        storage.AddChunk(RCorvaneDocument::kThumbnailTag);
        storage.SelectParentChunk();
        storage.Close();
        noProject.assign(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
    }
    const struct
    {
        const char* name;
        YBytes file;
        YException code;
    } rows[] = {
        {"missing IKD5", noProject, kRequiredDataMissing},
        {"invalid params", ProjectFile(Params(0, 5)), kDataFormatInvalid},
        {"category 13", ProjectFile(Params(13)), RCorvaneDocument::kNoProjectClass},
        {"IKD5 cut inside the params", Truncated(40), kDataFormatInvalid},
        {"IKD5 cut inside the printer", Truncated(400), kDataFormatInvalid},
        {"PANL of a million items",
         ProjectFile(Params(0),
                     [](RChunkStorage& storage)
                     {
                         // The chunk ends right after its count, so the million items it announces
                         // have no bytes behind them.
                         storage.AddChunk(RProject::kPanelChunkTag);
                         storage.SetCurrentChunkCurrentDataVersion(6);
                         storage << std::uint32_t(1000000);
                         storage.SelectParentChunk();
                     }),
         kDataFormatInvalid},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        RCorvaneDocument document;
        // The comparison is by address. In the PANL row the file's own printer stands before the
        // bad chunk, so this shows that it did not take the place of the one set here.
        RPrinter& before = Printer();
        document.SetPrinterA(&before);
        EXPECT_EQ(Open(document, row.file), row.code);
        EXPECT_EQ(document.GetPrinterA(), &before);
        EXPECT_EQ(document.GetProject(), nullptr);
        EXPECT_EQ(document.GetMergeData(false), nullptr);
        // Damage is reported by the thrown code alone, without a message box.
        EXPECT_TRUE(m_Alerts.empty());
    }
}

// The first chunk tagged tag among the children that run from at to end.
std::size_t FindChunk(const YBytes& bytes, std::size_t at, std::size_t end, const char* tag)
{
    // The step over a chunk is its 16-byte header, its own data (word at 8) and its children (word
    // at 12). With 20 bytes of data and 40 of children the next sibling starts 76 bytes on. The
    // first test stops the walk before a header that would run past end.
    while (at + 16 <= end && TagName(ReadWord(bytes, at)) != tag)
        at += 16 + ReadWord(bytes, at + 8) + ReadWord(bytes, at + 12);
    if (at + 16 > end)
        throw std::runtime_error(std::string("no chunk ") + tag);
    return at;
}

TEST_F(DamagedFileTest, AStoredPanelScaleOutOfRangeFailsAsDamage)
{
    const YBytes saved = Save(*NewDocument(MakeRecord(4, 5)), kWriteNoThumbnail);
    // The file opens with a 16-byte root header whose word at 8 gives the length of what follows,
    // so the top-level chunks start at 16.
    const std::size_t project = FindChunk(saved, 16, 16 + ReadWord(saved, 8), "IKD5");
    const std::size_t projectEnd =
        project + 16 + ReadWord(saved, project + 8) + ReadWord(saved, project + 12);
    // Children come after the chunk's own data, so the search for PANL starts past the header and
    // data of IKD5.
    const std::size_t panel =
        FindChunk(saved, project + 16 + ReadWord(saved, project + 8), projectEnd, "PANL");
    // The panel's data: its item count, three words an item, two reserved floats, then the scale.
    const std::size_t scale = panel + 16 + 4 + 12 * ReadWord(saved, panel + 16) + 8;
    const struct
    {
        const char* name;
        float x;
        float y;
        YException code;
    } rows[] = {
        {"as saved", 1.0f, 1.0f, 0},
        {"a hundred times", 100.0f, 100.0f, 0},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 1.0f, kDataFormatInvalid},
        {"infinite", 1.0f, std::numeric_limits<float>::infinity(), kDataFormatInvalid},
        {"minus infinity", -std::numeric_limits<float>::infinity(), 1.0f, kDataFormatInvalid},
        {"1e30", 1e30f, 1e30f, kDataFormatInvalid},
    };
    // The first two rows are controls: they show that patching alone does not spoil the file and
    // that a large finite scale is accepted.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        YBytes file = saved;
        // For a panel of one item the scale lies 16 + 4 + 12 + 8 = 40 bytes after the start of the
        // PANL header, x first and y four bytes later.
        std::memcpy(file.data() + scale, &row.x, 4);
        std::memcpy(file.data() + scale + 4, &row.y, 4);
        RCorvaneDocument document;
        document.SetPrinterA(&Printer());
        EXPECT_EQ(Open(document, file), row.code);
        EXPECT_EQ(document.GetProject() != nullptr, row.code == 0);
    }
}

TEST_F(DamagedFileTest, ARecordOfMoreItemsThanAGridHoldsIsRefusedAtOnce)
{
    // 65,535 items were once accepted and their slots added one at a time.
    RProjInfo record = MakeRecord(4, 5);
    record.m_MaxItemCount = 65535;
    RCorvaneDocument document;
    document.SetPrinterA(&Printer());
    EXPECT_EQ(Open(document, ProjectFile(RProjectParams(0, 0, 0, record))), kDataFormatInvalid);
    EXPECT_EQ(document.GetProject(), nullptr);
}

TEST_F(DamagedFileTest, AFailedReadLeavesTheDocumentReadyForAnother)
{
    RCorvaneDocument document;
    document.SetPrinterA(&Printer());
    // An assertion, because opening the good file proves nothing unless this read has failed
    // first. The cut lies in the printer, so complete params come before it.
    ASSERT_EQ(Open(document, Truncated(400)), kDataFormatInvalid);
    std::unique_ptr<RCorvaneDocument> good = NewDocument(MakeRecord(4, 5));
    ASSERT_EQ(Open(document, Save(*good)), 0);
    EXPECT_NE(document.GetProject(), nullptr);
}

} // namespace
