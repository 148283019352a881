/*
 * Checks that a pane's background, bleed and size survive storage, that a background change can be
 * undone, and that bad records are refused whole. Stored writes a pane into a PANL chunk in memory
 * and returns the bytes, and ReadBack finds that chunk again and hands the storage to a callback.
 * The round-trip cases run both with real panes, while the damage cases write the pane record by
 * hand so that it can be wrong in one chosen way.
 */
#include "framework/views/RPaneView.h"

#include "framework/actions/RViewActions.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "tests/framework/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr YChunkTag kCallerTag = MakeChunkTag("PANL");

// The bytes of a storage whose PANL chunk holds what write puts there.
template <class TWrite>
std::vector<std::uint8_t> Stored(TWrite write)
{
    RBufferStream stream;
    {
        // The storage is closed and gone before the buffer is copied, so the bytes are complete.
        // The copy is needed because the stream ends with this function.
        RChunkStorage storage(stream, 1);
        storage.AddChunk(kCallerTag);
        write(storage);
        // Steps back out of the PANL chunk, so write must leave that chunk current when it
        // returns.
        storage.SelectParentChunk();
        storage.Close();
    }
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

template <class TRead>
void ReadBack(const std::vector<std::uint8_t>& bytes, TRead read)
{
    RBufferStream stream(bytes.data(), std::uint32_t(bytes.size()));
    RChunkStorage storage(stream, 0);
    RChunkStorage::RChunkSearcher found = storage.Start(kCallerTag, 0);
    // A failed ASSERT leaves only this function: read is then not called, and the test that called
    // it goes on.
    ASSERT_FALSE(found.End());
    read(storage);
}

struct PaneCase
{
    const char* name;
    // Empty means that the pane has no background at all, which is a different state from having a
    // white one.
    std::optional<RColor> background;
    RRealSize bleed;
    RRealSize size;
};

class PaneRoundTripTest : public ::testing::TestWithParam<PaneCase>
{
protected:
    RStandaloneDocument m_Document;
};

TEST_P(PaneRoundTripTest, BackgroundBleedAndSizeSurviveWriteAndRead)
{
    const PaneCase pane = GetParam();
    RPaneView written(&m_Document, nullptr);
    if (pane.background)
        written.SetBackgroundColor(*pane.background);
    written.SetPaneBleed(pane.bleed);
    written.SetSize(pane.size);
    const std::vector<std::uint8_t> stream = Stored([&](RChunkStorage& storage) { written.Write(storage); });

    RPaneView read(&m_Document, nullptr);
    // The reading pane starts with a colour of its own. The plain case therefore passes only if
    // Read removes it, not if Read merely leaves the background alone.
    read.SetBackgroundColor(RColor(kColorBlack)); // replaced, or taken away
    ReadBack(stream, [&](RChunkStorage& storage) { read.Read(storage); });
    EXPECT_EQ(read.HasBackgroundColor(), pane.background.has_value());
    EXPECT_EQ(read.GetBackgroundColor(), written.GetBackgroundColor());
    EXPECT_EQ(read.GetPaneBleed(), pane.bleed);
    // One positive side is enough: the gradient case has a bleed of 90 by 0 and still counts as
    // having one.
    EXPECT_EQ(read.HasPaneBleed(), pane.bleed.width > 0 || pane.bleed.height > 0);
    EXPECT_EQ(read.GetSize(), pane.size);
}

INSTANTIATE_TEST_SUITE_P(Panes, PaneRoundTripTest,
                         ::testing::Values(PaneCase{"plain", std::nullopt, RRealSize(),
                                                    RRealSize(8.5f * 1440, 11 * 1440)},
                                           PaneCase{"solid", RColor(RSolidColor(10, 200, 90)),
                                                    RRealSize(180, 180), RRealSize(6 * 1440, 4 * 1440)},
                                           PaneCase{"gradient",
                                                    RColor::Gradient(EGradientType::kRadial, 0.5f,
                                                                     {{0.0f, RSolidColor(255, 0, 0)},
                                                                      {1.0f, RSolidColor(0, 0, 255)}}),
                                                    RRealSize(90, 0), RRealSize(1440, 720)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaneViewTest, TheBackgroundIsDrawnAndItsChangeIsOneUndoStep)
{
    ScopedTestBoxManager manager;
    RStandaloneDocument document;
    RPaneView pane(&document, nullptr);
    pane.SetViewportSize(RIntSize(40, 30));
    const std::vector<std::uint8_t> white = RenderPixels(pane, 40, 30);
    EXPECT_EQ(white[0], 255);
    // The change goes through the document as an action, which is what lets its undo manager take
    // it back below.
    ASSERT_TRUE(document.SendAction(
        std::make_unique<RChangePaneViewBackgroundColorAction>(&pane, RColor(RSolidColor(0, 0, 255)))));
    const std::vector<std::uint8_t> blue = RenderPixels(pane, 40, 30);
    EXPECT_NE(blue, white);
    document.GetUndoManager().UndoAction();
    EXPECT_EQ(RenderPixels(pane, 40, 30), white);
}

// A pane record cut short, or of a later version, or missing: each is
// refused and the pane keeps what it had.
struct DamageCase
{
    // An empty bytes list means that no pane record is written, and minVersion then plays no part.
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint16_t minVersion;
};

class PaneDamageTest : public ::testing::TestWithParam<DamageCase>
{
};

// Builds a record by hand: the flag byte, then the bleed's width and height, then the size's width
// and height. With the flag at 0 no colour comes between them.
std::vector<std::uint8_t> Floats(std::initializer_list<float> values, std::uint8_t hasColour = 0)
{
    RBufferStream stream;
    stream << hasColour;
    for (float value : values)
        stream << value;
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

TEST_P(PaneDamageTest, RefusesTheRecordAndKeepsItsState)
{
    const DamageCase damage = GetParam();
    const std::vector<std::uint8_t> stream = Stored(
        [&](RChunkStorage& storage)
        {
            if (damage.bytes.empty())
                return; // no pane record at all
            storage.AddChunk(kPaneViewTag);
            // Both versions are set to the same value, so the laterVersion case claims to need
            // version 2 even to be read.
            storage.SetCurrentChunkMinDataVersion(damage.minVersion);
            storage.SetCurrentChunkCurrentDataVersion(damage.minVersion);
            storage.Write(std::uint32_t(damage.bytes.size()), damage.bytes.data());
            storage.SelectParentChunk();
        });
    RStandaloneDocument document;
    RPaneView pane(&document, nullptr);
    // These values differ from those in the records, so a partial read would show. In the short
    // case the bleed 0, 0 is complete before the size breaks off, yet the pane must keep 50, 60.
    pane.SetBackgroundColor(RColor(RSolidColor(1, 2, 3)));
    pane.SetPaneBleed(RRealSize(50, 60));
    pane.SetSize(RRealSize(700, 800));
    ReadBack(stream,
             [&](RChunkStorage& storage)
             {
                 // The inner catch checks the error code and throws again, because EXPECT_THROW
                 // looks only at the type and must still see the exception.
                 EXPECT_THROW(
                     try { pane.Read(storage); } catch (YException code) {
                         EXPECT_EQ(code, kDataFormatInvalid);
                         throw;
                     },
                     YException);
             });
    EXPECT_EQ(pane.GetBackgroundColor(), RColor(RSolidColor(1, 2, 3)));
    EXPECT_EQ(pane.GetPaneBleed(), RRealSize(50, 60));
    EXPECT_EQ(pane.GetSize(), RRealSize(700, 800));
}

// Each record is wrong in one respect. The laterVersion case has all four values in range, so only
// its version can be the cause of refusal.
INSTANTIATE_TEST_SUITE_P(Records, PaneDamageTest,
                         ::testing::Values(DamageCase{"missing", {}, 1},
                                           DamageCase{"short", Floats({0, 0, 100}), 1},
                                           DamageCase{"laterVersion", Floats({0, 0, 100, 100}), 2},
                                           DamageCase{"badFlag", Floats({0, 0, 100, 100}, 7), 1},
                                           DamageCase{"negativeBleed", Floats({-5, 0, 100, 100}), 1},
                                           DamageCase{"hugeSize", Floats({0, 0, 1e30f, 100}), 1}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
