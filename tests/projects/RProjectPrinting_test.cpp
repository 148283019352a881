/*
 * Checks how a project prints, and how its panels and print preferences are stored. Each test
 * turns a record into a project through the shared fixture and then watches one outlet: a chunk
 * buffer for files, a message-box sink for failures, the test printer's page count for print runs,
 * or a recording surface or bitmap for drawing. The file tests depend on order, since reading back
 * or searching for tags works on the buffer that the latest write filled. Sizes in records are
 * inches and sheet coordinates are 1440 to the inch, so Letter is 12240 x 15840.
 */
#include "projects/RProject.h"

#include "framework/core/MessageBoxSink.h"
#include "framework/fileformats/RFileType.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "printing/RPrintJob.h"
#include "printing/RPrintPrefsKinds.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace
{

using ProjectPrintingTest = ProjectTest;

// Keeps the size fixed at 4 x 5 inches so that category and type are the only things that differ
// between cases.
RProjInfo CardRecord(std::int32_t category, EProjType type)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_Category = category;
    record.m_ProjectType = type;
    return record;
}

// The category alone does not settle the kind: category 4 gives half-page card preferences for
// type 131, certificate preferences for type 143 and none for type 113. A project without
// preferences must also refuse to print, both when asked and when told to prepare.
TEST_F(ProjectPrintingTest, EachCategoryGetsItsKindOfPrintPreferences)
{
    const struct
    {
        std::int32_t category;
        EProjType type;
        // Compared with typeid, so the exact class has to match; a class derived from the expected
        // one would fail.
        const std::type_info* kind; // null: none
    } cases[] = {
        {0, 0, &typeid(RSignPrintPrefs)},
        {14, 0, &typeid(RSignPrintPrefs)},
        {1, 7, &typeid(RHalfPageCardPrintPrefs)},
        {4, 131, &typeid(RHalfPageCardPrintPrefs)},
        {12, 1, &typeid(RCertificatePrintPrefs)},
        {4, 143, &typeid(RCertificatePrintPrefs)},
        {4, 113, nullptr},
        {1, 2, nullptr},
        {2, 0, &typeid(RLetterheadPrintPrefs)},
        {9, 0, &typeid(RLetterheadPrintPrefs)},
        {3, 0, &typeid(RCalendarPrintPrefs)},
        {5, 26, &typeid(REnvelopePrintPrefs)},
        {6, 44, &typeid(RLabelPrintPrefs)},
        {16, 0, &typeid(RLabelPrintPrefs)},
        {7, 22, &typeid(RBusinessCardPrintPrefs)},
        {10, 20, &typeid(RPostCardPrintPrefs)},
        {11, 0, &typeid(RBannerPrintPrefs)},
        {13, 0, &typeid(RTestPagePrefs)},
        {15, 0, &typeid(RPhotoPrintPrefs)},
        {17, 0, &typeid(RStatementPrintPrefs)},
        {18, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        RProject& project = MakeProject(CardRecord(c.category, c.type));
        RPrintPrefs* prefs = project.GetPrintPrefs();
        if (c.kind == nullptr)
        {
            EXPECT_EQ(prefs, nullptr) << c.category << "/" << c.type;
            EXPECT_FALSE(project.CanPrint());
            EXPECT_FALSE(project.PreparePrinting());
            continue;
        }
        // Has to be an ASSERT: typeid on a dereferenced null pointer of a polymorphic class
        // throws, which would hide which case failed.
        ASSERT_NE(prefs, nullptr) << c.category << "/" << c.type;
        EXPECT_EQ(typeid(*prefs), *c.kind) << c.category << "/" << c.type;
    }
    EXPECT_EQ(MakeProject(CardRecord(11, 0)).GetPrintPrefs()->m_bBannerFlag, 1);
    // Envelopes share one preferences class, yet the type still sets the starting feed position: 6
    // for type 27 and 2 for type 26.
    EXPECT_EQ(MakeProject(CardRecord(5, 27)).GetPrintPrefs()->m_eFeedPosition, 6);
    EXPECT_EQ(MakeProject(CardRecord(5, 26)).GetPrintPrefs()->m_eFeedPosition, 2);
}

// Write fills the buffer that Read and Positions use, so a test must call Write before either of
// them.
class ProjectFileTest : public ProjectTest
{
protected:
    // Puts the project's chunks inside one IKD5 chunk, the same parent Read looks for. A new
    // buffer is made on each call, so nothing from an earlier write is left to be found.
    void Write(RProject& project)
    {
        m_pStream = std::make_unique<RBufferStream>();
        RChunkStorage writer(*m_pStream, 1);
        writer.AddChunk(MakeChunkTag("IKD5"));
        project.Write(writer);
        // Steps back out of the IKD5 chunk once the project has written its own chunks, before the
        // storage is closed.
        writer.SelectParentChunk();
        writer.Close();
    }

    // Loads the latest written file into a project that already exists; its panels come from its
    // own record, not from this function. The ASSERT leaves only this function when the chunk is
    // not found, so the calling test goes on to its own checks.
    void Read(RProject& project, int readMode = 0)
    {
        // The writer left the stream behind what it wrote, so it is rewound before the search for
        // the chunk.
        m_pStream->SeekAbsolute(0);
        RChunkStorage reader(*m_pStream, 0);
        RChunkStorage::RChunkSearcher body = reader.Start(MakeChunkTag("IKD5"), 0);
        ASSERT_FALSE(body.End());
        project.Read(reader, 0, readMode);
    }

    // Where a tag's chunk headers lie in the file, in order.
    std::vector<std::size_t> Positions(const char (&tag)[5]) const
    {
        // The tag is split lowest byte first, the order in which it is looked for in the buffer: a
        // value of 0x44434241 is searched as 41 42 43 44.
        const std::uint32_t value = MakeChunkTag(tag);
        const std::uint8_t bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                       std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
        std::vector<std::size_t> found;
        const std::uint8_t* data = m_pStream->GetBuffer();
        // Tries each byte offset, as no alignment of chunks is assumed. Writing the bound as i + 4
        // also keeps a buffer shorter than four bytes from wrapping the unsigned size around.
        for (std::size_t i = 0; i + 4 <= m_pStream->GetBufferSize(); ++i)
        {
            if (std::equal(bytes, bytes + 4, data + i))
                found.push_back(i);
        }
        return found;
    }

    // Null until the first Write.
    std::unique_ptr<RBufferStream> m_pStream;
};

// Three panels must give three PANL chunks, the last of them ahead of the single PREX chunk.
// Category 4 with type 113 has no preferences, so its file holds a PANL chunk and no PREX.
TEST_F(ProjectFileTest, PanelsComeBeforeThePrintPreferencesAndThePreferencesOnlyWhenThereAreAny)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 3;
    Write(MakeProject(record));
    const std::vector<std::size_t> panels = Positions("PANL");
    const std::vector<std::size_t> prefs = Positions("PREX");
    // The counts are asserted first because back() and front() below need vectors that are not
    // empty.
    ASSERT_EQ(panels.size(), 3u);
    ASSERT_EQ(prefs.size(), 1u);
    EXPECT_LT(panels.back(), prefs.front());

    Write(MakeProject(CardRecord(4, 113)));
    EXPECT_EQ(Positions("PANL").size(), 1u);
    EXPECT_TRUE(Positions("PREX").empty());
}

// Both projects come from the same record, so the values changed on the first can reach the second
// only through the file. The printer is checked as well: after reading, the preferences must still
// refer to the fixture's printer.
TEST_F(ProjectFileTest, AProjectReadsBackItsPanelsAndPreferences)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 2;
    RProject& written = MakeProject(record);
    written.GetPanel(1)->SetScale({0.5f, 0.5f});
    written.GetPanel(1)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    written.GetPrintPrefs()->m_nCopies = 7;
    written.GetPrintPrefs()->m_bMirror = 1;
    Write(written);

    RProject& read = MakeProject(record);
    Read(read);
    EXPECT_EQ(read.GetPanel(1)->GetScale(), (YFloatPair{0.5f, 0.5f}));
    EXPECT_FALSE(read.GetPanel(1)->GetItemInfos()[0].IsSelected());
    EXPECT_EQ(read.GetPrintPrefs()->m_nCopies, 7);
    EXPECT_EQ(read.GetPrintPrefs()->m_bMirror, 1);
    EXPECT_EQ(read.GetPrintPrefs()->GetPrinter(), &Printer());
}

// Chunks and panels are matched by index. Two chunks read into three panels leave the third at its
// scale of 1; two chunks read into one panel must still let the reader get past the second chunk
// to the preferences behind it.
TEST_F(ProjectFileTest, ChunksArePairedWithPanelsAsFarAsTheyGo)
{
    RProjInfo two = MakeRecord(4.0f, 5.0f);
    two.m_PanelCount = 2;
    RProjInfo three = two;
    three.m_PanelCount = 3;

    RProject& pair = MakeProject(two);
    pair.GetPanel(0)->SetScale({0.25f, 0.25f});
    pair.GetPanel(1)->SetScale({0.5f, 0.5f});
    Write(pair);

    RProject& more = MakeProject(three);
    Read(more);
    EXPECT_EQ(more.GetPanel(1)->GetScale(), (YFloatPair{0.5f, 0.5f}));
    EXPECT_EQ(more.GetPanel(2)->GetScale(), (YFloatPair{1.0f, 1.0f})) << "as constructed";

    RProject& fewer = MakeProject(MakeRecord(4.0f, 5.0f));
    // Set to 3 so that the 9 found after reading can only have come from the file.
    fewer.GetPrintPrefs()->m_nCopies = 3;
    pair.GetPrintPrefs()->m_nCopies = 9;
    Write(pair);
    Read(fewer);
    EXPECT_EQ(fewer.GetPanel(0)->GetScale(), (YFloatPair{0.25f, 0.25f}));
    EXPECT_EQ(fewer.GetPrintPrefs()->m_nCopies, 9) << "the extra chunk is passed over";
}

// The feed position is set to 3 before writing, yet 6 comes back, the value a new project of this
// type starts with. The test does not tell whether writing or reading brings it back.
TEST_F(ProjectFileTest, AnEnvelopeOfType27ReadsBackFeedSix)
{
    RProject& written = MakeProject(CardRecord(5, 27));
    written.GetPrintPrefs()->m_eFeedPosition = 3;
    Write(written);
    RProject& read = MakeProject(CardRecord(5, 27));
    Read(read);
    EXPECT_EQ(read.GetPrintPrefs()->m_eFeedPosition, 6);
}

// The file comes from a project without preferences and so has no PREX chunk; the 5 copies set
// beforehand must survive the read.
TEST_F(ProjectFileTest, AFileWithoutPreferencesLeavesThemAsTheyWere)
{
    Write(MakeProject(CardRecord(4, 113)));
    RProject& read = MakeProject(MakeRecord(4.0f, 5.0f));
    read.GetPrintPrefs()->m_nCopies = 5;
    Read(read);
    EXPECT_EQ(read.GetPrintPrefs()->m_nCopies, 5);
}

// Settings travel in both directions but the dialog pointer in neither: the copy taken out has
// none, and copying back leaves the project's own pointer in place although the source holds
// another.
TEST_F(ProjectPrintingTest, TheCopyPairKeepsTheDialogsWhereTheyBelong)
{
    RProject& project = MakeProject(MakeRecord(4.0f, 5.0f));
    int ownDialog = 0;
    int otherDialog = 0;
    project.GetPrintPrefs()->m_pDialog = reinterpret_cast<RGenericPrintDialog*>(&ownDialog); // identity only
    project.GetPrintPrefs()->m_nCopies = 4;
    RPrintPrefs copy;
    project.CopyPrintPrefsTo(copy);
    EXPECT_EQ(copy.m_nCopies, 4);
    EXPECT_EQ(copy.m_pDialog, nullptr);
    copy.m_nCopies = 8;
    copy.m_pDialog = reinterpret_cast<RGenericPrintDialog*>(&otherDialog); // identity only
    project.CopyPrintPrefsFrom(copy);
    EXPECT_EQ(project.GetPrintPrefs()->m_nCopies, 8);
    EXPECT_EQ(project.GetPrintPrefs()->m_pDialog, reinterpret_cast<RGenericPrintDialog*>(&ownDialog));
    // The pointer refers to a local variable, so it is cleared before the project can outlive this
    // function.
    project.GetPrintPrefs()->m_pDialog = nullptr;
}

// A job that fails as it is told.
class RFailingJob : public RPrintJob
{
public:
    explicit RFailingJob(std::vector<YException> codes) : m_Codes(std::move(codes)) {}
    // Appends all codes but the last to the exception collection and throws the last, so codes A,
    // B, C leave A and B collected and C in flight. An empty list returns normally; the i + 1 form
    // keeps the loop from wrapping round in that case.
    void Run() override
    {
        for (std::size_t i = 0; i + 1 < m_Codes.size(); ++i)
            GetExceptionCollection().Append(m_Codes[i]);
        if (!m_Codes.empty())
            ThrowException(m_Codes.back());
    }

private:
    std::vector<YException> m_Codes;
};

// The codes are filled in after construction and copied into each job as it is created, so they
// must be set before Print is called.
class RFailingProject : public RFillingProject
{
public:
    using RFillingProject::RFillingProject;
    RPrintJob* CreatePrintJob() override { return new RFailingJob(m_Codes); }
    std::vector<YException> m_Codes;
};

// Catches message boxes as text and answers OK, so a failing print run needs nobody to press a
// button. The sink captures this fixture, which is why the destructor puts the former one back.
class PrintRunTest : public ProjectTest
{
protected:
    PrintRunTest()
    {
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Shown.push_back(request.text.ToStdString());
                return kAlertOk;
            });
    }
    ~PrintRunTest() override { SetMessageBoxSink(m_PreviousSink); }

    RAlertMessageSink m_PreviousSink;
    std::vector<std::string> m_Shown;
};

// Five collected failures are cut to four messages. Code 0xF01E adds no message of its own, but
// does not hold back the one collected before it: 0xF003 followed by 0xF01E still gives one.
TEST_F(PrintRunTest, AtMostFourFailuresAreReportedAndACancelNone)
{
    const struct
    {
        std::vector<YException> codes;
        std::size_t reported;
    } cases[] = {
        {{0xF003, 0xF008, 0xF00B, 0xF00D, 0xF011}, 4},
        {{0xF003, 0xF01E}, 1},
        {{0xF01E}, 0},
        {{0xF003}, 1},
    };
    for (const auto& c : cases)
    {
        // The sink keeps adding to this list, so each case starts from an empty one.
        m_Shown.clear();
        RFailingProject& project = MakeProject<RFailingProject>(MakeRecord(4.0f, 5.0f));
        project.m_Codes = c.codes;
        project.Print(nullptr);
        EXPECT_EQ(m_Shown.size(), c.reported) << c.codes.size();
    }
}

TEST_F(PrintRunTest, APrintRunPrintsEverySelectedItemOnceOnASheetOfItsOwn)
{
    RProjInfo record = MakeRecord(2.0f, 2.0f);
    record.m_ItemMode = RPanel::kTiles;
    record.m_PanelCount = 2;
    record.m_PanelsPerSide = 2;
    RFillingProject& project = MakeProject(record);
    project.GetPanel(1)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    // Taken after one item has been deselected, so the expected number already leaves that item
    // out.
    const int expected = project.GetPrintItemCount();
    // With two panels, more than two items means that a run printing one page per panel could not
    // pass for one page per item.
    ASSERT_GT(expected, 2);
    project.Print(nullptr);
    EXPECT_TRUE(m_Shown.empty());
    EXPECT_EQ(static_cast<int>(m_TestPrinter.PageCount()), expected);
    // The calls of both panels are added together, so an item drawn twice would raise the sum
    // above the expected count.
    EXPECT_EQ(static_cast<int>(project.Panel(0).m_Calls.size() + project.Panel(1).m_Calls.size()), expected);
}

// Expects one clip per item, equal to the item's rectangle moved from sheet coordinates to the
// surface's: a corner at (720, 540) on the sheet becomes (0, 0).
TEST_F(ProjectPrintingTest, PrintingToASurfacePlacesEachItemThroughItsPanelFromThePrintableCorner)
{
    RProjInfo record = MakeRecord(2.0f, 2.0f);
    record.m_ItemMode = RPanel::kTiles;
    RFillingProject& project = MakeProject(record);
    RRecordingSurface surface(true);
    project.PrintToSurface(surface, R2dTransform(), &Printer(), RIntRect(0, 0, 12240, 15840), nullptr);
    const RFillingPanel& panel = project.Panel(0);
    ASSERT_EQ(static_cast<int>(surface.m_Clips.size()), panel.GetItemInfos().Count());
    // The surface's origin is the printable area's corner (720, 540).
    for (std::size_t i = 0; i < surface.m_Clips.size(); ++i)
    {
        RIntRect expected = panel.GetItemInfos()[static_cast<int>(i)].m_Rect;
        expected.Offset(RIntSize(-720, -540));
        EXPECT_EQ(surface.m_Clips[i], expected) << i;
    }
}

TEST_F(ProjectPrintingTest, ASignsPreviewShowsItsRectangleInPlace)
{
    RFillingProject& project = MakeProject(MakeRecord(4.0f, 5.0f));
    // The caller owns the returned bitmap, so it is held in a unique_ptr.
    std::unique_ptr<RBitmapImage> preview(
        project.GetPreviewBitmap(RIntSize(202, 213), RColor(kColorWhite), 24));
    ASSERT_NE(preview, nullptr);
    // The Letter sheet fitted into 202 x 213 pixels at 96 dpi.
    EXPECT_EQ(preview->GetHeightInPixels(), 213u);
    // Height is the limiting side: filling 202 pixels across would need about 261 down. At 213
    // down the width is about 164.6 pixels, hence the tolerance of one.
    EXPECT_NEAR(preview->GetWidthInPixels(), 213.0 * 12240 / 15840, 1.0);
    // The panel, 4 x 5 inches from the printable corner (720, 540).
    const double s = 213.0 / 15840;
    // The panel covers 720 to 6480 across and 540 to 7740 down. Three points lie inside it; the
    // other four lie just past its left, top, right and bottom edges.
    const struct
    {
        double x;
        double y;
        bool black;
    } cases[] = {{3000, 3000, true}, {800, 600, true},    {5700, 7100, true}, {600, 3000, false},
                 {3000, 400, false}, {6600, 3000, false}, {3000, 7900, false}};
    for (const auto& c : cases)
    {
        const auto x = static_cast<std::uint32_t>(c.x * s);
        const auto y = static_cast<std::uint32_t>(c.y * s);
        EXPECT_EQ(preview->GetPixelColor(x, y).GetValue() == RGB(0, 0, 0), c.black) << c.x << ", " << c.y;
    }
}

// A 0 x 0 record with its own sheet leaves nothing to scale, and the answer is null rather than an
// empty bitmap.
TEST_F(ProjectPrintingTest, APageWithoutSizeHasNoPreview)
{
    RProjInfo record = MakeRecord(0.0f, 0.0f);
    record.m_Flags = RProjInfo::kOwnSheetFlag;
    RProject& project = MakeProject(record);
    EXPECT_EQ(project.GetPreviewBitmap(RIntSize(202, 213), RColor(kColorWhite), 24), nullptr);
}

// Each cut line is shown only by a short tick at both ends, from 22 to 112 units outside the grid.
// The marks are compared in drawing order: vertical lines from left to right, top tick before
// bottom, then horizontal lines from top to bottom, left tick before right.
TEST_F(ProjectPrintingTest, CutMarkTicksLieOutsideTheGridBetweenTheCells)
{
    // 2 x 2 cards of 2 x 1 inch with a 0.5 inch gap, from (1440, 1440).
    RProjInfo record = MakeLabelRecord(2, 2, 2.0f, 1.0f);
    record.m_Category = 7;
    record.m_Layout.m_Pitch = {2.5f, 1.5f};
    record.m_Layout.m_Margins = {1.0f, 1.0f};
    RProject& project = MakeProject(record);
    RRecordingSurface surface;
    project.DrawCutMarks(surface, R2dTransform(), &Printer(), RIntSize(2, 2));
    // Vertical lines at the outer edges (less half the gap) and between the columns.
    const LONG left = 1440 - 360;
    // The middle of the gap: the first column ends at 4320 and the second starts at 5040, so the
    // line is at 4680.
    const LONG middle = 1440 + 2880 + 360;
    const LONG right = 1440 + 3600 + 2880 + 360;
    const LONG top = 1440 - 360;
    const LONG bottom = 1440 + 2160 + 1440 + 360;
    const std::vector<RIntRect> expected = {
        {left, top - 112, left, top - 22},
        {left, bottom + 22, left, bottom + 112},
        {middle, top - 112, middle, top - 22},
        {middle, bottom + 22, middle, bottom + 112},
        {right, top - 112, right, top - 22},
        {right, bottom + 22, right, bottom + 112},
        {left - 112, top, left - 22, top},
        {right + 22, top, right + 112, top},
        {left - 112, 1440 + 1440 + 360, left - 22, 1440 + 1440 + 360},
        {right + 22, 1440 + 1440 + 360, right + 112, 1440 + 1440 + 360},
        {left - 112, bottom, left - 22, bottom},
        {right + 22, bottom, right + 112, bottom},
    };
    ASSERT_EQ(surface.m_Framed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(surface.m_Framed[i], expected[i]) << i;

    RRecordingSurface single;
    // The grid passed in decides, not the record's own 2 x 2: a single cell gets no marks.
    project.DrawCutMarks(single, R2dTransform(), &Printer(), RIntSize(1, 1));
    EXPECT_TRUE(single.m_Framed.empty());
}

// Adds the types twice, so a merge that only appended would leave equal pairs, and the comparison
// of each pair would find them.
TEST_F(ProjectPrintingTest, FileTypesAreMergedOncePerKind)
{
    RFileTypeCollection types;
    RProject::AddFileTypes(types);
    RProject::AddFileTypes(types);
    const std::vector<RFileType>& merged = types.GetTypes();
    ASSERT_GE(merged.size(), 1u);
    for (std::size_t i = 0; i < merged.size(); ++i)
        for (std::size_t j = i + 1; j < merged.size(); ++j)
            EXPECT_FALSE(merged[i] == merged[j]);
}

} // namespace
