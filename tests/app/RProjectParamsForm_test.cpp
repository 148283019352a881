/*
 * Pins down the byte form that RProjectParams writes, and what reading it gives back. One filled
 * record is written to memory, and the tests take those bytes as their reference: they look up
 * words at computed offsets, read the bytes into a fresh object, alter or shorten them first, and
 * compare them with what a plain file and a chunk hold. The offsets build on one another from the
 * front, so a field added to or dropped from the form moves every position after it.
 */
#include "app/RProjectParams.h"
#include "framework/application/RVersionInfo.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "tests/app/ProjInfoTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A record with a distinct value in every field, so that a field read into
// the wrong place shows.
RProjectParams MakeDistinctParams()
{
    RProjInfo r;
    r.m_FirstName = "First";
    r.m_SecondName = "Second";
    r.m_Category = 6;
    r.m_ProjectType = 43;
    r.m_DefaultOrientation = 1;
    r.m_PaperScaling = 2;
    r.m_Flags = 0x219;
    r.m_PanelCount = 30;
    r.m_PanelsPerSide = 29;
    r.m_Restrictions = 0x12345678;
    r.m_OwnPaperSize = 3;
    r.m_SpreadQuestion = 1;
    r.m_ExtraWord3 = 7;
    r.m_ExtraWord4 = 9;
    // Does not reach the bytes: Write puts kProgramVersionNumber in its place, and the tests
    // expect that number back.
    r.m_WriterVersion = 0xDEAD;
    r.m_Layout.m_PanelSize = {2.625f, 1.0f};
    r.m_Layout.m_Columns = 3;
    r.m_Layout.m_Rows = 10;
    r.m_Layout.m_Pitch = {2.75f, 1.0f};
    r.m_Layout.m_Margins = {0.1875f, 0.5f};
    r.m_Layout.m_CardSize = {2.7f, 1.1f};
    r.m_Layout.m_Guide1 = RRect<float>(0.1f, 0.2f, 0.3f, 0.4f);
    r.m_Layout.m_Guide2 = RRect<float>(0.5f, 0.6f, 0.7f, 0.8f);
    r.m_Panel1Size = {1.5f, 2.5f};
    r.m_Panel2Size = {3.5f, 4.5f};
    r.m_LegalScale = {1.01f, 1.31f};
    r.m_TabloidScale = {1.27f, 1.56f};
    r.m_A4Scale = {0.98f, 1.08f};
    r.m_B5Scale = {0.86f, 0.93f};
    r.m_A3Scale = {1.39f, 1.51f};
    r.m_SpareScale1 = {2.0f, 0.5f};
    r.m_SpareScale2 = {0.5f, 2.0f};
    r.m_LetterScale = {1.02f, 1.03f};
    r.m_PanelAngles = {90.0f, -90.0f, 180.0f};
    r.m_AlignCode = 12;
    r.m_ItemMode = 3;
    r.m_ScaleMode = 1;
    r.m_FontSizes = RFontSizeInfo(6, 72, 12, {6, 12, 72});
    r.m_MaxItemCount = 11;
    r.m_PanelSlots = {RIInfo(0, 0, 0), RIInfo(0, 2, 1), RIInfo(0, 1, 0)};
    r.m_Bleed = {0.125f, 0.25f};
    r.m_FileExtension = "GDL";
    r.m_SecondExtension = "GLR";
    r.m_ThirdString = "third";
    r.m_OwnPaperSizeCopy = 5; // the working copy differs from field 12
    r.m_TallBackdropShape = 5;
    r.m_WideBackdropShape = 6;
    // Orientation 0 here against m_DefaultOrientation 1 in the record keeps the two apart: they
    // are separate words of the form, at offsets 8 and 4.
    return RProjectParams(43, 0, 2, r);
}

std::vector<std::uint8_t> WriteToBuffer(const RProjectParams& params)
{
    RBufferStream stream;
    params.Write(stream);
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetSize()};
}

std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // Lowest byte first: 43, 0, 0, 0 gives 43. The top byte is made unsigned before its shift,
    // because 0x80 or more shifted by 24 does not fit a signed int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}
} // namespace

TEST(RProjectParamsForm, FixedWordsLieAtTheirOffsets)
{
    const std::vector<std::uint8_t> bytes = WriteToBuffer(MakeDistinctParams());
    const std::uint32_t expected[] = {43, 1, 0, 2, 2, 6, 0x219, 30, 29, 11, 12, 3, 1};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(WordAt(bytes, i * 4), expected[i]) << "offset " << i * 4;
    // Font sizes: minimum, maximum, default, count and the sizes.
    const std::uint32_t fonts[] = {6, 72, 12, 3, 6, 12, 72};
    for (std::size_t i = 0; i < std::size(fonts); ++i)
        EXPECT_EQ(WordAt(bytes, 52 + i * 4), fonts[i]);
    // The 13 fixed words take 52 bytes and the seven font words 28, so the layout starts at 80;
    // another number of font sizes would move it.
    const std::size_t layout = 52 + 28;
    EXPECT_EQ(WordAt(bytes, layout + 8), 3u);  // columns
    EXPECT_EQ(WordAt(bytes, layout + 12), 10u); // rows
    const std::size_t slots = layout + 72;
    // A slot is three words, so the second begins 12 bytes in; its middle constructor argument, 2,
    // is the one stored first.
    EXPECT_EQ(WordAt(bytes, slots + 12), 2u); // second slot's state
    // The second name: a byte count and UTF-8, then the fourteen words with
    // the working copy in field 12's place and the program's version in 16.
    const std::size_t name = slots + 36;
    ASSERT_EQ(WordAt(bytes, name), 6u);
    EXPECT_EQ(std::memcmp(&bytes[name + 4], "Second", 6), 0);
    const std::size_t words = name + 10;
    EXPECT_EQ(WordAt(bytes, words), 0x12345678u);
    EXPECT_EQ(WordAt(bytes, words + 8), 5u);
    EXPECT_EQ(WordAt(bytes, words + 24), kProgramVersionNumber);
    // Eleven float pairs, three angles, four strings, two shape words.
    const std::size_t strings = words + 56 + 88 + 12;
    EXPECT_EQ(WordAt(bytes, strings), 3u);
    // Each string is a four-byte count and its text, 32 bytes for the four; the two shape words
    // close the form, which is why they are found from the end.
    EXPECT_EQ(bytes.size(), strings + (4 + 3) + (4 + 3) + (4 + 5) + (4 + 5) + 8);
    EXPECT_EQ(WordAt(bytes, bytes.size() - 8), 5u);
    EXPECT_EQ(WordAt(bytes, bytes.size() - 4), 6u);
}

TEST(RProjectParamsForm, RoundTripKeepsEveryFieldButTheWrittenOnes)
{
    const RProjectParams original = MakeDistinctParams();
    const RProjectParams before = original;
    const std::vector<std::uint8_t> first = WriteToBuffer(original);
    EXPECT_EQ(original.GetProjInfo(), before.GetProjInfo()) << "writing changed its object";

    RBufferStream stream(first.data(), static_cast<std::uint32_t>(first.size()));
    RProjectParams read(0, 1, 0, kDefaultProjInfo);
    read.Read(stream);
    EXPECT_EQ(stream.GetPosition(), first.size());

    RProjInfo expected = original.GetProjInfo();
    expected.m_OwnPaperSize = 5; // field 12 carries field 50
    expected.m_WriterVersion = kProgramVersionNumber;
    EXPECT_EQ(read.GetProjectType(), 43);
    EXPECT_EQ(read.GetOrientation(), 0);
    EXPECT_EQ(read.GetPaperSize(), 2);
    EXPECT_EQ(read.GetProjInfo(), expected);
    EXPECT_EQ(read.GetProjInfo().m_OwnPaperSizeCopy, read.GetProjInfo().m_OwnPaperSize);

    // Writing again gives the same bytes, as fields 12 and 50 now agree and the version word is
    // set on each write.
    EXPECT_EQ(WriteToBuffer(read), first);
}

TEST(RProjectParamsForm, ParamsTypeIsWrittenAndReadIntoBoth)
{
    RProjectParams params(5, 0, 0, kDefaultProjInfo);
    // Makes sure that the params and the record start out at odds; otherwise the checks after
    // reading would prove nothing.
    ASSERT_FALSE(params.IsValid());
    const std::vector<std::uint8_t> bytes = WriteToBuffer(params);
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RProjectParams read(0, 0, 0, kDefaultProjInfo);
    read.Read(stream);
    EXPECT_EQ(read.GetProjectType(), 5);
    EXPECT_EQ(read.GetProjInfo().m_ProjectType, 5);
    EXPECT_TRUE(read.IsValid());
}

TEST(RProjectParamsForm, SixteenBitFieldsKeepTheirLowHalf)
{
    std::vector<std::uint8_t> bytes = WriteToBuffer(MakeDistinctParams());
    // Byte 30 is the third byte of the word at offset 28; setting it to 1 makes 65566, whose low
    // 16 bits are still 30.
    bytes[28 + 2] = 1; // panel count 30 + 65536
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RProjectParams read(0, 0, 0, kDefaultProjInfo);
    read.Read(stream);
    EXPECT_EQ(read.GetProjInfo().m_PanelCount, 30);
}

TEST(RProjectParamsForm, ShortDataFailsAndLeavesTheObject)
{
    const std::vector<std::uint8_t> bytes = WriteToBuffer(MakeDistinctParams());
    // Cuts before any data, inside the first word, right after the fixed words, inside the layout
    // (bytes 80 to 151) and one byte before the end.
    for (std::size_t length : {std::size_t(0), std::size_t(3), std::size_t(52), std::size_t(150), bytes.size() - 1})
    {
        RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(length));
        RProjectParams read(0, 1, 0, kDefaultProjInfo);
        EXPECT_THROW(read.Read(stream), YException) << "length " << length;
        // A Read that filled the object as it went would leave 0 here, from the third word, for
        // the longer cuts.
        EXPECT_EQ(read.GetOrientation(), 1);
        EXPECT_EQ(read.GetProjInfo(), kDefaultProjInfo);
    }
}

TEST(RProjectParamsForm, ChunkStorageIsMarkedAndFileStreamIsNot)
{
    TemporaryFolder folder;
    const RProjectParams params = MakeDistinctParams();

    const auto lblPath = folder.Path() / "custom.lbl";
    {
        RFileStream file(RMBCString(lblPath.string()), 1);
        params.Write(file);
        file.Close();
    }
    const std::vector<std::uint8_t> fileBytes = ReadFileBytes(lblPath);
    EXPECT_EQ(fileBytes, WriteToBuffer(params));

    constexpr YChunkTag tag = MakeChunkTag("PRMS");
    const auto chunkPath = folder.Path() / "project.chunks";
    {
        RChunkStorage storage(RMBCString(chunkPath.string()), 1);
        // The chunk must be current before Write, which marks the chunk it writes into with the
        // data versions 3 and 12.
        storage.AddChunk(tag);
        params.Write(storage);
        EXPECT_EQ(storage.GetCurrentChunkMinDataVersion(), 3);
        EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 12);
        storage.SelectParentChunk();
        storage.Close();
    }
    RChunkStorage storage(RMBCString(chunkPath.string()), 0);
    auto search = storage.Start(tag, 0);
    ASSERT_FALSE(search.End());
    EXPECT_EQ(storage.GetCurrentChunkMinDataVersion(), 3);
    EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 12);
    // The chunk's data equals the plain file byte for byte, so the two versions are kept outside
    // it.
    std::vector<std::uint8_t> chunkBytes(storage.GetCurrentChunkSize());
    storage.Read(static_cast<std::uint32_t>(chunkBytes.size()), chunkBytes.data());
    EXPECT_EQ(chunkBytes, fileBytes);
}
