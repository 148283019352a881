/*
 * Tests the grid of ready-made headlines, from the resource bytes through applying one to a
 * component to the pictures drawn in the editor. The first tests build their own blobs with RBlob
 * and publish them in a copy of the program's library, so counts, names and damage are under their
 * control. The editor tests then follow a choice from the grid to the preview, into the stored
 * context data, and back when the component is edited again. Another test cuts that stored record
 * at every length. The remaining tests use the shipped ready-mades and check their values,
 * thumbnails and layout.
 */
#include "editors/headline/RHeadlineReadyMades.h"

#include "editors/RHeadlineDlg.h"
#include "framework/controls/BitmapFace.h"
#include "framework/images/Load256Bitmap.h"
#include "framework/storage/RBufferStream.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace
{
// A ready-made's bytes: an optional name, the headline data, then (unless
// cut) the soft shadow and glow records.
struct RBlob
{
    // Empty leaves the name out altogether, so the blob starts directly with the headline data.
    std::string name;
    RHeadlineData data;
    // False ends the bytes right after the headline data, so neither the shadow nor the glow
    // record is present.
    bool withEffects = true;
    bool shadowOn = true;
    RSolidColor shadowColor = RSolidColor(40, 50, 60);
    bool glowOn = true;

    // Writes the parts in the order the grid reads them: name, headline data, shadow, glow. The
    // blob carries no lengths or markers between them, so a change of order here would make the
    // later fields read as something else.
    std::vector<std::byte> Bytes() const
    {
        RBufferStream stream;
        // The length includes the terminating zero, which is what separates the name from the data
        // that follows.
        if (!name.empty())
            stream.Write(std::uint32_t(name.size() + 1), name.c_str());
        stream << data;
        if (withEffects)
        {
            // The shadow record uses all four values, while the glow record has only opacity and
            // softness around its colour.
            const float distance = 0.2f, angle = 1.0f, opacity = 0.7f, softness = 0.3f;
            stream << std::uint8_t(shadowOn);
            stream.Write(4, &distance);
            stream.Write(4, &angle);
            stream.Write(4, &opacity);
            stream << shadowColor;
            stream.Write(4, &softness);
            stream << std::uint8_t(glowOn);
            stream.Write(4, &opacity);
            stream << RSolidColor(1, 1, 1);
            stream.Write(4, &softness);
        }
        const auto* begin = reinterpret_cast<const std::byte*>(stream.GetBuffer());
        // The bytes are copied out because the stream's buffer goes away with the stream at the
        // end of this function.
        return std::vector<std::byte>(begin, begin + stream.GetSize());
    }
};

// The program's resource library with the test's ready-mades in place of the
// shipped ones, as the program's own resources.
class ReadyMadesTest : public RHeadlineEditorFixture
{
protected:
    // Publish changes two global settings, the program's resources and the current resource
    // handle. Both are reset here, even when an assertion ended the test early.
    ~ReadyMadesTest() override
    {
        AfxSetResourceHandle(HINSTANCE(m_Library.id));
        ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write());
    }

    // Builds and registers a complete library, so it has to run before the grid is filled or an
    // editor is opened. The number in each pair becomes the resource id, which also supplies the
    // name shown for an unnamed blob. A fatal assertion in here returns from this helper only.
    void Publish(const std::vector<std::pair<WORD, std::vector<std::byte>>>& horizontal,
                 const std::vector<std::pair<WORD, std::vector<std::byte>>>& vertical = {})
    {
        // The shipped library supplies the remaining resources, such as the editor's dialog
        // template, which the tests need as well.
        std::ifstream file(std::string(DESIGNER_RUNTIME_DIR) + "/Resource.dll", std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(raw.size());
        std::memcpy(bytes.data(), raw.data(), raw.size());
        LibraryReadResult read = ResourceLibrary::Read(std::move(bytes));
        ASSERT_TRUE(read.library.has_value());
        ResourceLibraryBuilder builder;
        const ResourceName horizontalType = ResourceName::FromText(kHorizontalReadyMadeType);
        const ResourceName verticalType = ResourceName::FromText(kVerticalReadyMadeType);
        for (const ResourceEntry& entry : read.library->Entries())
        {
            if (entry.type == horizontalType || entry.type == verticalType)
                continue; // the test's own ready-mades only
            const auto data = read.library->Data(entry);
            // Each entry is copied into its own vector, so the builder does not depend on the
            // library that was read.
            builder.Add(entry.type, entry.name, std::vector<std::byte>(data.begin(), data.end()));
        }
        for (const auto& [id, blob] : horizontal)
            builder.Add(ResourceName::FromText(kHorizontalReadyMadeType), ResourceName::FromId(id), blob);
        for (const auto& [id, blob] : vertical)
            builder.Add(ResourceName::FromText(kVerticalReadyMadeType), ResourceName::FromId(id), blob);
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(builder.Write()));
        // Later lookups go through the current resource handle, so it is pointed at the new
        // resources once they are registered.
        AfxSetResourceHandle(ModuleTable::ProgramModule());
    }

    // Face and outline differ from one blob to the next, so a test can tell which ready-made was
    // applied. The text lets the editor test see that the typed words are not replaced by it.
    static RHeadlineData Data(const char* face, int outline)
    {
        RHeadlineData data;
        data.text = "Ready";
        data.fontName = face;
        data.outlineStyle = outline;
        data.faceColor = RColor(RSolidColor(0, 0, 200));
        return data;
    }
};

TEST_F(ReadyMadesTest, BlobsNameThemselvesAndApplyOrChangeNothing)
{
    RBlob named{"Bold Red", Data("Serif", 3)};
    RBlob unnamed{"", Data("Sans", 2)};
    // "X\0" then the data: the second byte is 0, so there is no name.
    const std::vector<std::byte> oneCharacterBytes = RBlob{"X", Data("Mono", 5)}.Bytes();
    // No zero byte ends these three characters, so the item gets an empty name and cannot be
    // applied.
    std::vector<std::byte> unterminated = {std::byte('A'), std::byte('B'), std::byte('C')};
    RBlob cutEffects{"Cut Effects", Data("Serif", 6)};
    cutEffects.withEffects = false;
    std::vector<std::byte> cutData = RBlob{"Cut Data", Data("Serif", 7)}.Bytes();
    // A third of the bytes still holds the whole name but not the whole data. The item is listed
    // under its name and fails only when applied.
    cutData.resize(cutData.size() / 3);

    Publish({{1, named.Bytes()},
             {2, unnamed.Bytes()},
             {3, oneCharacterBytes},
             {4, unterminated},
             {5, cutEffects.Bytes()},
             {6, cutData}});

    RHeadlineReadyMades grid;
    // With only the horizontal kind asked for, the first vertical index equals the count, here 6,
    // which is one past the last item.
    grid.Fill(true, false);
    ASSERT_EQ(grid.GetCount(), 6);
    EXPECT_EQ(grid.GetFirstVertical(), 6);

    struct Case
    {
        int index;
        const char* name;
        bool applies;
        // Expected state of both the shadow and the glow after a successful Apply; rows that fail
        // check the shadow separately.
        bool effectsOn;
        const char* face;
    };
    // A blob without a name is listed by its resource id padded to three digits, so id 2 shows as
    // HEADLINE_READYMADE002. Index 4 is the row where the data applies although the effect records
    // are missing.
    const Case cases[] = {
        {0, "Bold Red", true, true, "Serif"},
        {1, "HEADLINE_READYMADE002", true, true, "Sans"},
        {2, "HEADLINE_READYMADE003", false, false, ""}, // "X\0" is read as headline data: damaged
        {3, "", false, false, ""},
        {4, "Cut Effects", true, false, "Serif"},
        {5, "Cut Data", false, false, ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.index);
        EXPECT_STREQ(grid.GetItemName(test.index).GetString(), test.name);
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(RMBCString("Headline"));
        RSoftShadowSettings shadow;
        // The shadow starts switched on so that both outcomes can be seen. A blob without effect
        // records must turn it off, and a failed Apply must leave it on.
        shadow.on = true;
        component->SetShadowSettings(shadow);
        std::unique_ptr<RHeadlineInterface> headline = Headline(*component);
        // This is a copy of the data, not the pointer, because Apply may change what the pointer
        // refers to.
        const RHeadlineData before = *headline->GetHeadlineData();
        bool failed = false;
        try
        {
            // Damaged blobs make Apply throw. The exception is caught so that the component can be
            // examined afterwards.
            grid.Apply(test.index, headline.get(), component.get());
        }
        catch (YException)
        {
            failed = true;
        }
        const RHeadlineData after = *headline->GetHeadlineData();
        if (test.applies)
        {
            EXPECT_FALSE(failed);
            EXPECT_EQ(after.fontName, RMBCString(test.face));
            EXPECT_NE(after, before);
            // For "Cut Effects" this expects false: missing records switch the effects off instead
            // of keeping the component's earlier settings.
            EXPECT_EQ(component->GetShadowSettings().on, test.effectsOn);
            EXPECT_EQ(component->GetGlowSettings().on, test.effectsOn);
            if (test.effectsOn)
            {
                EXPECT_EQ(component->GetShadowSettings().color, RSolidColor(40, 50, 60));
            }
        }
        else
        {
            // The headline must be unchanged as a whole, so a damaged blob may not leave some
            // fields already replaced.
            EXPECT_EQ(after, before);
            EXPECT_TRUE(component->GetShadowSettings().on); // untouched
        }
    }
    grid.SelectByName(CString("Cut Effects"));
    EXPECT_EQ(grid.GetCurSel(), 4);
    // An unknown name keeps the current selection at 4 rather than clearing it.
    grid.SelectByName(CString("No Such"));
    EXPECT_EQ(grid.GetCurSel(), 4);
}

TEST_F(ReadyMadesTest, TheEditorListsTheTypesItEditsAndKeepsTheChoiceWithTheHeadline)
{
    // Two horizontal ready-mades and one vertical, in that order, give grid indexes 0, 1 and 2.
    // The vertical one has id 12 and no name, so its generated name differs visibly from its
    // index.
    Publish({{1, RBlob{"Serif Three", Data("Serif", 3)}.Bytes()},
             {2, RBlob{"Sans Two", Data("Sans", 2)}.Bytes()}},
            {{12, RBlob{"",
                        []
                        {
                            RHeadlineData data = Data("Mono", 4);
                            // Direction 4 is a vertical one; it is what turns the new headline
                            // into a VerticalHeadline further down.
                            data.textDirection = 4;
                            return data;
                        }()}
                      .Bytes()}});
    struct Case
    {
        const char* type;
        int count;
        int firstVertical;
    };
    // A plain headline lists both kinds, 2 + 1 = 3. The special types list one kind each: two
    // horizontal with the first vertical index at 2, or one vertical starting at 0.
    for (const Case& test :
         {Case{"Headline", 3, 2}, Case{"SpecialHeadline", 2, 2}, Case{"VerticalSpecialHeadline", 1, 0}})
    {
        SCOPED_TRACE(test.type);
        std::unique_ptr<RComponentDocument> edited = m_Servers.Make(RMBCString(test.type));
        m_Runner.Queue(RHeadlineDlg::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   // The checks run inside the script because the grid is filled
                                   // only while the editor's dialog is open.
                                   RHeadlineReadyMades& grid = Editor(dialog).GetReadyMades();
                                   EXPECT_EQ(grid.GetCount(), test.count);
                                   EXPECT_EQ(grid.GetFirstVertical(), test.firstVertical);
                               })
                           .Click(IDCANCEL));
        RHeadlineDlg editor(edited.get());
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
    }

    // A new headline starts on ready-made 0; choosing the unnamed vertical
    // one keeps the typed words and makes a vertical headline that selects
    // it again when edited.
    m_Runner.Queue(
        RHeadlineDlg::kTemplateId,
        RDialogScript()
            .Do(
                [](CDialog& dialog)
                {
                    RHeadlineDlg& editor = Editor(dialog);
                    EXPECT_EQ(editor.GetReadyMades().GetCurSel(), 0);
                    // The words are typed before the ready-made is chosen, so its own text "Ready"
                    // would replace them if Apply's result were taken over unchanged.
                    dialog.SetDlgItemText(1000, "Tall");
                    editor.GetReadyMades().SetCurSel(2);
                    // The message carries the control id, the code and the window, but no index.
                    // The selection therefore has to be set first for the editor to read it.
                    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(RHeadlineDlg::kReadyMadeGrid, LBN_SELCHANGE),
                                       LPARAM(editor.GetReadyMades().GetSafeHwnd().id));
                    const RHeadlineData data = DataOf(*editor.GetPreviewComponent());
                    EXPECT_EQ(data.text, RMBCString("Tall"));
                    EXPECT_EQ(data.fontName, RMBCString("Mono"));
                    // The vertical ready-made brings a justification of 1 and limits the edit to
                    // one line.
                    EXPECT_EQ(data.justification, 1);
                    EXPECT_EQ(editor.GetEdit().GetMaxLines(), 1);
                })
            .Do(
                [](CDialog& dialog)
                {
                    // A double click confirms.
                    RHeadlineDlg& editor = Editor(dialog);
                    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(RHeadlineDlg::kReadyMadeGrid, LBN_DBLCLK),
                                       LPARAM(editor.GetReadyMades().GetSafeHwnd().id));
                }));
    // Declared outside the block so that the new component outlives the editor that made it and
    // can be edited again below.
    std::unique_ptr<RComponentDocument> made;
    {
        RHeadlineDlg editor(nullptr);
        // A fatal check, since the component is meant to be created only after the dialog was
        // confirmed.
        ASSERT_EQ(editor.DoModal(), IDOK);
        EXPECT_EQ(editor.GetContextData().name, RMBCString("HEADLINE_READYMADE012"));
        made = editor.CreateComponent(nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetComponentType(), RMBCString("VerticalHeadline"));
    }
    // The context data reads back what the editor wrote, trailing zero included.
    RBufferStream record = made->GetUIContextData().ReadRecord(MakeChunkTag("HLRM"));
    RHeadlineDlg::RHeadlineContextData read;
    read.Read(record);
    EXPECT_EQ(read.name, RMBCString("HEADLINE_READYMADE012"));
    EXPECT_EQ(read.firstNumber, 0);
    EXPECT_EQ(read.secondNumber, 0);
    // No bytes may be left over, which shows that reading and writing agree on the record's full
    // length.
    EXPECT_EQ(record.GetBytesLeft(), 0u);

    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do([](CDialog& dialog) { EXPECT_EQ(Editor(dialog).GetReadyMades().GetCurSel(), 2); })
                       .Do(
                           [](CDialog& dialog)
                           {
                               // A colour or font change clears the choice: OK stores no name.
                               Editor(dialog).GetFontPanel().GetDlgItem(1003)->SendMessage(BM_CLICK);
                               EXPECT_EQ(Editor(dialog).GetReadyMades().GetCurSel(), -1);
                           })
                       .Click(IDOK));
    RHeadlineDlg again(made.get());
    ASSERT_EQ(again.DoModal(), IDOK);
    // Confirming with no selection stores an empty name, so the old choice does not come back the
    // next time.
    EXPECT_TRUE(again.GetContextData().name.IsEmpty());
}

TEST(HeadlineContextDataTest, ShortRecordsAreRefusedAndLeaveTheDataAsItWas)
{
    RHeadlineDlg::RHeadlineContextData data;
    // Both values are set to something recognisable, so the final full read shows that they came
    // from the record.
    data.keptNumber = 9;
    data.name = "Kept";
    RBufferStream written;
    data.Write(written);
    // Tries each length from 0 up to one byte short of the whole record, so a cut inside any field
    // is covered.
    for (std::uint32_t size = 0; size < written.GetSize(); ++size)
    {
        SCOPED_TRACE(size);
        RBufferStream cut(written.GetBuffer(), size);
        RHeadlineDlg::RHeadlineContextData read;
        // The name set beforehand must survive the exception, so Read may not assign it until the
        // whole record has proved readable.
        read.name = "Before";
        EXPECT_THROW(read.Read(cut), YException);
        EXPECT_EQ(read.name, RMBCString("Before"));
    }
    // The uncut record reads without an exception, which ties the failures above to the missing
    // bytes alone.
    RBufferStream whole(written.GetBuffer(), written.GetSize());
    RHeadlineDlg::RHeadlineContextData read;
    read.Read(whole);
    EXPECT_EQ(read.keptNumber, 9);
    EXPECT_EQ(read.name, RMBCString("Kept"));
}
} // namespace

namespace
{
using ShippedReadyMadesTest = RHeadlineEditorFixture;

// The program's library holds eight horizontal and four vertical
// ready-mades, each with its thumbnail, which together use every value the
// headline knows.
TEST_F(ShippedReadyMadesTest, TheLibraryHoldsTwelveUsableReadyMadesWithThumbnails)
{
    RHeadlineReadyMades grid;
    grid.Fill(true, true);
    // The count is a fatal check because the later index 11 relies on twelve items.
    ASSERT_EQ(grid.GetCount(), 12);
    EXPECT_EQ(grid.GetFirstVertical(), 8);
    std::set<int> directions, styles, justifications, shapes, outlines;
    bool shadow = false, projection = false, softShadow = false, glow = false;
    for (int index = 0; index < grid.GetCount(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(grid.GetItemName(index).IsEmpty());
        // A thumbnail is a bitmap resource with the same id as its ready-made, so GetItem's value
        // finds both.
        EXPECT_TRUE(FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(grid.GetItem(index)), RT_BITMAP));
        // A fresh component for each item keeps effects of the previous ready-made from being
        // counted for this one.
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(RMBCString("Headline"));
        std::unique_ptr<RHeadlineInterface> headline = Headline(*component);
        grid.Apply(index, headline.get(), component.get());
        const RHeadlineData data = *headline->GetHeadlineData();
        // Compares two conditions, so it fails both for a vertical headline among the horizontal
        // items and for a horizontal one after them.
        EXPECT_EQ(data.textDirection >= 4, index >= grid.GetFirstVertical());
        // Directions from 4 upwards are folded into 4, so the set only asks for some vertical
        // headline, not for each vertical direction.
        directions.insert(std::min(data.textDirection, 4));
        // Keeps the two lowest style bits, which give the four combinations 0 to 3 expected below.
        styles.insert(data.fontStyle & 3);
        justifications.insert(data.justification);
        shapes.insert(data.shapeKind);
        outlines.insert(data.outlineStyle);
        // Each flag stays true once one item has set it, so the final check asks for every effect
        // at least once among the twelve.
        shadow |= data.shadowEffect > 0;
        projection |= data.projectionEffect > 0;
        softShadow |= component->GetShadowSettings().on;
        glow |= component->GetGlowSettings().on;
    }
    EXPECT_EQ(directions, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(styles, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(justifications, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(shapes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(outlines, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(shadow && projection && softShadow && glow);
    // The last item has no name of its own, so the name made from id 12 is shown although its
    // index is 11.
    EXPECT_STREQ(grid.GetItemName(11).GetString(), "HEADLINE_READYMADE012");
}
} // namespace

namespace
{
// In the editor the shipped pictures sit whole in their cells: every cell
// lies beside the grid's scroll bar, and a picture's frame shows on its
// right edge as on its left.
TEST_F(ShippedReadyMadesTest, EachPictureShowsWholeAndFramedBesideTheBar)
{
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineReadyMades& grid = Editor(dialog).GetReadyMades();
                               const HWND window = grid.GetSafeHwnd();
                               // Having more items than visible rows is what calls for a scroll
                               // bar; without one the comparison with the right edge would prove
                               // nothing.
                               ASSERT_GT(grid.GetCount(), grid.GetNumVisibleRows());
                               RECT client{};
                               GetClientRect(window, &client);
                               RECT cell{};
                               ASSERT_TRUE(grid.GetItemRect(0, &cell));
                               // The client area does not include a window's standard scroll bar,
                               // so a cell within it is not covered by the bar.
                               EXPECT_LE(cell.right, client.right);
                               // Pending painting is carried out now, because GetPixel reads what
                               // has already been drawn.
                               UpdateWindow(window);
                               // The 72 x 24 picture, centred, and its frame one pixel out.
                               const int right = cell.left + (cell.right - cell.left - 72) / 2 + 72;
                               const int middle = (cell.top + cell.bottom) / 2;
                               const HDC dc = GetDC(window);
                               const COLORREF frame = GetPixel(dc, right, middle);
                               const COLORREF beyond = GetPixel(dc, right + 1, middle);
                               ReleaseDC(window, dc);
                               // Only a difference is required, so the check does not depend on a
                               // particular frame colour. Equal pixels would mean that the right
                               // side of the frame is missing or cut off.
                               EXPECT_NE(frame, beyond);
                           })
                       .Click(IDCANCEL));
    RHeadlineDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}
} // namespace

namespace
{
// The tall vertical pictures show whole too: every cell holds its picture
// and the frame around it, and a vertical one scrolled to the top shows its
// frame's top line inside the cell.
TEST_F(ShippedReadyMadesTest, EveryPictureShowsWholeWithItsFrameInItsCell)
{
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineReadyMades& grid = Editor(dialog).GetReadyMades();
                               // At least one vertical item must exist, since its index is used
                               // below to scroll and to load a picture.
                               ASSERT_GT(grid.GetCount(), grid.GetFirstVertical());
                               for (int index = 0; index < grid.GetCount(); ++index)
                               {
                                   SCOPED_TRACE(index);
                                   const HBITMAP bitmap = Load256Bitmap(grid.GetItem(index));
                                   const SIZE picture = BitmapSize(bitmap);
                                   // The bitmap is needed only for its size and is deleted at
                                   // once, so the loop does not pile up handles.
                                   DeleteObject(bitmap);
                                   // The frame takes one pixel on each side, so a cell must exceed
                                   // the picture by two in both directions. A picture 72 wide
                                   // needs a cell at least 74 wide.
                                   EXPECT_GE(grid.GetCellHeight(), picture.cy + 2);
                                   EXPECT_GE(grid.GetCellWidth(), picture.cx + 2);
                               }
                               const int vertical = grid.GetFirstVertical();
                               // The item is scrolled into view before its rectangle is read,
                               // because its position depends on the top index.
                               grid.SetTopIndex(vertical);
                               const HWND window = grid.GetSafeHwnd();
                               UpdateWindow(window);
                               RECT cell{};
                               ASSERT_TRUE(grid.GetItemRect(vertical, &cell));
                               const HBITMAP bitmap = Load256Bitmap(grid.GetItem(vertical));
                               const SIZE picture = BitmapSize(bitmap);
                               DeleteObject(bitmap);
                               // The frame's top line lies one pixel above the centred picture.
                               // For a cell from 0 to 100 and a picture 72 high this is 28 / 2 - 1
                               // = 13, with the picture starting at 14.
                               const int top = cell.top + (cell.bottom - cell.top - picture.cy) / 2 - 1;
                               const int middle = (cell.left + cell.right) / 2;
                               const HDC dc = GetDC(window);
                               // A clipped picture would put this line outside the cell, and the
                               // pixel would then not have the frame's colour.
                               EXPECT_EQ(GetPixel(dc, middle, top), GetSysColor(COLOR_BTNSHADOW));
                               ReleaseDC(window, dc);
                           })
                       .Click(IDCANCEL));
    RHeadlineDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}
} // namespace
