/*
 * Exercises the component servers from end to end: which types load, which interfaces they answer,
 * how they draw, and what survives being written and read back. A test makes its components from a
 * ScopedServers declared before them, so they are gone before the servers are. Changes go in
 * through an interface obtained from the component, and results are often judged by rendering to a
 * bitmap and comparing pixels. The kTypes table feeds the tests that go over all types, so a type
 * added there is covered by each of them.
 */
#include "collections/ComponentTypes.h"
#include "collections/ItemDataRecord.h"
#include "collections/RGraphicSearchCollection.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/components/interfaces/RGraphicInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/images/RImageLibrary.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
// The exact-interface test asks each type for every id in this list; an id left out of it is not
// checked for any type.
const std::vector<YInterfaceId> kAllInterfaces = {
    kColorInterfaceId,
    kCalendarDateInterfaceId,
    kTextInterfaceId,
    kTextStyleInterfaceId,
    kTextJustificationInterfaceId,
    kFontSettingsInterfaceId,
    kTextDefaultsInterfaceId,
    kContentFitInterfaceId,
    kGraphicInterfaceId,
    kHeadlineInterfaceId,
    kImageInterfaceId,
    kEditImageInterfaceId,
    kCalendarCellInterfaceId,
    kBorderOptionInterfaceId,
};

// The set is exact, not a minimum: an interface that is answered but not listed fails as well as
// one listed but missing.
struct TypeCase
{
    const char* type;
    std::set<YInterfaceId> interfaces;
};

const std::set<YInterfaceId> kGraphic = {kGraphicInterfaceId, kColorInterfaceId};
const std::set<YInterfaceId> kBorder = {kGraphicInterfaceId, kColorInterfaceId, kBorderOptionInterfaceId};
const std::set<YInterfaceId> kImage = {kImageInterfaceId, kEditImageInterfaceId};
const std::set<YInterfaceId> kHeadline = {kHeadlineInterfaceId, kTextStyleInterfaceId,
                                          kTextJustificationInterfaceId, kFontSettingsInterfaceId,
                                          kContentFitInterfaceId};
// Headlines and text share style, justification, font and fit; kTextInterfaceId and
// kTextDefaultsInterfaceId are what set text apart.
const std::set<YInterfaceId> kText = {kTextInterfaceId,         kTextDefaultsInterfaceId,
                                      kTextStyleInterfaceId,    kTextJustificationInterfaceId,
                                      kFontSettingsInterfaceId, kContentFitInterfaceId};
const std::set<YInterfaceId> kCalendar = {kCalendarDateInterfaceId, kCalendarCellInterfaceId,
                                          kFontSettingsInterfaceId};

// Every served type with what a new one answers (new graphics are single-ink).
const std::vector<TypeCase> kTypes = {
    {"SquareGraphic", kGraphic},
    {"RowGraphic", kGraphic},
    {"ColumnGraphic", kGraphic},
    {"Backdrop", kGraphic},
    {"Border", kBorder},
    {"MiniBorder", kBorder},
    {"HorizontalLine", kGraphic},
    {"VerticalLine", kGraphic},
    {"Photo Frame", kGraphic},
    {"Logo", kGraphic},
    {"Seal", kGraphic},
    {"Timepiece", kGraphic},
    {"Signature", kGraphic},
    {"Navigation Button Sets", kGraphic},
    {"IconButtons", kGraphic},
    {"Bullet", kGraphic},
    {"Page Divider", kGraphic},
    {"Animation", kGraphic},
    {"Image", kImage},
    {"IKD Photo", kImage},
    {"Backgrounds", kImage},
    {"Headline", kHeadline},
    {"SpecialHeadline", kHeadline},
    {"VerticalHeadline", kHeadline},
    {"VerticalSpecialHeadline", kHeadline},
    {"Text", kText},
    {"Return Address", kText},
    {"InitCap", kText},
    {"SmartNumber", kText},
    {"Yearly Calendar", kCalendar},
    {"Monthly Calendar", kCalendar},
    {"Weekly Calendar", kCalendar},
    {"Daily Calendar", kCalendar},
};

// Builds the picture in memory and returns its PNG bytes. The colours meet at width / 2, rounded
// down: a width of 40 gives columns 0 to 19 the left colour, a width of 5 only columns 0 and 1.
std::vector<std::uint8_t> PngOf(std::uint32_t width, std::uint32_t height, const RSolidColor& left,
                                const RSolidColor& right)
{
    RBitmapImage image;
    image.Initialize(width, height, 24);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            image.SetPixelColor(x, y, x < width / 2 ? left : right);
    RBuffer buffer;
    RImageLibrary library;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that has to return one.
    EXPECT_TRUE(library.ExportImage(image, buffer, RImageLibrary::kImageFormatPng));
    return std::vector<std::uint8_t>(buffer.GetBuffer(), buffer.GetBuffer() + buffer.GetBufferSize());
}

// Loads from the bytes in memory whether or not a file name is given; with a name, the component
// can later look for that file, as the referenced image test uses it.
void LoadPng(RComponentDocument& component, const std::vector<std::uint8_t>& png,
             const RMBCString* fileName = nullptr)
{
    auto image = std::unique_ptr<RInterface>(component.GetInterface(kImageInterfaceId));
    RBufferStream stream(png.data(), static_cast<std::uint32_t>(png.size()));
    std::uint32_t format = 0;
    dynamic_cast<RImageInterface&>(*image).LoadFromStorage(stream, stream.GetSize(), &format, fileName);
    EXPECT_EQ(format, std::uint32_t(RImageLibrary::kImageFormatPng));
}
} // namespace

TEST(ComponentServers, LoadsTheFourServersFromComponents)
{
    ScopedServers servers;
    EXPECT_EQ(servers.Loaded(), 4);
    for (const TypeCase& entry : kTypes)
        EXPECT_TRUE(servers->IsComponentAvailable(entry.type)) << entry.type;
}

TEST(ComponentServers, EachTypeAnswersExactlyItsInterfaces)
{
    ScopedServers servers;
    for (const TypeCase& entry : kTypes)
    {
        std::unique_ptr<RComponentDocument> component = servers.Make(entry.type);
        ASSERT_NE(component, nullptr) << entry.type;
        // Compares presence in both directions, so ids outside the type's set must give a null
        // pointer.
        for (YInterfaceId id : kAllInterfaces)
            EXPECT_EQ(component->GetInterface(id) != nullptr, entry.interfaces.contains(id))
                << entry.type << " interface " << id;
    }
}

TEST(ComponentServers, EachTypeRendersAndSurvivesWriteAndRead)
{
    ScopedServers servers;
    for (const TypeCase& entry : kTypes)
    {
        SCOPED_TRACE(entry.type);
        std::unique_ptr<RComponentDocument> component = servers.Make(entry.type, 2880, 2160);
        const RBitmapImage before = RenderToBitmap(*component);
        // Without this floor two blank bitmaps would pass the comparison below.
        EXPECT_GT(CountNonWhite(before), 20);
        std::unique_ptr<RComponentDocument> read =
            ReadComponent(*servers.operator->(), WriteComponent(*component));
        ASSERT_NE(read, nullptr);
        EXPECT_FALSE(read->IsOpaque());
        EXPECT_EQ(read->GetComponentType(), RMBCString(entry.type));
        EXPECT_TRUE(SamePixels(before, RenderToBitmap(*read)));
    }
}

TEST(ComponentServers, WithoutTheTextServerHeadlinesAreUnavailable)
{
    const fs::path program = fs::temp_directory_path() / "components_without_text";
    fs::remove_all(program);
    // The servers are looked for in Components under the program directory, so a directory holding
    // copies of three stands for an installation without text.
    fs::create_directories(program / "Components");
    for (const char* server : {"graphics.so", "images.so", "calendars.so"})
        fs::copy_file(fs::path(DESIGNER_RUNTIME_DIR) / "Components" / server,
                      program / "Components" / server);
    {
        // In its own block so that the ScopedServers is gone before the files are deleted.
        ScopedServers servers(program.string());
        EXPECT_EQ(servers.Loaded(), 3);
        EXPECT_FALSE(servers->IsComponentAvailable("SpecialHeadline"));
        // Asking for a type nobody serves gives null and does not throw, and the calendars still
        // work next to it.
        EXPECT_EQ(servers.Make("SpecialHeadline"), nullptr);
        EXPECT_TRUE(servers->IsComponentAvailable("Monthly Calendar"));
    }
    fs::remove_all(program);
}

TEST(ComponentServers, HeadlineTextSetThroughItsInterfaceIsDrawnAndKept)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> headline = servers.Make("Headline", 4320, 1440);
    ASSERT_NE(headline, nullptr);
    const RBitmapImage original = RenderToBitmap(*headline);
    {
        std::unique_ptr<RInterface> object = headline->GetInterface(kHeadlineInterfaceId);
        auto& access = dynamic_cast<RHeadlineInterface&>(*object);
        access.SetText("Happy Birthday");
        access.SetFaceColor(RColor(RSolidColor(200, 0, 0)));
        access.ApplyChanges();
        RMBCString text;
        access.GetText(text);
        EXPECT_EQ(text, RMBCString("Happy Birthday"));
    }
    const RBitmapImage drawn = RenderToBitmap(*headline);
    EXPECT_FALSE(SamePixels(original, drawn));
    // Only exact matches with the face colour are counted, so blended edge pixels, if there are
    // any, do not help to reach 100.
    int red = 0;
    for (std::uint32_t y = 0; y < drawn.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < drawn.GetWidthInPixels(); ++x)
            red += drawn.GetPixelColor(x, y) == RSolidColor(200, 0, 0) ? 1 : 0;
    EXPECT_GT(red, 100);

    std::unique_ptr<RComponentDocument> read =
        ReadComponent(*servers.operator->(), WriteComponent(*headline));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(SamePixels(drawn, RenderToBitmap(*read)));
    auto data =
        dynamic_cast<RHeadlineInterface&>(*read->GetInterface(kHeadlineInterfaceId)).GetHeadlineData();
    // The text is also checked as data, since equal pixels alone would not show that it was kept
    // as text.
    EXPECT_EQ(data->text, RMBCString("Happy Birthday"));
}

TEST(ComponentServers, HeadlineEffectsEachChangeTheDrawing)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> headline = servers.Make("Headline", 4320, 1440);
    const RBitmapImage plain = RenderToBitmap(*headline);
    // Captureless lambdas, so they convert to plain function pointers. The name is more than a
    // label: the check at the end of the loop tells the shaped row from the others by it, and a
    // renamed row would be expected to change the drawing.
    const std::vector<std::pair<const char*, void (*)(RHeadlineData&)>> effects = {
        {"outline", [](RHeadlineData& d) { d.outlineStyle = 1, d.outlineColor = RSolidColor(0, 0, 255); }},
        {"shadow",
         [](RHeadlineData& d) { d.shadowEffect = 1, d.shadowColor = RColor(RSolidColor(0, 128, 0)); }},
        {"projection", [](RHeadlineData& d)
         { d.projectionEffect = 1, d.projectionColor = RColor(RSolidColor(128, 0, 128)); }},
        {"shaped draws straight", [](RHeadlineData& d) { d.shapeKind = 1; }},
    };
    for (const auto& [name, apply] : effects)
    {
        SCOPED_TRACE(name);
        // A new headline for each row, so that effects do not add up and each is compared with
        // plain by itself.
        std::unique_ptr<RComponentDocument> changed = servers.Make("Headline", 4320, 1440);
        auto object = changed->GetInterface(kHeadlineInterfaceId);
        auto& access = dynamic_cast<RHeadlineInterface&>(*object);
        RHeadlineData data = *access.GetHeadlineData();
        apply(data);
        access.SetHeadlineData(data);
        // Both sides are booleans: the first three rows must differ from plain, while a shaped
        // headline must look the same as an unshaped one.
        EXPECT_EQ(SamePixels(plain, RenderToBitmap(*changed)), std::string(name) == "shaped draws straight");
    }
}

TEST(ComponentServers, GraphicLoadedFromASampleCollectionDrawsItsFigures)
{
    const fs::path sample = fs::path(DESIGNER_RUNTIME_DIR) / "Collections" / "graphics.col";
    if (!fs::exists(sample))
    {
        GTEST_SKIP() << "this build ships the clip-art collection in place of the sample graphics";
    }
    ScopedServers servers;
    RChunkStorage storage(
        RMBCString(sample.string()), 0);
    RGraphicCategorySearchCollection graphics(&storage);
    graphics.Open();
    // "Red Barn": a red house outlined in black.
    bool found = false;
    // Stops at item 5 or at the end of the collection; found stays false if the item is not there.
    while (!found && graphics.Next())
        found = graphics.GetItemId() == 5;
    ASSERT_TRUE(found);
    RStorage& stream = *storage.GetDataParent();
    RChunkCursor cursor(storage);
    const RItemDataRecord record = ReadItemDataRecord(cursor, graphics.GetDataPosition());
    std::unique_ptr<RComponentDocument> graphic =
        servers.Make(GetComponentTypeName(std::uint32_t(record.itemType), 0), 1440, 1440);
    ASSERT_NE(graphic, nullptr);
    const RBitmapImage placeholder = RenderToBitmap(*graphic);
    // LoadGraphic reads from where the stream stands, so it is set to the item's start whatever
    // the record read did to it.
    stream.SeekAbsolute(graphics.GetDataPosition());
    dynamic_cast<RGraphicInterface&>(*graphic->GetInterface(kGraphicInterfaceId))
        .LoadGraphic(stream, GetGraphicKind(std::uint32_t(record.itemType), record.itemKind));
    const RBitmapImage drawn = RenderToBitmap(*graphic);
    EXPECT_FALSE(SamePixels(placeholder, drawn));
    // Collects each distinct colour once; the test needs the house red and the black outline to be
    // somewhere in the drawing, not at given places.
    std::set<COLORREF> colours;
    for (std::uint32_t y = 0; y < drawn.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < drawn.GetWidthInPixels(); ++x)
            colours.insert(drawn.GetPixelColor(x, y).GetValue());
    EXPECT_TRUE(colours.contains(RSolidColor(0xC0, 0x20, 0x20).GetValue()));
    EXPECT_TRUE(colours.contains(RSolidColor(kColorBlack).GetValue()));
    EXPECT_TRUE(
        SamePixels(drawn, RenderToBitmap(*ReadComponent(*servers.operator->(), WriteComponent(*graphic)))));
}

TEST(ComponentServers, ImageImportedFromAPngIsDrawnAcrossItsFrame)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> image = servers.Make("Image", 1440, 720);
    // Red on the left, blue on the right, 40 by 20 pixels, the same 2 to 1 shape as the frame.
    LoadPng(*image, PngOf(40, 20, RSolidColor(255, 0, 0), RSolidColor(0, 0, 255)));
    auto access = servers.Make("Image");
    auto object = image->GetInterface(kImageInterfaceId);
    EXPECT_TRUE(dynamic_cast<RImageInterface&>(*object).IsImageReady());
    const RBitmapImage drawn = RenderToBitmap(*image);
    EXPECT_EQ(drawn.GetPixelColor(20, 50), RSolidColor(255, 0, 0));
    // Column 120 lies beyond the 40 columns of the source, so blue there shows that the picture
    // was enlarged to its frame.
    EXPECT_EQ(drawn.GetPixelColor(120, 50), RSolidColor(0, 0, 255));
    EXPECT_TRUE(
        SamePixels(drawn, RenderToBitmap(*ReadComponent(*servers.operator->(), WriteComponent(*image)))));
}

TEST(ComponentServers, AReferencedImageIsReadyOnlyOnceItsFileIsReached)
{
    ScopedServers servers;
    // Nothing is written under this name until PrepareImage has been seen to fail.
    const fs::path file = fs::temp_directory_path() / "components_referenced.png";
    const std::vector<std::uint8_t> png = PngOf(600, 300, RSolidColor(0, 200, 0), RSolidColor(200, 200, 0));
    std::unique_ptr<RComponentDocument> image = servers.Make("IKD Photo");
    const RMBCString name(file.string());
    LoadPng(*image, png, &name);
    const std::vector<std::uint8_t> written = WriteComponent(*image);

    std::unique_ptr<RComponentDocument> read = ReadComponent(*servers.operator->(), written);
    auto object = read->GetInterface(kImageInterfaceId);
    auto& access = dynamic_cast<RImageInterface&>(*object);
    EXPECT_FALSE(access.IsImageReady()); // a preview only
    EXPECT_FALSE(access.PrepareImage()); // the file is not there
    {
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(png.data(), 1, png.size(), out);
        std::fclose(out);
    }
    // Taken before the full picture is loaded, so the comparison below shows that callers may keep
    // the pointer across PrepareImage.
    RImage* const handedOut = access.GetImage();
    EXPECT_TRUE(access.PrepareImage());
    EXPECT_TRUE(access.IsImageReady());
    EXPECT_EQ(access.GetImage(), handedOut); // the same image, now full
    EXPECT_EQ(dynamic_cast<RBitmapImage*>(handedOut)->GetWidthInPixels(), 600u);
    fs::remove(file);
}

TEST(ComponentServers, UndecodableImageDataLeavesTheImageAsItWas)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> image = servers.Make("Image");
    LoadPng(*image, PngOf(8, 8, RSolidColor(255, 0, 0), RSolidColor(255, 0, 0)));
    const RBitmapImage before = RenderToBitmap(*image);
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight bytes that are no image: the size is right, the content is not.
    RBufferStream stream(junk, sizeof junk);
    auto object = image->GetInterface(kImageInterfaceId);
    EXPECT_THROW(
        dynamic_cast<RImageInterface&>(*object).LoadFromStorage(stream, sizeof junk, nullptr, nullptr),
        YException);
    // This time the size promises 100 bytes and the stream holds 8. A second stream is used
    // because the first may have been read from already.
    RBufferStream shortStream(junk, sizeof junk);
    EXPECT_THROW(dynamic_cast<RImageInterface&>(*object).LoadFromStorage(shortStream, 100, nullptr, nullptr),
                 YException);
    // Both failed loads must leave the earlier picture in place, not an empty frame.
    EXPECT_TRUE(SamePixels(before, RenderToBitmap(*image)));
}

TEST(ComponentServers, MonthlyCalendarDrawsTheMonthGrid)
{
    ScopedServers servers;
    // 1 June 2024 is a Saturday: the grid takes six rows.
    std::unique_ptr<RComponentDocument> calendar = servers.Make("Monthly Calendar", 1440 * 7, 1440 * 6);
    dynamic_cast<RCalendarDateInterface&>(*calendar->GetInterface(kCalendarDateInterfaceId))
        .SetDateTime(RDateTime(RDate(RDate::GetDaysSinceBase(6, 15, 2024), 6, 15, 2024), RTime()), 1);
    auto cells = calendar->GetInterface(kCalendarCellInterfaceId);
    auto& cellAccess = dynamic_cast<RCalendarCellInterface&>(*cells);
    // Seven columns over 7 * 1440 units are 1440 wide each, so the Saturday column, the seventh,
    // starts at 8640.
    const RRealRect first = cellAccess.GetCellArea(1, kCellAreaWhole);
    const RRealRect last = cellAccess.GetCellArea(30, kCellAreaWhole);
    EXPECT_NEAR(first.left, 1440 * 6, 1); // Saturday column
    EXPECT_NEAR(last.left, 0, 1);         // 30 June is a Sunday, on the sixth row
    // The 30th is five rows below the 1st; asking for more than four leaves room for rounding.
    EXPECT_GT(last.top, first.top + 4 * first.Height());
    EXPECT_TRUE(cellAccess.GetCellArea(31, kCellAreaWhole).IsEmpty());
    int day = 0;
    EXPECT_EQ(cellAccess.HitTest(RRealPoint(first.left + 10, first.top + 10), day), kCalendarHitDayCell);
    EXPECT_EQ(day, 1);

    const RBitmapImage drawn = RenderToBitmap(*calendar, 36);
    const float scale = 36.0f / 1440;
    // Every cell edge is a dark line: down the middle of the grid, sample the
    // horizontal edges of the six rows; along a row, the vertical edges.
    auto dark = [&](float x, float y)
    {
        // Looks one pixel to either side as well, since an edge can round to a neighbouring row.
        for (int d = -1; d <= 1; ++d)
        {
            const RSolidColor c = drawn.GetPixelColor(std::uint32_t(x * scale), std::uint32_t(y * scale) + d);
            if (c.GetRed() < 100 && c.GetGreen() < 100 && c.GetBlue() < 100)
                return true;
        }
        return false;
    };
    auto darkColumn = [&](float x, float y)
    {
        for (int d = -1; d <= 1; ++d)
        {
            const RSolidColor c = drawn.GetPixelColor(std::uint32_t(x * scale) + d, std::uint32_t(y * scale));
            if (c.GetRed() < 100 && c.GetGreen() < 100 && c.GetBlue() < 100)
                return true;
        }
        return false;
    };
    const float rowHeight = first.Height();
    // Six rows have five edges between them; x is 9360, the middle of the Saturday column.
    for (int row = 1; row < 6; ++row)
        EXPECT_TRUE(dark(1440 * 6 + 720, first.top + rowHeight * float(row))) << "row " << row;
    // The second row, 2 to 8 June, is full.
    const RRealRect second = cellAccess.GetCellArea(2, kCellAreaWhole);
    // Six inner edges, at 1440 to 8640 units, sampled at 0.8 of the row height, in the lower part
    // of the cells.
    for (int column = 1; column < 7; ++column)
        EXPECT_TRUE(darkColumn(1440.0f * float(column), second.top + rowHeight * 0.8f))
            << "column " << column;
    // Inside the lower part of an empty cell stays white.
    EXPECT_EQ(drawn.GetPixelColor(std::uint32_t((1440 * 3 + 720) * scale),
                                  std::uint32_t((first.top + rowHeight * 2.8f) * scale)),
              RSolidColor(kColorWhite));
}

TEST(ComponentServers, CalendarCellsAreKeptAndClearedTogether)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> calendar = servers.Make("Monthly Calendar", 1440 * 7, 1440 * 6);
    {
        auto cells = calendar->GetInterface(kCalendarCellInterfaceId);
        auto& access = dynamic_cast<RCalendarCellInterface&>(*cells);
        auto contents = std::make_unique<RCellContents>();
        contents->text = "Party";
        contents->flags = kCellMarkedFlag;
        // The cell owns a whole component of its own, so writing the calendar has to write this
        // one inside it.
        contents->graphic = servers.Make("SquareGraphic", 720, 720);
        access.SetCellContents(3, std::move(contents));
        EXPECT_TRUE(access.CreateQuery()->IsFlagSet(3, kCellMarkedFlag));
        EXPECT_FALSE(access.CreateQuery()->IsFlagSet(4, kCellMarkedFlag));
    }
    std::unique_ptr<RComponentDocument> read =
        ReadComponent(*servers.operator->(), WriteComponent(*calendar));
    auto readCells = read->GetInterface(kCalendarCellInterfaceId);
    auto& readAccess = dynamic_cast<RCalendarCellInterface&>(*readCells);
    // ASSERT ends the test here, before the next line would use a null pointer; the graphic is
    // guarded likewise.
    ASSERT_NE(readAccess.GetCellContents(3), nullptr);
    EXPECT_EQ(readAccess.GetCellContents(3)->text, RMBCString("Party"));
    ASSERT_NE(readAccess.GetCellContents(3)->graphic, nullptr);
    EXPECT_EQ(readAccess.GetCellContents(3)->graphic->GetComponentType(), RMBCString("SquareGraphic"));
    EXPECT_TRUE(SamePixels(RenderToBitmap(*calendar, 36), RenderToBitmap(*read, 36)));
    readAccess.ClearAllCells();
    // Text, flags and graphic go together: the day has no contents object left, rather than an
    // empty one.
    EXPECT_EQ(readAccess.GetCellContents(3), nullptr);
}

TEST(ComponentServers, TextTakesPlainAndRichText)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> text = servers.Make("Text", 2880, 1440);
    auto object = text->GetInterface(kTextInterfaceId);
    auto& access = dynamic_cast<RTextInterface&>(*object);
    access.SetText("one\r\ntwo", 0);
    EXPECT_EQ(access.GetText(0), RMBCString("one\r\ntwo"));
    const RMBCString rich = access.GetText(kTextFlagRichText);
    // RTF text opens with this group, so the first five characters are enough to tell that the
    // flag took effect.
    EXPECT_EQ(rich.Left(5), RMBCString("{\\rtf"));
    access.SetText("{\\rtf1 {\\b bold} plain\\par}", kTextFlagRichText);
    // The control words and braces are gone, and the closing \par adds no line break to the plain
    // text.
    EXPECT_EQ(access.GetText(0), RMBCString("bold plain"));
    // The opening brace is never closed; the text set before must survive the failed call.
    EXPECT_THROW(access.SetText("{\\rtf1 unbalanced", kTextFlagRichText), YException);
    EXPECT_EQ(access.GetText(0), RMBCString("bold plain"));
}
