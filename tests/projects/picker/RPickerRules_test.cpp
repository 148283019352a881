/*
 * Checks the rules behind the project picker as tables of input and expected answer. Most tests
 * fill an RPickerChoices, hand it to a rule function and compare either the RPickerResult it
 * writes into or the page code it returns. One half covers what a finished choice means: project
 * type, orientation, paper and the candidate types for a ready-made search. The other half covers
 * navigation: the page that follows or precedes another for a given kind and start option. The
 * result object is passed in by the caller and filled step by step, so a field that a rule leaves
 * alone keeps its earlier value, and several tests seed fields to show that.
 */
#include "projects/picker/RPickerRules.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace picker;

namespace
{
constexpr std::uint32_t kUS = 1;
constexpr std::uint32_t kUSWithA4 = 3; // bit 0 and the A4 start bit
constexpr std::uint32_t kMetric = 2;
// Bits 1 and 2 without bit 0, so the kMetric bit is set here too. Stickers have a row of their own
// for this value, while trading cards and post cards expect the same types as for kMetric.
constexpr std::uint32_t kBoth = 6;

// Sets just the three fields that most rules read. Tests for calendars, stickers, photo projects
// or paper must set the further fields themselves after the call.
RPickerChoices Choices(int kind, int format, std::uint32_t flags)
{
    RPickerChoices choices;
    choices.kind = kind;
    choices.format = format;
    choices.flagWord = flags;
    return choices;
}

TEST(PickerStickerTypes, EverySheetOfEveryPaperSet)
{
    struct Case
    {
        std::uint32_t flags;
        EProjType types[6];
    };
    // Bit 0 wins over bit 1, so 3 gives the same row as 1. Bit 2 has to be looked at before bit 1,
    // or 6 would fall into the metric row: sheet 0 is 157 for kBoth but 88 for kMetric. A flag
    // word of 0 ends up with the metric row as well.
    const Case cases[] = {
        {kUS, {144, 145, 146, 147, 51, 52}},     {kUSWithA4, {144, 145, 146, 147, 51, 52}},
        {kBoth, {157, 158, 150, 156, 159, 160}}, {kMetric, {88, 152, 150, 151, 153, 154}},
        {0, {88, 152, 150, 151, 153, 154}},
    };
    for (const Case& c : cases)
        for (int sheet = 0; sheet < 6; ++sheet)
        {
            EXPECT_EQ(GetStickerType(sheet, c.flags), c.types[sheet]) << c.flags << " sheet " << sheet;
            // The format is -1 here, so the type has to come from the sheet number and the flag
            // word.
            RPickerChoices choices = Choices(kSticker, -1, c.flags);
            choices.stickerSheet = sheet;
            RPickerResult blank;
            ResolveProjectType(choices, blank);
            // A second, fresh result keeps the type written by the blank path from hiding a search
            // path that writes nothing.
            RPickerResult search;
            // An empty candidate list does not mean that no type was found: the single type to
            // search for is in the result.
            EXPECT_TRUE(ResolveCandidateTypes(choices, search).empty());
            EXPECT_EQ(blank.projectType, c.types[sheet]);
            EXPECT_EQ(search.projectType, c.types[sheet]);
        }
}

// kind x format for the blank project type and its orientation, over the
// paper sets that change the answer.
TEST(PickerBlankProjectType, KindByFormatByPaperSet)
{
    struct Case
    {
        int kind;
        int format;
        std::uint32_t flags;
        EProjType type;
        std::uint32_t orientation;
    };
    // Format 2 usually means orientation 1, but some kinds differ. Envelopes expect 1 for any
    // format listed, online greetings expect 1 even for format 1, and post cards pair 2 and 4 with
    // orientation 1 against 1 and 3 with orientation 0. A format of -1 is treated as the first one
    // for greeting cards, stationery and envelopes. Kinds 16 and 0 expect type 0 and orientation
    // 0.
    const Case cases[] = {
        {kGreetingCard, 2, kUS, 13, 1},
        {kGreetingCard, 1, kUS, 11, 0},
        {kGreetingCard, -1, kMetric, 11, 0},
        {kSign, 1, kUS, 0, 0},
        {kSign, 2, kMetric, 0, 1},
        {kBirthdayKit, 2, kUS, 142, 1},
        {kBirthdayKit, 1, kUS, 140, 0},
        {kBanner, 1, kUS, 21, 0},
        {kBanner, 2, kUS, 21, 1},
        {kPhotoFun, 1, kUS, 0, 0},
        {kStationary, 1, kUS, 2, 0},
        {kStationary, 2, kUS, 19, 1},
        {kStationary, -1, kUS, 2, 0},
        {kTradingCard, 1, kUS, 22, 0},
        {kTradingCard, 1, kUSWithA4, 22, 0},
        {kTradingCard, 2, kMetric, 83, 1},
        {kTradingCard, 1, kBoth, 83, 0},
        {kEnvelope, 1, kUS, 23, 1},
        {kEnvelope, 2, kUS, 27, 1},
        {kEnvelope, -1, kMetric, 23, 1},
        {kPostCard, 1, kUS, 76, 0},
        {kPostCard, 2, kUS, 76, 1},
        {kPostCard, 4, kMetric, 82, 1},
        {kPostCard, 3, kBoth, 82, 0},
        {kCraft, 1, kUS, 0, 0},
        {kOnlineGreeting, 1, kUS, 74, 1},
        {kCertificate, 2, kUS, 1, 1},
        {kBlankPage, 2, kMetric, 0, 1},
        {kBlankPage, 1, kMetric, 0, 0},
        {16, 1, kUS, 0, 0},
        {0, 1, kUS, 0, 0},
    };
    for (const Case& c : cases)
    {
        RPickerResult result;
        const RPickerChoices choices = Choices(c.kind, c.format, c.flags);
        // Both rules write into the same result, so the second must not disturb the type stored by
        // the first.
        ResolveProjectType(choices, result);
        ResolveOrientation(choices, result);
        EXPECT_EQ(result.projectType, c.type) << "kind " << c.kind << " format " << c.format;
        EXPECT_EQ(result.orientation, c.orientation) << "kind " << c.kind << " format " << c.format;
    }
}

TEST(PickerBlankProjectType, TheOrientationOfCraftAndStickerIsLeftAlone)
{
    for (int kind : {kCraft, kSticker})
    {
        RPickerResult result;
        // Format 1 gives orientation 0 for most kinds, so starting from 1 would reveal a write.
        // The 0 expected for kCraft in the table above is therefore simply the value a fresh
        // result starts with.
        result.orientation = 1;
        ResolveOrientation(Choices(kind, 1, kUS), result);
        EXPECT_EQ(result.orientation, 1u);
    }
}

TEST(PickerCalendarOptions, TypeFromTheFirstOptionOrientationFromTheSecond)
{
    struct Case
    {
        int option1;
        int option2;
        EProjType type;
        std::uint32_t orientation;
    };
    // An unset first option of -1 gives the same type as option 2, namely 4. The second option
    // decides the orientation alone: 1 gives 0 and 2 gives 1, although the format stays at 2
    // throughout.
    const Case cases[] = {{1, 1, 3, 0}, {1, 2, 3, 1}, {2, 1, 4, 0}, {2, 2, 4, 1}, {-1, 2, 4, 1}};
    for (const Case& c : cases)
    {
        RPickerChoices choices = Choices(kCalendar, 2, kUS); // the format is not read
        choices.typeOption1 = c.option1;
        choices.typeOption2 = c.option2;
        RPickerResult result;
        ResolveProjectType(choices, result);
        ResolveOrientation(choices, result);
        EXPECT_EQ(result.projectType, c.type);
        EXPECT_EQ(result.orientation, c.orientation);
        RPickerResult search;
        // The returned candidates are ignored here; the point is that the search path reaches the
        // same calendar type as the blank path.
        ResolveCandidateTypes(choices, search);
        EXPECT_EQ(search.projectType, c.type);
    }
}

TEST(PickerBlankProject, PaperComesFromTheFormatsPageThenThePostCardCorrection)
{
    struct Case
    {
        int kind;
        std::uint32_t flags;
        std::int32_t formatsPaper;
        std::int32_t current;
        std::int32_t paper;
    };
    // Columns are kind, flags, the paper from the formats page, the paper held before, and the
    // expected paper. In the first row the formats page offers 2, but a US post card has type 76
    // and the correction turns the paper into 0. Calendars skip the formats page value of 5 and
    // take 0 or 2 from the paper set. Signs and banners keep what the formats page gave.
    const Case cases[] = {
        {kPostCard, kUS, 2, 5, 0},                                      // either paper item: Letter
        {kPostCard, kUS, 0, 5, 0},     {kPostCard, kMetric, 0, 5, 2},   // either paper item: A4
        {kPostCard, kBoth, 0, 5, 2},   {kCalendar, kUS, 5, 5, 0},       // the standard paper of the set
        {kCalendar, kMetric, 5, 0, 2}, {kOnlineGreeting, kUS, 0, 4, 4}, // unchanged
        {kSign, kMetric, 2, 0, 2},     {kBanner, kUS, 4, 0, 4},
    };
    for (const Case& c : cases)
    {
        RPickerChoices choices = Choices(c.kind, 1, c.flags);
        choices.formatsPaper = c.formatsPaper;
        RPickerResult held;
        // The earlier paper enters through the result. The online greeting row is the one that
        // expects it back, 4 in and 4 out.
        held.paper = c.current;
        EXPECT_EQ(ResolveBlankProject(choices, held).paper, c.paper) << "kind " << c.kind;
    }
}

TEST(PickerBlankProject, CorrectionTouchesOnlyThePostCardTypesOfTheSet)
{
    // Arguments are type, paper and flag word. Types 76 and 20 become paper 0 under kUS, and 82
    // and 81 become paper 2 under kMetric.
    EXPECT_EQ(CorrectPaper(76, 4, kUS), 0);
    EXPECT_EQ(CorrectPaper(20, 4, kUS), 0);
    // A post card type of the other paper set passes through with its paper unchanged, as does
    // type 13, which is no post card.
    EXPECT_EQ(CorrectPaper(82, 4, kUS), 4);
    EXPECT_EQ(CorrectPaper(82, 0, kMetric), 2);
    EXPECT_EQ(CorrectPaper(81, 5, kMetric), 2);
    EXPECT_EQ(CorrectPaper(76, 0, kMetric), 0);
    EXPECT_EQ(CorrectPaper(13, 4, kUS), 4);
}

TEST(PickerCandidates, SearchTypeAndCandidatesByKind)
{
    struct Case
    {
        int kind;
        int format;
        std::uint32_t flags;
        EProjType type;
        std::vector<EProjType> candidates;
    };
    // The type used for searching can differ from the one for a blank project. A greeting card of
    // format 2 searches from 11 with eight candidates, including the four birthday kit types,
    // where the blank project is 13. A craft searches from 148 where the blank type is 0. Where
    // the list is empty, the type in the result stands alone.
    const Case cases[] = {
        {kGreetingCard, 2, kUS, 11, {11, 12, 13, 14, 140, 141, 142, 143}},
        {kSign, 1, kUS, 0, {}},
        {kBirthdayKit, 1, kUS, 140, {140, 141, 142, 143}},
        {kBanner, 2, kUS, 21, {}},
        {kStationary, 1, kUS, 2, {2, 19}},
        {kTradingCard, 1, kUS, 22, {}},
        {kTradingCard, 1, kUSWithA4, 22, {}},
        {kTradingCard, 1, kBoth, 83, {}},
        {kEnvelope, 1, kUS, 23, {}},
        {kEnvelope, 2, kUS, 27, {}},
        {kEnvelope, -1, kUS, 27, {}},
        {kPostCard, 1, kUS, 76, {76, 20}},
        {kPostCard, 1, kMetric, 82, {82, 81}},
        {kCraft, 1, kUS, 148, {148, 149}},
        {kOnlineGreeting, 1, kUS, 74, {}},
        {kCertificate, 1, kUS, 1, {}},
    };
    for (const Case& c : cases)
    {
        RPickerResult result;
        // No row expects 99, so a kind whose type is not written fails here.
        result.projectType = 99;
        EXPECT_EQ(ResolveCandidateTypes(Choices(c.kind, c.format, c.flags), result), c.candidates)
            << "kind " << c.kind;
        EXPECT_EQ(result.projectType, c.type) << "kind " << c.kind;
    }
    // A blank page has nothing to search for: the list is empty and the seeded type must survive.
    RPickerResult untouched;
    untouched.projectType = 99;
    EXPECT_TRUE(ResolveCandidateTypes(Choices(kBlankPage, 1, kUS), untouched).empty());
    EXPECT_EQ(untouched.projectType, 99u);
}

TEST(PickerCandidates, PhotoFunByPhotoNumber)
{
    const std::vector<EProjType> all = {117, 118, 119, 120, 121, 122, 123, 124};
    // Photo numbers 2, 3 and 4 each lead to one type, 125 to 127, with no candidates. The other
    // numbers tried, -1, 0 and 5, fall back to the eight types with 117 as the leading one.
    const std::tuple<std::int16_t, EProjType, std::vector<EProjType>> cases[] = {
        {-1, 117, all}, {0, 117, all}, {2, 125, {}}, {3, 126, {}}, {4, 127, {}}, {5, 117, all}};
    for (const auto& [photo, type, candidates] : cases)
    {
        RPickerChoices choices = Choices(kPhotoFun, 1, kUS);
        choices.photoNumber = photo;
        RPickerResult result;
        EXPECT_EQ(ResolveCandidateTypes(choices, result), candidates) << photo;
        EXPECT_EQ(result.projectType, type) << photo;
    }
}

TEST(PickerCandidates, SearchPaperByKind)
{
    RPickerChoices choices = Choices(kEnvelope, 2, kUS);
    choices.formatsPaper = 4;
    // The arguments 1 and 3 and the formats paper 4 all differ from each other and from the
    // standard papers 0 and 2, so the answer shows its source. An envelope of format 2 takes the
    // formats paper; with format 1 it takes the second argument, as stickers do. A post card takes
    // the third, and calendars and photo projects take the standard paper of the set.
    EXPECT_EQ(CustomizeSearchPaper(choices, 1, 3), 4);
    choices.format = 1;
    EXPECT_EQ(CustomizeSearchPaper(choices, 1, 3), 1);
    EXPECT_EQ(CustomizeSearchPaper(Choices(kCalendar, 1, kMetric), 1, 3), 2);
    EXPECT_EQ(CustomizeSearchPaper(Choices(kPhotoFun, 1, kUS), 1, 3), 0);
    EXPECT_EQ(CustomizeSearchPaper(Choices(kSticker, 1, kUS), 1, 3), 1);
    EXPECT_EQ(CustomizeSearchPaper(Choices(kPostCard, 1, kUS), 1, 3), 3);
}

TEST(PickerRoutes, EachPageSendsTheNextCodeForItsKindAndOption)
{
    // Project type page.
    EXPECT_EQ(ProjectKindNextPage(kBlankPage), kFormatsPage);
    EXPECT_EQ(ProjectKindNextPage(kPhotoFun), kPhotoThemePage);
    EXPECT_EQ(ProjectKindNextPage(kBirthdayKit), kCustomizePage);
    EXPECT_EQ(ProjectKindNextPage(kCraft), kThemePage);
    for (int kind : {1, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14})
        EXPECT_EQ(ProjectKindNextPage(kind), kConstructionPage) << kind;

    // Construction page, blank and from a ready-made.
    struct Case
    {
        int kind;
        std::uint32_t blank;
        std::uint32_t readyMade;
    };
    // Envelopes and stickers visit the formats page even for a ready-made, calendars go to the
    // type page either way, and a blank online greeting has nothing left to ask and finishes at
    // once.
    const Case cases[] = {
        {kGreetingCard, kFormatsPage, kThemePage},  {kSign, kFormatsPage, kThemePage},
        {kBanner, kFormatsPage, kThemePage},        {kStationary, kFormatsPage, kThemePage},
        {kTradingCard, kFormatsPage, kThemePage},   {kEnvelope, kFormatsPage, kFormatsPage},
        {kCalendar, kTypePage, kTypePage},          {kPostCard, kFormatsPage, kThemePage},
        {kOnlineGreeting, kFinish, kCustomizePage}, {kCertificate, kFormatsPage, kThemePage},
        {kSticker, kFormatsPage, kFormatsPage},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ConstructionNextPage(kStartBlank, c.kind), c.blank) << c.kind;
        EXPECT_EQ(ConstructionNextPage(kStartFromReadyMade, c.kind), c.readyMade) << c.kind;
        // With neither start option chosen, the route ends instead of guessing a page.
        EXPECT_EQ(ConstructionNextPage(-1, c.kind), kEnd) << c.kind;
    }

    EXPECT_EQ(TypeNextPage(kStartBlank), kFinish);
    EXPECT_EQ(TypeNextPage(kStartFromReadyMade), kCustomizePage);
    // After the formats page, a ready-made envelope or sticker still has to be picked on the
    // customize page. For other kinds, such as signs, this page is the last step.
    EXPECT_EQ(FormatsNextPage(kEnvelope, kStartFromReadyMade), kCustomizePage);
    EXPECT_EQ(FormatsNextPage(kSticker, kStartFromReadyMade), kCustomizePage);
    EXPECT_EQ(FormatsNextPage(kSticker, kStartBlank), kFinish);
    EXPECT_EQ(FormatsNextPage(kSign, kStartFromReadyMade), kFinish);
    // A blank page is always blank, whatever another kind chose before.
    EXPECT_EQ(FormatsNextPage(kBlankPage, kStartFromReadyMade), kFinish);
    EXPECT_EQ(FormatsBackPage(kBlankPage), kProjectTypePage);
    EXPECT_EQ(FormatsBackPage(kSign), kConstructionPage);
    EXPECT_EQ(ThemeBackPage(kCalendar), kTypePage);
    EXPECT_EQ(ThemeBackPage(kCraft), kProjectTypePage);
    EXPECT_EQ(ThemeBackPage(kSign), kConstructionPage);
}

TEST(PickerRoutes, FinishStartsBlankOrFromAReadyMade)
{
    // Kinds that skip the construction page never ask for a start option, so the stored one may
    // stem from another kind. The rule overrides it: a blank page starts blank, while birthday
    // kits, photo projects and crafts start from a ready-made.
    EXPECT_EQ(FinishStart(kBlankPage, kStartFromReadyMade), kStartBlank);
    for (int kind : {kBirthdayKit, kPhotoFun, kCraft})
        EXPECT_EQ(FinishStart(kind, kStartBlank), kStartFromReadyMade);
    EXPECT_EQ(FinishStart(kSign, kStartBlank), kStartBlank);
    EXPECT_EQ(FinishStart(kSign, kStartFromReadyMade), kStartFromReadyMade);
}

TEST(PickerBackTable, TargetByStateAndKind)
{
    struct Case
    {
        std::uint32_t state;
        int kind;
        std::uint32_t target;
    };
    // Going back retraces the way forward for the kind. A sign goes from the customize page to the
    // theme, construction and project type pages and then to kEnd; an envelope leaves the
    // customize page for the formats page instead. The first page, the closing codes and an
    // unknown state such as 42 have no page before them and give kEnd.
    const Case cases[] = {
        {kTypePage, kCalendar, kConstructionPage},
        {kConstructionPage, kSign, kProjectTypePage},
        {kFormatsPage, kBlankPage, kProjectTypePage},
        {kFormatsPage, kEnvelope, kConstructionPage},
        {kThemePage, kBirthdayKit, kProjectTypePage},
        {kThemePage, kCraft, kProjectTypePage},
        {kThemePage, kEnvelope, kFormatsPage},
        {kThemePage, kSign, kConstructionPage},
        {kPhotoThemePage, kPhotoFun, kProjectTypePage},
        {kCustomizePage, kEnvelope, kFormatsPage},
        {kCustomizePage, kSticker, kFormatsPage},
        {kCustomizePage, kCalendar, kTypePage},
        {kCustomizePage, kPhotoFun, kPhotoThemePage},
        {kCustomizePage, kOnlineGreeting, kConstructionPage},
        {kCustomizePage, kBirthdayKit, kProjectTypePage},
        {kCustomizePage, kSign, kThemePage},
        {kCustomizePage, kCraft, kThemePage},
        {kProjectTypePage, kSign, kEnd},
        {kEnd, kSign, kEnd},
        {kFinish, kSign, kEnd},
        {kCancel, kSign, kEnd},
        {42, kSign, kEnd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackTarget(c.state, c.kind), c.target) << c.state << " kind " << c.kind;
}

TEST(PickerBackgrounds, ConstructionBackgroundAndDefaultFormatByKind)
{
    // Each row holds kind, background bitmap and default format. kCraft, which is routed past the
    // construction page, expects the same pair as kGreetingCard.
    const std::tuple<int, std::uint32_t, int> cases[] = {
        {kSign, 25308, 1},        {kBanner, 25075, 2},   {kStationary, 25309, 1}, {kTradingCard, 25310, 2},
        {kEnvelope, 25302, 1},    {kCalendar, 25078, 2}, {kPostCard, 25305, 2},   {kOnlineGreeting, 25304, 1},
        {kCertificate, 25079, 2}, {kSticker, 25307, 1},  {kBlankPage, 25076, 1},  {kGreetingCard, 25303, 1},
        {kCraft, 25303, 1}};
    for (const auto& [kind, bitmap, format] : cases)
    {
        EXPECT_EQ(ConstructionBackground(kind), bitmap) << kind;
        EXPECT_EQ(DefaultFormat(kind), format) << kind;
    }
}
} // namespace
