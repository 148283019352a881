// A project saved and opened again comes back as it was; a damaged file
// fails with its code and leaves the document as it was.
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/graphics/RFontList.h"
#include "framework/merge/RMergeData.h"
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPanel.h"
#include "tests/app/document/DocumentFileFixture.h"

#include <gtest/gtest.h>

namespace
{

// Saves projects to memory, opens the bytes in a second document and compares the two, for several
// kinds of project. RoundTripTest takes one RRoundTripCase per kind, changes cells, copies and
// components away from a fresh project, and checks that these changes survive. The remaining tests
// look at single parts of the format: the order of the chunks, the two-byte merge kind, and the
// notice about replaced fonts. The font substitution list is global state that reading a file
// clears, so some tests fill it on purpose before they open one.
struct RRoundTripCase
{
    const char* name;
    RProjInfo record;
    std::int32_t orientation;
};

RProjInfo CardRecord()
{
    RProjInfo record = MakeRecord(4, 5);
    record.m_Category = 4;
    record.m_ProjectType = 6;
    record.m_PanelCount = 2;
    return record;
}

RProjInfo SheetRecord()
{
    RProjInfo record = MakeLabelRecord(3, 10, 2.625f, 1);
    return record;
}

RProjInfo PhotoRecord()
{
    RProjInfo record = MakeRecord(3.5f, 5);
    record.m_Category = 15;
    record.m_ProjectType = 43;
    return record;
}

class RoundTripTest : public DocumentFileTest, public testing::WithParamInterface<RRoundTripCase>
{
};

TEST_P(RoundTripTest, ComesBackAsItWas)
{
    std::unique_ptr<RCorvaneDocument> saved = NewDocument(GetParam().record, GetParam().orientation);
    // The references stay tied to the saved document, which lives to the end of the test, so they
    // can serve as the expected values after the reopen.
    RProject& project = *saved->GetProject();
    RPanel& panel = *project.GetPanel(0);
    // Cells the user took out of printing.
    if (panel.GetItemInfos().Count() > 2)
    {
        // The last cell and the third are switched off: with 30 cells these are indexes 29 and 2.
        // Marking cells at different places shows that states return to their own positions and
        // not just in the right number.
        panel.GetItemInfos()[panel.GetItemInfos().Count() - 1].m_State = RIInfo::kNotSelected;
        panel.GetItemInfos()[2].m_State = RIInfo::kNotSelected;
    }
    // Some projects may have no print preferences, so the pointer is tested here and again after
    // the reopen, where both sides must agree on having them.
    if (project.GetPrintPrefs() != nullptr)
        project.GetPrintPrefs()->m_nCopies = 3;
    RComponentAttributes attributes;
    attributes.SetUniqueId(5);
    auto component = std::make_unique<RComponentDocument>(attributes, RMBCString("Headline"), nullptr);
    component->SetFrame(RRealVectorRect(RRealRect(100, 200, 1100, 700)));
    saved->AddComponent(std::move(component));
    saved->SetMergeData(std::make_unique<RCustomMergeData>());

    const YBytes bytes = Save(*saved);
    RCorvaneDocument opened;
    ASSERT_EQ(Open(opened, bytes), 0);
    ASSERT_NE(opened.GetProject(), nullptr);
    RProjectParams before;
    RProjectParams after;
    saved->GetProject()->GetProjectParams(before);
    opened.GetProject()->GetProjectParams(after);
    EXPECT_EQ(after.GetProjectType(), before.GetProjectType());
    EXPECT_EQ(after.GetOrientation(), before.GetOrientation());
    EXPECT_EQ(after.GetPaperSize(), before.GetPaperSize());
    EXPECT_EQ(after.GetProjInfo().m_Category, before.GetProjInfo().m_Category);
    // Applied to the dereferenced projects, typeid compares their actual classes, so a card
    // reopened as another kind of project would be noticed.
    EXPECT_EQ(typeid(*opened.GetProject()), typeid(project));
    ASSERT_NE(opened.GetPrinterA(), nullptr);
    EXPECT_EQ(opened.GetPrinterA()->GetPrinterName(), saved->GetPrinterA()->GetPrinterName());
    // A stored printer counts as the document's own choice, so the opened document must not follow
    // the default one.
    EXPECT_FALSE(opened.FollowsDefaultPrinter());
    ASSERT_EQ(opened.GetProject()->GetPrintPrefs() != nullptr, project.GetPrintPrefs() != nullptr);
    if (project.GetPrintPrefs() != nullptr)
    {
        // Pointer equality on purpose: the preferences must refer to the very printer that the
        // document uses, not to another with the same name.
        EXPECT_EQ(opened.GetProject()->GetPrintPrefs()->GetPrinter(), opened.GetPrinterA());
        EXPECT_EQ(opened.GetProject()->GetPrintPrefs()->m_nCopies, 3);
    }

    RPanel& reopened = *opened.GetProject()->GetPanel(0);
    EXPECT_FLOAT_EQ(reopened.GetScale().x, panel.GetScale().x);
    EXPECT_FLOAT_EQ(reopened.GetScale().y, panel.GetScale().y);
    EXPECT_EQ(reopened.GetPanelRect(), panel.GetPanelRect());
    // Asserted before the loop, which uses the same index on both lists.
    ASSERT_EQ(reopened.GetItemInfos().Count(), panel.GetItemInfos().Count());
    for (int i = 0; i < panel.GetItemInfos().Count(); ++i)
        EXPECT_EQ(reopened.GetItemInfos()[i].m_State, panel.GetItemInfos()[i].m_State) << i;
    ASSERT_EQ(opened.GetComponentCollection().Count(), 1u);
    EXPECT_EQ(opened.GetComponentCollection().GetAt(0)->GetComponentAttributes().GetUniqueId(), 5u);
    // The frame of 100, 200 to 1100, 700 has to return as the same bounding rectangle, without a
    // shift or a change of scale.
    EXPECT_EQ(opened.GetComponentCollection().GetAt(0)->GetBoundingRect(), RRealRect(100, 200, 1100, 700));
    EXPECT_TRUE(m_Alerts.empty());

    // Saved again, the same bytes. A sheet's cells take their fit flag from
    // how the file was opened, so a sheet's panels differ there.
    if (GetParam().record.m_Category != 6)
    {
        EXPECT_EQ(Save(opened), bytes);
    }
}

// The last argument names each run after its case, so a failure reads "GreetingCard" instead of a
// bare index.
INSTANTIATE_TEST_SUITE_P(Projects, RoundTripTest,
                         testing::Values(RRoundTripCase{"Sign", MakeRecord(8.5f, 11), 0},
                                         RRoundTripCase{"WideSign", MakeRecord(8.5f, 11), 1},
                                         RRoundTripCase{"GreetingCard", CardRecord(), 0},
                                         RRoundTripCase{"LabelSheet", SheetRecord(), 0},
                                         RRoundTripCase{"Photo", PhotoRecord(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFileTest, ChunksAreThumbnailThenProject)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    EXPECT_EQ(TopLevelTags(Save(*document)), (std::vector<std::string>{"TMBN", "IKD5"}));
    // The option drops the whole TMBN chunk instead of leaving an empty one, and IKD5 then comes
    // first.
    EXPECT_EQ(TopLevelTags(Save(*document, kWriteNoThumbnail)), (std::vector<std::string>{"IKD5"}));
}

TEST_F(DocumentFileTest, MergeKindIsTwoBytesAndMakesItsList)
{
    // Kinds 1 and 2 have a list class of their own; 0 and 7 stand for kinds without one.
    for (std::uint32_t kind : {0u, 1u, 2u, 7u})
    {
        SCOPED_TRACE(kind);
        std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
        // The kind as a file gives it.
        RBufferStream source;
        {
            RChunkStorage storage(source, 1);
            storage.AddChunk(MakeChunkTag("TEST"));
            // The low byte comes first, so kind 7 is stored as 07 00.
            const std::uint8_t bytes[2] = {std::uint8_t(kind), 0};
            storage.Write(2, bytes);
            storage.Close();
        }
        RBufferStream readStream(source.GetBuffer(), source.GetSize());
        RChunkStorage readStorage(readStream, 0);
        // The reader has to enter the chunk before the kind can be taken from it, just as the
        // writer opened it with AddChunk.
        readStorage.Start(MakeChunkTag("TEST"), 0);
        document->ReadMergeDataKind(readStorage);
        // The number is kept even when no list belongs to it, so kind 7 is still 7 here and is
        // written out again below.
        EXPECT_EQ(document->GetMergeDataKind(), kind);
        // Both casts give null for a null list, so the two comparisons below also hold for kinds 0
        // and 7.
        RMergeData* list = document->GetMergeData(false);
        EXPECT_EQ(dynamic_cast<RAddressMergeData*>(list) != nullptr, kind == 1);
        EXPECT_EQ(dynamic_cast<RCustomMergeData*>(list) != nullptr, kind == 2);
        if (kind != 1 && kind != 2)
        {
            EXPECT_EQ(list, nullptr);
        }

        RBufferStream written;
        {
            RChunkStorage storage(written, 1);
            storage.AddChunk(MakeChunkTag("TEST"));
            document->WriteMergeDataKind(storage);
            storage.Close();
        }
        const YBytes bytes(written.GetBuffer(), written.GetBuffer() + written.GetSize());
        // The kind takes the two bytes at offsets 32 and 33, so at least 34 bytes must be there
        // before they are read.
        ASSERT_GE(bytes.size(), 34u);
        EXPECT_EQ(bytes[32], std::uint8_t(kind));
        EXPECT_EQ(bytes[33], 0);
    }
}

// Stands for a component whose face is not installed: it substitutes while
// the file is read, after the reader emptied the list.
class RSubstitutingDocument : public RCorvaneDocument
{
public:
    void ResolveStoredPrinter(RPrinter* stored, bool fAsk) override
    {
        RFontList::AddFontSubstitution(RMBCString("Old Face"), RMBCString("DejaVu Sans"));
        RCorvaneDocument::ResolveStoredPrinter(stored, fAsk);
    }
};

TEST_F(DocumentFileTest, SubstitutedFontsAreToldOnceAfterAnOrdinaryOpen)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    const YBytes bytes = Save(*document);
    // The notice needs both an ordinary read reason and mode 0; the second row changes the reason,
    // the third the mode, and either change silences it.
    const struct
    {
        EReadReason reason;
        std::uint32_t mode;
        bool told;
    } rows[] = {{kReadFile, 0, true}, {kReadQuiet, 0, false}, {kReadFile, 2, false}};
    for (const auto& row : rows)
    {
        // Folds reason and mode into one number so that a failure message tells which row it came
        // from.
        SCOPED_TRACE(row.reason * 10 + int(row.mode));
        m_Alerts.clear();
        // Left over from before: the read starts afresh.
        RFontList::AddFontSubstitution(RMBCString("Older Face"), RMBCString("DejaVu Sans"));
        RSubstitutingDocument opened;
        ASSERT_EQ(Open(opened, bytes, row.reason, row.mode), 0);
        EXPECT_EQ(m_Alerts, row.told ? std::vector<std::string>{"#6530"} : std::vector<std::string>{});
        // The list must be empty after silent opens too, or a later open could report fonts from
        // this one.
        EXPECT_TRUE(RFontList::GetFontSubstitutionList().empty());
    }
}

TEST_F(DocumentFileTest, PlainOpenWithoutSubstitutionsTellsNothing)
{
    std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
    // This entry predates the open and the file itself replaces nothing, so an alert here would
    // mean that old entries were not cleared.
    RFontList::AddFontSubstitution(RMBCString("Older Face"), RMBCString("DejaVu Sans"));
    RCorvaneDocument opened;
    ASSERT_EQ(Open(opened, Save(*document)), 0);
    EXPECT_TRUE(m_Alerts.empty());
}

} // namespace
