/*
 * Checks how a panel places its items, picks values from its shape and reads its saved body back.
 * The first tests make a project from a record, take panel 0 and compare what the panel derived
 * with that record. PanelBodyTest writes one panel chunk to a stream in memory, rewinds it and
 * reads it into a panel. Its bodies come from the panel's own Write or from values streamed by
 * hand, so the hand-written fields must keep the order that RPanel::Read expects. Records give
 * lengths in inches, while rectangles come out in units of 1/1440 inch.
 */
#include "projects/RPanel.h"

#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/views/RPaneView.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using PanelModelTest = ProjectTest;

// A one-panel project whose panel is a grid of columns x rows cells.
RProjInfo GridRecord(int columns, int rows)
{
    RProjInfo record = MakeRecord(1.0f, 1.0f);
    record.m_ItemMode = RPanel::kLabelGrid;
    record.m_MaxItemCount = static_cast<std::uint16_t>(columns * rows);
    record.m_Layout.m_Columns = columns;
    record.m_Layout.m_Rows = rows;
    // The pitch runs from one cell's left or top edge to the next, so 1 in cards at 1.25 in leave
    // a gap of 0.25 in.
    record.m_Layout.m_Pitch = {1.25f, 1.25f};
    record.m_Layout.m_CardSize = {1.0f, 1.0f};
    record.m_Layout.m_Margins = {1.0f, 1.0f};
    return record;
}

// The count asked for never brings the array below the record's maximum: asking for 1 gives 3 x 2
// = 6 items, asking for 10 gives 10. A later smaller request brings the array back to 6.
TEST_F(PanelModelTest, SetItemCountCoversTheMaximumAndPlacesOnlyThatMany)
{
    RPanel& panel = *MakeProject(GridRecord(3, 2)).GetPanel(0);
    panel.SetItemCount(1);
    EXPECT_EQ(panel.GetItemInfos().Count(), 6);
    panel.SetItemCount(10);
    ASSERT_EQ(panel.GetItemInfos().Count(), 10);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel.GetItemInfos()[i].m_Rect, panel.GetItemRect(i)) << i;
    // The second item lies in the next column: a 1 in margin (1440) plus one pitch of 1.25 in
    // (1800).
    EXPECT_EQ(panel.GetItemInfos()[1].m_Rect.left, 1440 + 1800);
    // The grid has no cells for items 6 to 9, so they exist with empty rectangles.
    for (int i = 6; i < 10; ++i)
        EXPECT_TRUE(panel.GetItemInfos()[i].m_Rect.IsEmpty()) << i;
    panel.SetItemCount(1);
    EXPECT_EQ(panel.GetItemInfos().Count(), 6);
}

// The record's slots hold default items as index, state and active flag. With the flag at 0 the
// item ends up unselected even though the slot itself says kSelected.
TEST_F(PanelModelTest, AnInactiveDefaultItemClearsItsStateAndAnIndexPastTheItemsIsIgnored)
{
    RProjInfo record = GridRecord(3, 2);
    record.m_PanelSlots[0] = RIInfo(0, RIInfo::kSelected, 0);
    // The grid has items 0 to 5, so index 6 must not be written through; the next slot names item
    // 0 a second time, which must do no harm.
    record.m_PanelSlots[1] = RIInfo(6, RIInfo::kSelected, 0); // one past the items
    record.m_PanelSlots[2] = RIInfo(0, RIInfo::kSelected, 0);
    RPanel& panel = *MakeProject(record).GetPanel(0);
    // Selected by hand first, so the check below proves that SetItemCount clears the state.
    panel.GetItemInfos()[0].m_State = RIInfo::kSelected;
    panel.SetItemCount(1);
    ASSERT_EQ(panel.GetItemInfos().Count(), 6);
    EXPECT_FALSE(panel.GetItemInfos()[0].IsActive());
    EXPECT_FALSE(panel.GetItemInfos()[0].IsSelected());
    EXPECT_TRUE(panel.GetItemInfos()[5].IsActive());
}

// Only a panel higher than it is wide takes the tall shape. 4 x 5 gives 11, while 5 x 4 and the
// tie 4 x 4 both give 22.
TEST_F(PanelModelTest, TheBackdropShapeFollowsThePanelsShapeAndASquareIsWide)
{
    const struct
    {
        float width;
        float height;
        std::uint32_t expected;
    } cases[] = {{4.0f, 5.0f, 11}, {5.0f, 4.0f, 22}, {4.0f, 4.0f, 22}};
    for (const auto& c : cases)
    {
        RProjInfo record = MakeRecord(c.width, c.height);
        record.m_TallBackdropShape = 11;
        record.m_WideBackdropShape = 22;
        EXPECT_EQ(MakeProject(record).GetPanel(0)->GetBackdropShape(), c.expected)
            << c.width << "x" << c.height;
    }
}

// Width divided by height would be 0 / 0 here, so the panel has to hold on to a usable aspect of
// 1.
TEST_F(PanelModelTest, AZeroSizedPanelKeepsAspectOne)
{
    RPanel& panel = *MakeProject(MakeRecord(0.0f, 0.0f)).GetPanel(0);
    EXPECT_FLOAT_EQ(panel.GetAspect(), 1.0f);
    EXPECT_EQ(panel.GetUnscaledSize(), RIntSize(0, 0));
}

// On each axis the smaller distance from the frame wins. Left 100 and right 40 both become 40, top
// 30 and bottom 300 both become 30, so the rectangle only shrinks.
TEST_F(PanelModelTest, BalancingMovesTheWiderContentMarginIn)
{
    RPanel& panel = *MakeProject(MakeRecord(4.0f, 4.0f)).GetPanel(0);
    const RIntRect frame = panel.GetFrameRect();
    panel.SetThirdRect(RIntRect(frame.left - 100, frame.top - 30, frame.right + 40, frame.bottom + 300));
    panel.BalanceContentMargins();
    EXPECT_EQ(panel.GetThirdRect(),
              RIntRect(frame.left - 40, frame.top - 30, frame.right + 40, frame.bottom + 30));
}

// Panel bodies in a chunk storage: written by the panel, or by hand for damage.
class PanelBodyTest : public ProjectTest
{
protected:
    using YWriter = std::function<void(RChunkStorage&)>;

    // The view data has to come before whatever the callback writes. The version is set while the
    // panel chunk is still the current one, so the callback must leave that chunk selected when it
    // returns.
    void WriteBody(const YWriter& write, std::uint16_t version = 6)
    {
        RChunkStorage writer(*m_pStream, 1);
        writer.AddChunk(RProject::kPanelChunkTag);
        WriteEmptyViewData(writer);
        write(writer);
        writer.SetCurrentChunkCurrentDataVersion(version);
        writer.SelectParentChunk();
        writer.Close();
    }

    void ReadBody(RPanel& panel, int readMode = 0)
    {
        // Writing left the stream at its end, so the reader needs it back at the start.
        m_pStream->SeekAbsolute(0);
        RChunkStorage reader(*m_pStream, 0);
        RChunkStorage::RChunkSearcher search = reader.Start(RProject::kPanelChunkTag, 0);
        // A fatal assertion returns only from this helper; the calling test goes on with a panel
        // that was not read.
        ASSERT_FALSE(search.End());
        panel.Read(reader, 0, readMode);
    }

    // What a panel view without components writes: its pane record and no COMP chunks.
    static void WriteEmptyViewData(RChunkStorage& storage)
    {
        RPaneView pane(nullptr, nullptr);
        pane.Write(storage);
        storage.AddChunk(kComponentDataTag);
        // Goes back to the panel chunk, so that the fields written next land there and not in the
        // component chunk.
        storage.SelectParentChunk();
    }

    // Writes the count as given but at most three item records. A count of 1000000 is thus
    // followed by only three, which lets a test claim more items than the body holds.
    static void WriteItems(RChunkStorage& storage, std::uint32_t count, std::uint32_t state,
                           std::uint32_t active)
    {
        storage << count;
        for (std::uint32_t i = 0; i < 3 && i < count; ++i)
            storage << state << active << std::uint32_t(0);
    }

    // Tests that loop over cases replace the stream each time, so that no bytes of an earlier body
    // remain.
    std::unique_ptr<RBufferStream> m_pStream = std::make_unique<RBufferStream>();
};

// Items 1, 4 and 5 are changed in different ways and the two scales differ, so mixed-up items or
// exchanged axes would show. The body is read into a panel of a new project, which has none of
// these values beforehand.
TEST_F(PanelBodyTest, ABodyRoundTripsStatesScaleAndFlagA)
{
    RFillingProject& project = MakeProject(GridRecord(3, 2));
    RPanel& panel = *project.GetPanel(0);
    panel.GetItemInfos()[1].m_State = RIInfo::kNotSelected;
    panel.GetItemInfos()[4].m_State = RIInfo::kExcluded;
    panel.GetItemInfos()[5].m_Active = 0;
    panel.SetScale({0.75f, 0.5f});
    panel.SetFlagA(1);
    WriteBody([&](RChunkStorage& storage) { panel.Write(storage); });

    RPanel& read = *MakeProject(GridRecord(3, 2)).GetPanel(0);
    ReadBody(read);
    ASSERT_EQ(read.GetItemInfos().Count(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(read.GetItemInfos()[i].m_State, panel.GetItemInfos()[i].m_State) << i;
        EXPECT_EQ(read.GetItemInfos()[i].m_Active, panel.GetItemInfos()[i].m_Active) << i;
    }
    EXPECT_EQ(read.GetScale(), (YFloatPair{0.75f, 0.5f}));
    EXPECT_EQ(read.GetFlagA(), 1);
}

// Each case reads the same body, so the result can depend only on the record and the read mode.
// Flag B becomes 1 when m_PaperScaling is 1 and the mode is 1 or 2; mode 0 or a word of 0 gives 0
// for the categories tried.
TEST_F(PanelBodyTest, TheReadRuleDecidesFlagBWhateverTheKind)
{
    const struct
    {
        std::int32_t category;
        std::int32_t recordWord;
        int readMode;
        std::uint8_t expected;
    } cases[] = {{6, 1, 1, 1},  {6, 1, 2, 1}, {6, 1, 0, 0}, {6, 0, 1, 0},
                 {16, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 2, 1}, {0, 0, 2, 0}};
    for (const auto& c : cases)
    {
        m_pStream = std::make_unique<RBufferStream>();
        WriteBody(
            [](RChunkStorage& storage)
            {
                WriteItems(storage, 1, 1, 1);
                storage << 1.0f << 1.0f << 1.0f << 1.0f << std::uint8_t(1) << 0.0f << 0.0f << std::uint8_t(0)
                        << std::uint8_t(0);
            });
        RProjInfo record = MakeLabelRecord(1, 1, 2.0f, 1.0f);
        record.m_Category = c.category;
        record.m_PaperScaling = c.recordWord;
        RPanel& panel = *MakeProject(record).GetPanel(0);
        ReadBody(panel, c.readMode);
        EXPECT_EQ(panel.GetFlagB(), c.expected) << c.category << " " << c.recordWord << " " << c.readMode;
    }
}

// Each case spoils one value of a body and names the exception code it must raise. Afterwards the
// panel still has its six items and a scale of 1 x 1, so a failed read must not leave half of its
// values behind.
TEST_F(PanelBodyTest, DamagedBodiesFailCleanlyAndLeaveThePanelAlone)
{
    const auto tail = [](RChunkStorage& storage)
    {
        storage << 1.0f << 1.0f << 0.5f << 0.5f << std::uint8_t(1) << 0.0f << 0.0f << std::uint8_t(0)
                << std::uint8_t(1);
    };
    const struct
    {
        const char* damage;
        std::uint16_t version;
        std::uint32_t count;
        std::uint32_t state;
        std::uint32_t active;
        YException expected;
    } cases[] = {
        {"version 5", 5, 1, 1, 1, kOldPanelChunk},
        {"count of a million", 6, 1000000, 1, 1, kDataFormatInvalid},
        {"count past the items written", 6, 9801, 1, 1, kDataFormatInvalid},
        {"state 7", 6, 1, 7, 1, kDataFormatInvalid},
        {"active 2", 6, 1, 1, 2, kDataFormatInvalid},
    };
    for (const auto& c : cases)
    {
        m_pStream = std::make_unique<RBufferStream>();
        WriteBody(
            [&](RChunkStorage& storage)
            {
                WriteItems(storage, c.count, c.state, c.active);
                tail(storage);
            },
            c.version);
        RPanel& panel = *MakeProject(GridRecord(3, 2)).GetPanel(0);
        try
        {
            ReadBody(panel);
            // Not fatal, so the remaining kinds of damage are still tried.
            ADD_FAILURE() << c.damage << " was read";
        }
        catch (YException code)
        {
            EXPECT_EQ(code, c.expected) << c.damage;
        }
        EXPECT_EQ(panel.GetItemInfos().Count(), 6) << c.damage;
        EXPECT_EQ(panel.GetScale(), (YFloatPair{1.0f, 1.0f})) << c.damage;
    }
}

TEST_F(PanelBodyTest, AStoredIndexIsTakenAsZero)
{
    WriteBody(
        [](RChunkStorage& storage)
        {
            // In order: one item, state 1, active 1 and index 5. The panel keeps 0 for the index
            // whatever the body says.
            storage << std::uint32_t(1) << std::uint32_t(1) << std::uint32_t(1) << std::uint32_t(5);
            storage << 1.0f << 1.0f << 1.0f << 1.0f << std::uint8_t(1) << 0.0f << 0.0f << std::uint8_t(0)
                    << std::uint8_t(0);
        });
    RPanel& panel = *MakeProject(MakeRecord(2.0f, 2.0f)).GetPanel(0);
    ReadBody(panel);
    EXPECT_EQ(panel.GetItemInfos()[0].m_Index, 0);
}

} // namespace
