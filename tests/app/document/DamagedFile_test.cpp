// Damaged project files fail with their code; the document keeps no project
// and the printer it had.
#include "framework/printing/RPrinter.h"
#include "tests/app/document/DocumentFileFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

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
            RChunkStorage storage(stream, 1);
            storage.AddChunk(RCorvaneDocument::kProjectTag);
            params.Write(storage);
            RPrinter().Write(storage);
            const std::uint8_t kind[2] = {0, 0};
            storage.Write(2, kind);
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
        std::vector<std::uint8_t> data(keep);
        source.Read(keep, data.data());

        RBufferStream stream;
        {
            RChunkStorage storage(stream, 1);
            storage.AddChunk(RCorvaneDocument::kProjectTag);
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
        {"PANL of a million items", ProjectFile(Params(0),
                                                [](RChunkStorage& storage)
                                                {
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
        RPrinter& before = Printer();
        document.SetPrinterA(&before);
        EXPECT_EQ(Open(document, row.file), row.code);
        EXPECT_EQ(document.GetPrinterA(), &before);
        EXPECT_EQ(document.GetProject(), nullptr);
        EXPECT_EQ(document.GetMergeData(false), nullptr);
        EXPECT_TRUE(m_Alerts.empty());
    }
}

TEST_F(DamagedFileTest, AFailedReadLeavesTheDocumentReadyForAnother)
{
    RCorvaneDocument document;
    document.SetPrinterA(&Printer());
    ASSERT_EQ(Open(document, Truncated(400)), kDataFormatInvalid);
    std::unique_ptr<RCorvaneDocument> good = NewDocument(MakeRecord(4, 5));
    ASSERT_EQ(Open(document, Save(*good)), 0);
    EXPECT_NE(document.GetProject(), nullptr);
}

} // namespace
