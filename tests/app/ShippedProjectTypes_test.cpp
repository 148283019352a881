// The data file and name strings that the build makes from the table of
// project types, checked against what the rest of the program expects of
// each kind of project. The tests run in the program folder.
#include "app/RProjInfoTable.h"
#include "framework/printing/RPrinter.h"
#include "framework_templates/Rounding.h"
#include "projects/TypeAndPaperRules.h"
#include "tests/app/ProjInfoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

namespace
{
// The strings of the generated string source: its STRINGTABLE lines
// "<id> "<text>"" with the escapes \n, \t, \\ and \".
std::map<std::uint32_t, std::string> ReadStringSource(const std::string& path)
{
    std::map<std::uint32_t, std::string> strings;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        const auto quote = line.find('"');
        // Other lines of the source are skipped. The quote test comes first: on an empty line,
        // back() has no character to return.
        if (quote == std::string::npos || line.back() != '"')
            continue;
        std::string text;
        for (std::size_t i = quote + 1; i + 1 < line.size(); ++i)
        {
            // An escape needs a character before the closing quote, hence i + 2; a backslash right
            // before that quote is kept as text. Stepping over the escaped character keeps the
            // second of two backslashes from starting a new escape.
            if (line[i] == '\\' && i + 2 < line.size())
            {
                const char escaped = line[++i];
                text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            else
                text += line[i];
        }
        // stoul skips leading blanks and stops at the first non-digit, so 28043 followed by a
        // blank and the text gives 28043. It throws when no number stands before the quote, and an
        // id that comes twice keeps its later text.
        strings[static_cast<std::uint32_t>(std::stoul(line.substr(0, quote)))] = text;
    }
    return strings;
}

// Loads the table once for the whole suite; the tests only read it, so their order does not
// matter.
class ShippedProjectTypes : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Host = new FakeProjInfoHost(std::filesystem::current_path());
        // The strings go into the host before Load, because the host is what the table is loaded
        // through.
        s_Host->m_Strings = ReadStringSource(DESIGNER_PROJINFO_STRINGS);
        s_Table = new RProjInfoTable;
        s_Table->Load(s_Host);
    }
    static void TearDownTestSuite()
    {
        delete s_Table;
        delete s_Host;
    }

    // Follows s_Table, which is null until SetUpTestSuite has run, so it must not be used to fill
    // a constant at namespace scope.
    static const RProjInfo& Record(EProjType type) { return *s_Table->GetProjInfo(type); }

    static inline FakeProjInfoHost* s_Host = nullptr;
    static inline RProjInfoTable* s_Table = nullptr;
};

// Both ends belong to the set: Range(3, 6) is 3, 4, 5 and 6. It is empty when last is below first.
std::set<int> Range(int first, int last)
{
    std::set<int> types;
    for (int t = first; t <= last; ++t)
        types.insert(t);
    return types;
}

std::set<int> Join(std::initializer_list<std::set<int>> sets)
{
    std::set<int> all;
    for (const auto& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

// Holds all types of category 4 and no others: CategoriesOfTheKinds checks it both ways over the
// 163 types, so a new greeting type has to be added here.
const std::set<int> kGreetingTypes = Join({Range(7, 18), Range(77, 80), Range(102, 105), Range(107, 112), {115, 116},
                                           Range(128, 131), {136, 137}, Range(140, 143)});
// Includes the round types 146 and 150, through the ranges 144 to 147 and 150 to 160; a test that
// expects category 6 has to leave them out.
const std::set<int> kLabelTypes = Join({Range(43, 73), Range(84, 95), {97, 113, 114}, Range(144, 147), Range(150, 160)});
const std::set<int> kRoundLabelTypes{146, 150};

// Sizes in inches, upright. The metric ones are divided by 25.4, so A4 is about 8.27 by 11.69.
struct YPaper
{
    double width, height;
};
constexpr YPaper kLetter{8.5, 11.0};
constexpr YPaper kA4{210 / 25.4, 297 / 25.4};
constexpr YPaper kTabloid{11.0, 17.0};
constexpr YPaper kA3{297 / 25.4, 420 / 25.4};

// The paper that a type's class sets, as new projects get it (types of no
// class are laid out on Letter here).
YPaper ClassPaper(int type)
{
    // Codes other than these three are measured as Letter, so a further paper from
    // GetPaperForProjectType needs its own case here.
    switch (GetPaperForProjectType(type, RPrinter::kLetter))
    {
    case RPrinter::kTabloid:
        return kTabloid;
    case RPrinter::kA3:
        return kA3;
    case RPrinter::kA4:
        return kA4;
    default:
        return kLetter;
    }
}

// The project class that a category makes.
int ProjectClass(EProjCategory category)
{
    // Lets categories that share a class compare as equal: 22 has category 7 and 83 category 8,
    // and both give 7. A category without a case stands for itself.
    switch (category)
    {
    case 1:
    case 2:
        return 0;
    case 17:
        return 5;
    case 8:
        return 7;
    default:
        return category;
    }
}
} // namespace

TEST_F(ShippedProjectTypes, LoadsEveryTypeOnceWithoutAnAlert)
{
    EXPECT_TRUE(s_Host->m_Alerts.empty());
    // 163 records, with each type from 0 to 162 found below, means that none is missing and none
    // comes twice. The loop relies on this count, hence the assertion that stops the test.
    ASSERT_EQ(s_Table->GetRecordCount(), 163);
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        // Compares addresses: the shared default record in place of a loaded one means that the
        // type is missing.
        ASSERT_NE(&record, &kDefaultProjInfo) << type;
        EXPECT_EQ(record.m_ProjectType, type);
        EXPECT_TRUE(RProjectParams(type, record.m_DefaultOrientation, 0, record).IsValid()) << type;
        EXPECT_FALSE(record.m_FirstName.IsEmpty()) << type;
        EXPECT_NE(record.m_Category, 13) << type;
        // Names are numbered by type: 43 has its first name in string 28043 and its second in
        // 29043.
        EXPECT_EQ(record.m_FirstName, s_Host->GetResourceString(28000 + type)) << type;
        EXPECT_EQ(record.m_SecondName, s_Host->GetResourceString(29000 + type)) << type;
    }
    EXPECT_EQ(s_Host->GetResourceString(27999), RMBCString("ProjectTypes.dat"));
    EXPECT_FALSE(s_Host->GetResourceString(10347).IsEmpty());
}

TEST_F(ShippedProjectTypes, CategoriesOfTheKinds)
{
    struct Case
    {
        std::set<int> types;
        EProjCategory category;
    };
    // Labels appear with their round types only; the others of kLabelTypes are checked for
    // category 6 below.
    const Case cases[] = {
        {{0}, 0},        {{1}, 1},          {{2}, 2},           {Range(3, 6), 3},          {kGreetingTypes, 4},
        {{23, 27}, 5},   {{22}, 7},         {{83}, 8},          {{19, 30, 96}, 9},         {{20, 76, 81, 82, 106, 132}, 10},
        {{21}, 11},      {{28}, 12},        {{74}, 14},         {Range(117, 127), 15},     {kRoundLabelTypes, 16},
    };
    for (const Case& c : cases)
        for (int type : c.types)
            EXPECT_EQ(Record(type).m_Category, c.category) << type;
    for (int type : kLabelTypes)
        if (!kRoundLabelTypes.contains(type))
        {
            EXPECT_EQ(Record(type).m_Category, 6) << type;
        }
    // Comparing the two truth values covers both directions: a listed type of another category
    // fails, and so does an unlisted one of category 4.
    for (int type = 0; type < 163; ++type)
        EXPECT_EQ(Record(type).m_Category == 4, kGreetingTypes.contains(type)) << type;
    for (int type : kGreetingTypes)
        EXPECT_EQ(Record(type).m_PanelCount, 3) << type;
    EXPECT_EQ(Record(28).m_PanelCount, 3);
}

TEST_F(ShippedProjectTypes, CardsAndCertificatesHavePrintPreferences)
{
    // Together the two sets hold each type of kGreetingTypes once, and the second adds 1, 28 and
    // 29 for categories 1 and 12. The test wants membership in at least one, so a new type of
    // these categories must be put in a set.
    const std::set<int> halfPage = Join({Range(7, 10), Range(15, 18), Range(77, 80), Range(102, 105),
                                         Range(107, 112), {115, 116}, Range(128, 131), {136, 137}});
    const std::set<int> certificate = Join({{1}, Range(11, 14), {28, 29}, Range(140, 143)});
    for (int type = 0; type < 163; ++type)
    {
        const EProjCategory category = Record(type).m_Category;
        if (category == 1 || category == 4 || category == 12)
        {
            EXPECT_TRUE(halfPage.contains(type) || certificate.contains(type)) << type;
        }
    }
}

TEST_F(ShippedProjectTypes, DefaultOrientationIsTheForcedOne)
{
    // The two sets share no type and together make up kGreetingTypes, 19 in each. 0 is the tall
    // orientation and 1 the wide one.
    const std::set<int> tallCards{9, 10, 11, 12, 15, 16, 77, 78, 102, 103, 108, 109, 112, 116, 129, 131, 136, 140, 141};
    const std::set<int> wideCards{7, 8, 13, 14, 17, 18, 79, 80, 104, 105, 107, 110, 111, 115, 128, 130, 137, 142, 143};
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        // Stays empty for categories that leave the orientation free, such as 0 or 7; their
        // records are not checked.
        std::optional<int> forced;
        switch (record.m_Category)
        {
        case 2:
        case 6:
        case 16:
        case 17:
            forced = 0;
            break;
        case 5:
        case 9:
        case 14:
            forced = 1;
            break;
        case 4:
            if (tallCards.contains(type))
                forced = 0;
            if (wideCards.contains(type))
                forced = 1;
            // Without this, a new card in neither set would pass unchecked, since the comparison
            // below runs only when a value is set.
            ASSERT_TRUE(forced) << type;
            break;
        }
        if (forced)
        {
            EXPECT_EQ(record.m_DefaultOrientation, *forced) << type;
        }
    }
}

TEST_F(ShippedProjectTypes, SheetsFitThePaperOfTheirClass)
{
    constexpr double kTolerance = 0.01;
    const std::set<int> cardStock = Join({Range(102, 105), Range(107, 112), {115, 116}, Range(128, 131), {136, 137}});
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        const RSheetLayout& layout = record.m_Layout;
        const bool ownSheet = (record.m_Flags & RProjInfo::kOwnSheetFlag) != 0;
        const YPaper paper = ownSheet ? kTabloid : ClassPaper(type);
        const bool grid = ownSheet || record.m_Category == 6 || record.m_Category == 16 || record.m_Category == 7 ||
                          record.m_Category == 8;
        // Label grids and own sheets: margin + (n - 1) x pitch + size; card
        // stock: its place and size; any other panel: its size.
        YFloatPair extent = layout.m_PanelSize;
        // The last cell decides. For type 43, across: 0.1875 + 2 x 2.75 + 2.625 = 8.3125; down:
        // 0.5 + 9 x 1 + 1 = 10.5, within Letter's 8.5 by 11.
        if (grid)
            extent = {layout.m_Margins.x + (layout.m_Columns - 1) * layout.m_Pitch.x + layout.m_PanelSize.x,
                      layout.m_Margins.y + (layout.m_Rows - 1) * layout.m_Pitch.y + layout.m_PanelSize.y};
        else if (cardStock.contains(type) && type < 115)
            extent = {layout.m_Margins.x + layout.m_CardSize.x, layout.m_Margins.y + layout.m_CardSize.y};
        // The place of card stock counts only below 115. Of the later types, the mini-fold cards
        // get their own check after the loop.
        EXPECT_LE(extent.x, paper.width + kTolerance) << type;
        EXPECT_LE(extent.y, paper.height + kTolerance) << type;
        if (ownSheet)
        {
            EXPECT_EQ(record.m_OwnPaperSize, 4u) << type;
        }
    }
    // Mini-fold cards: four cards of two panels at the pitch offsets.
    for (int type : {115, 116, 136, 137})
    {
        const RSheetLayout& layout = Record(type).m_Layout;
        // The card farthest from the corner starts one pitch past the margin in both directions.
        // Its height counts twice because m_CardSize is one of the two panels, stacked down the
        // sheet.
        EXPECT_LE(layout.m_Margins.x + layout.m_Pitch.x + layout.m_CardSize.x, kLetter.width) << type;
        EXPECT_LE(layout.m_Margins.y + layout.m_Pitch.y + 2 * layout.m_CardSize.y, kLetter.height) << type;
    }
}

TEST_F(ShippedProjectTypes, TwinsAreOneKindInLetterAndA4)
{
    const std::pair<int, int> twins[] = {{20, 81}, {20, 106}, {22, 83}, {30, 96}, {76, 82},
                                         {77, 102}, {78, 103}, {79, 104}, {80, 105}};
    for (const auto& [letter, a4] : twins)
    {
        // Compared by class, not category, because the business cards 22 and 83 differ in
        // category.
        EXPECT_EQ(ProjectClass(Record(letter).m_Category), ProjectClass(Record(a4).m_Category)) << letter;
        EXPECT_EQ(Record(letter).m_PanelCount, Record(a4).m_PanelCount) << letter;
        EXPECT_EQ(Record(letter).m_DefaultOrientation, Record(a4).m_DefaultOrientation) << letter;
        EXPECT_EQ(Record(letter).IsHidden(), Record(a4).IsHidden()) << letter;
    }
}

TEST_F(ShippedProjectTypes, PanelSizes)
{
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        EXPECT_GT(record.m_Layout.m_PanelSize.x * record.m_Layout.m_PanelSize.y, 0.0f) << type;
        if (record.m_PanelCount > 1)
        {
            EXPECT_GT(record.m_Panel1Size.x * record.m_Panel1Size.y, 0.0f) << type;
            EXPECT_GT(record.m_Panel2Size.x * record.m_Panel2Size.y, 0.0f) << type;
        }
        // Every cell of a label sheet is alike, so both further panels repeat the layout's size.
        // Single-cell sheets are left out, as they are above.
        if ((record.m_Category == 6 || record.m_Category == 16) && record.m_PanelCount > 1)
        {
            EXPECT_EQ(record.m_Panel1Size, record.m_Layout.m_PanelSize) << type;
            EXPECT_EQ(record.m_Panel2Size, record.m_Layout.m_PanelSize) << type;
        }
    }
}

TEST_F(ShippedProjectTypes, Cards)
{
    const std::set<int> cardStock = Join({Range(102, 105), Range(107, 112), {115, 116}, Range(128, 131), {136, 137}});
    for (int type : cardStock)
    {
        const RSheetLayout& layout = Record(type).m_Layout;
        EXPECT_GT(layout.m_Margins.x * layout.m_Margins.y, 0.0f) << type;
        EXPECT_GT(layout.m_CardSize.x * layout.m_CardSize.y, 0.0f) << type;
    }
    // Cards one below the other must not overlap, so the step down is at least a panel's height.
    for (int type : {102, 103, 104, 105, 109, 110})
        EXPECT_GE(Record(type).m_Layout.m_Pitch.y, Record(type).m_Layout.m_PanelSize.y) << type;
    for (int type : {107, 108, 128, 129, 130, 131})
    {
        const RRect<float>& guide = Record(type).m_Layout.m_Guide1;
        EXPECT_GT(guide.Width() * guide.Height(), 0.0f) << type;
    }
    // Types without a spread counterpart never ask.
    const std::set<int> neverAsk = Join({Range(107, 112), Range(128, 131)});
    // The value 1 marks the types that do not ask; the other cards have 0.
    for (int type : kGreetingTypes)
        EXPECT_EQ(Record(type).m_SpreadQuestion, neverAsk.contains(type) ? 1u : 0u) << type;
}

TEST_F(ShippedProjectTypes, OnlySpreadCounterpartsAreHidden)
{
    // The comparison runs over all types, so a hidden type that is not listed fails as well as a
    // listed one that shows.
    const std::set<int> hidden{8, 10, 12, 14, 16, 18, 78, 80, 103, 105, 136, 137, 141, 143};
    for (int type = 0; type < 163; ++type)
        EXPECT_EQ(Record(type).IsHidden() != 0, hidden.contains(type)) << type;
}

TEST_F(ShippedProjectTypes, BusinessCardGridGivesTenItems)
{
    for (int type : {22, 83})
    {
        const RProjInfo& record = Record(type);
        EXPECT_EQ(record.m_Layout.m_Columns, 2);
        EXPECT_EQ(record.m_Layout.m_Rows, 5);
        EXPECT_EQ(record.m_MaxItemCount, 10);
        EXPECT_EQ(record.m_ItemMode, 2);
    }
    // The pitch equals the card size, so the cards touch. Across, 0.75 + 2 x 3.5 leaves 0.75 of
    // Letter's 8.5 inches; down, 0.5 + 5 x 2 leaves 0.5 of 11: the grid is centred.
    const RSheetLayout& layout = Record(22).m_Layout;
    EXPECT_EQ(layout.m_PanelSize, (YFloatPair{3.5f, 2.0f}));
    EXPECT_EQ(layout.m_Margins, (YFloatPair{0.75f, 0.5f}));
    EXPECT_EQ(layout.m_Pitch, (YFloatPair{3.5f, 2.0f}));
}

TEST_F(ShippedProjectTypes, LabelSheets)
{
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        if (record.m_Category != 6 && record.m_Category != 16)
            continue;
        const int cells = record.m_Layout.m_Columns * record.m_Layout.m_Rows;
        // Panels stop at 35 however many cells the sheet has: 30 cells give 30 panels, while the
        // 80 of type 53, checked after the loop, give 35.
        EXPECT_EQ(record.m_PanelCount, std::min(cells, 35)) << type;
        EXPECT_EQ(record.m_PanelsPerSide, record.m_PanelCount) << type;
        EXPECT_EQ(record.m_MaxItemCount, 1) << type;
        EXPECT_EQ(record.m_PaperScaling, 1) << type;
    }
    EXPECT_EQ(Record(53).m_Layout.m_Columns * Record(53).m_Layout.m_Rows, 80);
    EXPECT_EQ(Record(53).m_PanelCount, 35);
}

TEST_F(ShippedProjectTypes, Label5160ReproducesItsSheet)
{
    const RSheetLayout& layout = Record(43).m_Layout;
    EXPECT_EQ(layout.m_Columns, 3);
    EXPECT_EQ(layout.m_Rows, 10);
    EXPECT_EQ(layout.m_PanelSize, (YFloatPair{2.625f, 1.0f}));
    EXPECT_EQ(layout.m_Margins, (YFloatPair{0.1875f, 0.5f}));
    EXPECT_EQ(layout.m_Pitch, (YFloatPair{2.75f, 1.0f}));
    // Cell 4 (row 1, column 1) of the grid, in 1/1440 inch.
    auto units = [](float inches) { return RoundToLong(inches * 1440.0); };
    // Each length is rounded to units before adding: 270 + 3960 = 4230 across, 720 + 1440 = 2160
    // down.
    EXPECT_EQ(units(layout.m_Margins.x) + 1 * units(layout.m_Pitch.x), 4230);
    EXPECT_EQ(units(layout.m_Margins.y) + 1 * units(layout.m_Pitch.y), 2160);
    EXPECT_EQ(Record(43).m_PanelCount, 30);
}

TEST_F(ShippedProjectTypes, Label7160IsOnA4AndRoundStickers3112)
{
    const RSheetLayout& a4 = Record(60).m_Layout;
    EXPECT_EQ(a4.m_Columns, 3);
    EXPECT_EQ(a4.m_Rows, 7);
    // 63.5 mm is 2.5 inches and 38.1 mm is 1.5 inches. The tolerance is for the conversion, which
    // need not come out exact.
    EXPECT_NEAR(a4.m_PanelSize.x, 63.5 / 25.4, 1e-5);
    EXPECT_NEAR(a4.m_PanelSize.y, 38.1 / 25.4, 1e-5);
    // Width alone tells A4 apart, as the four papers all differ in it. The exact comparison works
    // because ClassPaper returns the constant itself.
    EXPECT_EQ(ClassPaper(60).width, kA4.width);

    const RProjInfo& round = Record(146);
    EXPECT_EQ(round.m_Category, 16);
    EXPECT_EQ(round.m_Layout.m_Columns, 4);
    EXPECT_EQ(round.m_Layout.m_Rows, 5);
    EXPECT_EQ(round.m_Layout.m_PanelSize, (YFloatPair{1.5f, 1.5f}));
    EXPECT_EQ(round.m_Layout.m_Pitch, (YFloatPair{2.0f, 2.0f}));
}

TEST_F(ShippedProjectTypes, ExactProductsAreOneByOne)
{
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        // Value 1 is what LabelSheets demands of each label sheet; records with other values may
        // scale and are skipped.
        if (record.m_PaperScaling != 1)
            continue;
        for (const YFloatPair& scale : {record.m_LegalScale, record.m_TabloidScale, record.m_A4Scale,
                                        record.m_B5Scale, record.m_A3Scale})
        {
            // The product alone would accept 2 by 0.5, so the pair is compared as well.
            EXPECT_EQ(scale.x * scale.y, 1.0f) << type;
            EXPECT_EQ(scale, (YFloatPair{1.0f, 1.0f})) << type;
        }
    }
}

TEST_F(ShippedProjectTypes, PhotoAndPostCardLayouts)
{
    struct Case
    {
        int type;
        YFloatPair cell;
        std::uint16_t cells;
    };
    const Case fixed[] = {
        {118, {2.25f, 3.375f}, 18}, {119, {6.0f, 4.0f}, 11}, {120, {3.5f, 5.0f}, 3},
        {121, {6.0f, 4.0f}, 5},     {122, {7.0f, 5.0f}, 2},
    };
    for (const Case& c : fixed)
    {
        EXPECT_EQ(Record(c.type).m_Layout.m_PanelSize, c.cell) << c.type;
        EXPECT_EQ(Record(c.type).m_MaxItemCount, c.cells) << c.type;
    }
    EXPECT_EQ(Record(81).m_ItemMode, 1);
    EXPECT_EQ(Record(81).m_MaxItemCount, 4);
    // The picture side and the address side share one sheet's layout.
    for (int type : {20, 81})
        EXPECT_NE(Record(type).RepeatsPanelLayout(), 0u) << type;
}

TEST_F(ShippedProjectTypes, BackdropShapesAndRestrictions)
{
    EXPECT_EQ(Record(21).m_TallBackdropShape, 4u);
    EXPECT_EQ(Record(21).m_WideBackdropShape, 3u);
    for (int type = 0; type < 163; ++type)
    {
        const RProjInfo& record = Record(type);
        if (record.m_Category == 5 || record.m_Category == 17)
        {
            // Either shape will do in either direction; the continue then keeps these categories
            // out of the proportion check, which expects 5 and 6.
            EXPECT_TRUE(record.m_TallBackdropShape == 8 || record.m_TallBackdropShape == 9) << type;
            EXPECT_TRUE(record.m_WideBackdropShape == 8 || record.m_WideBackdropShape == 9) << type;
            continue;
        }
        const YFloatPair size = record.m_Layout.m_PanelSize;
        // Works for tall and wide panels alike. 7 by 2 is exactly 3.5 and counts as extreme; 2.625
        // by 1 does not.
        const bool extreme = std::max(size.x, size.y) >= 3.5f * std::min(size.x, size.y);
        // 21 is left out because its shapes are 4 and 3, as checked above.
        if (extreme && type != 21)
        {
            EXPECT_EQ(record.m_TallBackdropShape, 5u) << type;
            EXPECT_EQ(record.m_WideBackdropShape, 6u) << type;
        }
    }
    // Only the one bit is tested here and below; the other restriction bits may take any value.
    EXPECT_EQ(Record(21).m_Restrictions & 0x8000, 0u);
    for (int type = 3; type <= 6; ++type)
        EXPECT_EQ(Record(type).m_Restrictions & 0x400000, 0u) << type;
}

TEST_F(ShippedProjectTypes, FileTypesAreDistinct)
{
    std::set<std::string> names, extensions;
    // One type stands for each kind of file, so a name or extension shared with a type outside
    // this list is not noticed.
    for (int type : {7, 0, 140, 21, 117, 2, 22, 23, 3, 20, 139, 74, 1, 43, 148})
    {
        // insert reports false when the text is already there, so the failure names the later of
        // two types that clash.
        EXPECT_TRUE(names.insert(Record(type).m_FirstName.ToStdString()).second) << type;
        EXPECT_TRUE(extensions.insert(Record(type).m_FileExtension.ToStdString()).second) << type;
        EXPECT_EQ(Record(type).m_FileExtension.GetStringLength(), 3) << type;
    }
    // Custom labels start from a copy of 43.
    const RProjInfo& label = Record(43);
    EXPECT_EQ(label.m_Category, 6);
    EXPECT_EQ(label.m_FileExtension, RMBCString(kExtensionGDL.first));
    EXPECT_EQ(label.m_SecondExtension, RMBCString(kExtensionGDL.second));
}

// The kinds that the command line names, and the new-project command rows.
TEST_F(ShippedProjectTypes, KeywordsAndCommandsNameTheirKinds)
{
    // The keyword only labels a failure; it is not looked up anywhere, so this test does not
    // notice a keyword that changes in the program.
    struct Case
    {
        const char* keyword;
        int type;
        EProjCategory category;
        const char* inName; // a part of the list name, or ""
    };
    const Case cases[] = {
        {"Sign", 0, 0, "Sign"},
        {"Certificate", 1, 1, "Certificate"},
        {"LetterHead", 2, 2, "Letterhead"},
        {"YearlyCalendar", 3, 3, "Yearly"},
        {"MonthlyCalendar", 4, 3, "Monthly"},
        {"WeeklyCalendar", 5, 3, "Weekly"},
        {"DailyCalendar", 6, 3, "Daily"},
        {"SideFoldHalfPageCard", 7, 4, "Side-Fold Half-Page"},
        {"TopFoldHalfPageCard", 9, 4, "Top-Fold Half-Page"},
        {"SideFoldQuarterPageCard", 11, 4, "Side-Fold Quarter-Page"},
        {"TopFoldQuarterPageCard", 13, 4, "Top-Fold Quarter-Page"},
        {"SideFoldNoteCard", 15, 4, "Side-Fold Note Card"},
        {"TopFoldNoteCard", 17, 4, "Top-Fold Note Card"},
        {"Notepad", 19, 9, "Note Pad"},
        {"PostCard", 20, 10, "Post Card"},
        {"Banner", 21, 11, "Banner"},
        {"BusinessCard", 22, 7, "Business Card"},
        {"TrifoldBrochure", 28, 12, "Brochure"},
        {"Pamphlet", 29, 1, "Pamphlet"},
        {"PostItNote", 30, 9, "Note"},
        {"EGreeting", 74, 14, "Online Greeting"},
        {"2PanelPostCard", 76, 10, "Post Card"},
        {"4PanelSideFoldNotecard", 77, 4, "Side-Fold Note Cards"},
        {"4PanelTopFoldNotecard", 79, 4, "Top-Fold Note Cards"},
        {"A4PostCard", 81, 10, "Post Cards (A4)"},
        {"2PanelA4PostCard", 82, 10, "(A4)"},
        {"A4BusinessCard", 83, 8, "Business Cards (A4)"},
        {"4PanelA4SideFoldNotecard", 102, 4, "A4"},
        {"4PanelA4TopFoldNotecard", 104, 4, "A4"},
        {"SideFoldEmbossedQuarterPage", 109, 4, "Embossed Quarter-Page"},
        {"TopFoldEmbossedQuarterPage", 110, 4, "Embossed Quarter-Page"},
        {"SideFoldEmbossedHalfPage", 111, 4, "Embossed Half-Page"},
        {"TopFoldEmbossedHalfPage", 112, 4, "Embossed Half-Page"},
        {"SideFoldMiniFold", 115, 4, "Mini"},
        {"TopFoldMiniFold", 116, 4, "Mini"},
        {"PhotoAlbum", 125, 15, "Album"},
        {"PhotoCollage", 126, 15, "Collage"},
        {"PhotoNovelty", 127, 15, "Novelty"},
        {"SmallSideFoldPhotoFrame", 128, 4, "Small Side-Fold Photo Frame"},
        {"SmallTopFoldPhotoFrame", 129, 4, "Small Top-Fold Photo Frame"},
        {"LargeSideFoldPhotoFrame", 130, 4, "Large Side-Fold Photo Frame"},
        {"LargeTopFoldPhotoFrame", 131, 4, "Large Top-Fold Photo Frame"},
        {"Avery3263PostCard", 132, 10, "3263"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Record(c.type).m_Category, c.category) << c.keyword;
        EXPECT_NE(Record(c.type).m_SecondName.Find(c.inName), -1) << c.keyword;
    }
    // "PhotoLayout1" to "PhotoLayout8".
    for (int type = 117; type <= 124; ++type)
        EXPECT_EQ(Record(type).m_Category, 15) << type;
    // "Label<product>" keywords: a label sheet named by its product number.
    const std::pair<int, const char*> labels[] = {
        {43, "5160"},  {44, "5161"},  {45, "5162"},  {46, "5163"},  {47, "5164"},  {48, "5196"},  {49, "5197"},
        {50, "5198"},  {51, "5199"},  {52, "5199"},  {53, "5267"},  {54, "5361"},  {55, "5385"},  {56, "5386"},
        {57, "5390"},  {58, "5395"},  {59, "5824"},  {60, "7160"},  {61, "7161"},  {62, "7162"},  {63, "7163"},
        {64, "7164"},  {65, "7165"},  {66, "7166"},  {67, "7168"},  {68, "7651"},  {69, "7655"},  {70, "7664"},
        {71, "7671"},  {72, "7674"},  {73, "7418"},  {84, "C2160"}, {85, "C2163"}, {86, "C2166"}, {87, "C2180"},
        {88, "C2241"}, {90, "C2245"}, {91, "C2351"}, {92, "C2352"}, {93, "C2354"}, {94, "C2355"}, {95, "7413"},
        {97, "7421"},  {113, "3261"}, {114, "3261"}, {144, "3110"}, {145, "3111"}, {146, "3112"}, {147, "3113"},
    };
    // 51 and 52 share product 5199, and 113 and 114 share 3261, so a failure message alone may fit
    // two types.
    for (const auto& [type, product] : labels)
    {
        EXPECT_TRUE(Record(type).m_Category == 6 || Record(type).m_Category == 16) << product;
        EXPECT_NE(Record(type).m_SecondName.Find(product), -1) << product;
    }
    // Commands 9071 to 9082 make types 31 to 42 on paper code 6: signs with
    // their own Tabloid sheet.
    for (int type = 31; type <= 42; ++type)
    {
        // Command and type differ by 9040: 9071 makes 31 and 9082 makes 42.
        EXPECT_EQ(Record(type).m_Category, 0) << type;
        EXPECT_NE(Record(type).m_Flags & RProjInfo::kOwnSheetFlag, 0u) << type;
        EXPECT_EQ(Record(type).m_OwnPaperSize, 4u) << type;
    }
    // The command table's other rows: types 23 and 27 are envelopes.
    EXPECT_EQ(Record(23).m_Category, 5);
    EXPECT_EQ(Record(27).m_Category, 5);
}
