/*
 * Turns the picker's choices into a project type, paper and orientation, and decides which page
 * follows or precedes another. ResolveBlankProject runs the three steps for a blank start, while
 * ResolveCandidateTypes gives a leading type and, for some kinds, a list of several. The page
 * functions work from the kind, start option or page passed in. BackTarget retraces routes that
 * the next-page functions open, so a route changed in one has to be changed in the other. No state
 * is kept between calls.
 */
#include "projects/picker/RPickerRules.h"

namespace picker
{
namespace
{
// The format index: format - 1, and 0 when no format is chosen.
int FormatIndex(int format)
{
    return format < 1 ? 0 : format - 1;
}

bool IsCalendarYearly(const RPickerChoices& choices)
{
    return choices.typeOption1 == 1;
}
} // namespace

bool IsUSPaperSet(std::uint32_t flagWord)
{
    // Bit 0 alone decides: flag words 1 and 3 count as US, 2 and 6 do not.
    return (flagWord & 1) != 0;
}

std::int32_t StandardPaper(std::uint32_t flagWord)
{
    return IsUSPaperSet(flagWord) ? 0 : 2;
}

EProjType GetStickerType(int sheet, std::uint32_t flagWord)
{
    static constexpr EProjType kUS[] = {144, 145, 146, 147, 51, 52};
    static constexpr EProjType kBoth[] = {157, 158, 150, 156, 159, 160};
    static constexpr EProjType kMetric[] = {88, 152, 150, 151, 153, 154};
    // An unknown sheet falls back to the first, which keeps the index inside the six-entry tables.
    // Sheet 4 gives 51 with flag word 1, 159 with 6 and 153 with 2.
    if (sheet < 0 || sheet > 5)
        sheet = 0;
    if (IsUSPaperSet(flagWord))
        return kUS[sheet];
    if (flagWord == 6)
        return kBoth[sheet];
    return kMetric[sheet];
}

void ResolveProjectType(const RPickerChoices& choices, RPickerResult& result)
{
    const int f = FormatIndex(choices.format);
    EProjType type = 0;
    switch (choices.kind)
    {
    case kGreetingCard:
        type = f == 1 ? 13 : 11;
        // Set here because ResolveOrientation leaves this kind alone. Only format 2, index 1,
        // gives type 13 and orientation 1; a format of 3 falls back to 11 and 0.
        result.orientation = f == 1 ? 1 : 0;
        break;
    case kBirthdayKit:
        type = f == 1 ? 142 : 140;
        result.orientation = f == 1 ? 1 : 0;
        break;
    case kBanner:
        type = 21;
        break;
    case kStationary:
        type = f > 0 ? 19 : 2;
        break;
    case kTradingCard:
        // Bit 0, as the ready-made search tests it: a flag word of 3 is the
        // US set too.
        type = IsUSPaperSet(choices.flagWord) ? 22 : 83;
        break;
    case kEnvelope:
        type = f > 0 ? 27 : 23;
        break;
    case kCalendar:
        type = IsCalendarYearly(choices) ? 3 : 4;
        break;
    case kPostCard:
        type = IsUSPaperSet(choices.flagWord) ? 76 : 82;
        break;
    case kOnlineGreeting:
        type = 74;
        break;
    case kCertificate:
        type = 1;
        break;
    case kSticker:
        type = GetStickerType(choices.stickerSheet, choices.flagWord);
        break;
    default: // Sign, Photo Fun, Craft, Blank Page and anything unknown
        break;
    }
    result.projectType = type;
}

void ResolveOrientation(const RPickerChoices& choices, RPickerResult& result)
{
    // Unlike FormatIndex this is not held at 0: a choice of 0 gives -1, which the tests on v below
    // turn into orientation 0. For a calendar typeOption2 counts and format is ignored.
    const int v = (choices.kind == kCalendar ? choices.typeOption2 : choices.format) - 1;
    switch (choices.kind)
    {
    case kGreetingCard:
    case kBirthdayKit:
    case kCraft:
    case kSticker:
        break;
    case kEnvelope:
    case kOnlineGreeting:
        result.orientation = 1;
        break;
    case kPostCard:
        result.orientation = (v == 1 || v == 3) ? 1 : 0;
        break;
    default:
        result.orientation = v == 1 ? 1 : 0;
        break;
    }
}

std::vector<EProjType> ResolveCandidateTypes(const RPickerChoices& choices, RPickerResult& result)
{
    const bool us = IsUSPaperSet(choices.flagWord);
    // Where a list is returned, projectType is its first entry. Kinds with an empty list have
    // projectType only, and the default leaves even that as it came in.
    switch (choices.kind)
    {
    case kGreetingCard:
        result.projectType = 11;
        return {11, 12, 13, 14, 140, 141, 142, 143};
    case kSign:
        result.projectType = 0;
        return {};
    case kBirthdayKit:
        result.projectType = 140;
        return {140, 141, 142, 143};
    case kBanner:
        result.projectType = 21;
        return {};
    case kPhotoFun:
        switch (choices.photoNumber)
        {
        case 2:
            result.projectType = 125;
            return {};
        case 3:
            result.projectType = 126;
            return {};
        case 4:
            result.projectType = 127;
            return {};
        default:
            result.projectType = 117;
            return {117, 118, 119, 120, 121, 122, 123, 124};
        }
    case kStationary:
        result.projectType = 2;
        return {2, 19};
    case kTradingCard:
        result.projectType = us ? 22 : 83;
        return {};
    case kEnvelope:
        result.projectType = choices.format != 1 ? 27 : 23;
        return {};
    case kCalendar:
        result.projectType = IsCalendarYearly(choices) ? 3 : 4;
        return {};
    case kPostCard:
        result.projectType = us ? 76 : 82;
        return us ? std::vector<EProjType>{76, 20} : std::vector<EProjType>{82, 81};
    case kCraft:
        result.projectType = 148;
        return {148, 149};
    case kOnlineGreeting:
        result.projectType = 74;
        return {};
    case kCertificate:
        result.projectType = 1;
        return {};
    case kSticker:
        result.projectType = GetStickerType(choices.stickerSheet, choices.flagWord);
        return {};
    default:
        return {};
    }
}

std::int32_t CorrectPaper(EProjType type, std::int32_t paper, std::uint32_t flagWord)
{
    // These types have one paper per set, whatever was asked for: with flag word 1, type 76 on
    // paper 2 comes back on 0. Other types keep their paper.
    if (IsUSPaperSet(flagWord))
        return (type == 76 || type == 20) ? 0 : paper;
    return (type == 82 || type == 81) ? 2 : paper;
}

int FinishStart(int kind, int constructionOption)
{
    if (kind == kBlankPage)
        return kStartBlank;
    // ProjectKindNextPage takes these kinds, like the blank page, past the construction page, so
    // constructionOption is no choice of theirs and is overruled.
    if (kind == kBirthdayKit || kind == kPhotoFun || kind == kCraft)
        return kStartFromReadyMade;
    return constructionOption;
}

RPickerResult ResolveBlankProject(const RPickerChoices& choices, RPickerResult result)
{
    // The type comes first because CorrectPaper reads it. A calendar with typeOption1 1,
    // typeOption2 2 and flag word 1 ends as type 3, paper 0, orientation 1.
    ResolveProjectType(choices, result);
    // An online greeting keeps the paper already in result. A calendar's route leads through the
    // type page, not the formats page, so formatsPaper is not used for it.
    if (choices.kind != kOnlineGreeting)
    {
        result.paper = choices.kind == kCalendar ? StandardPaper(choices.flagWord) : choices.formatsPaper;
        result.paper = CorrectPaper(result.projectType, result.paper, choices.flagWord);
    }
    ResolveOrientation(choices, result);
    return result;
}

std::int32_t CustomizeSearchPaper(const RPickerChoices& choices, std::int32_t currentPaper,
                                  std::int32_t themePaper)
{
    switch (choices.kind)
    {
    case kBirthdayKit:
    case kCraft:
    case kOnlineGreeting:
    case kSticker:
        return currentPaper;
    case kPhotoFun:
    case kCalendar:
        return StandardPaper(choices.flagWord);
    case kEnvelope:
        // The same test as in ResolveCandidateTypes: type 27 goes with formatsPaper, type 23 with
        // the current paper.
        return choices.format != 1 ? choices.formatsPaper : currentPaper;
    case kGreetingCard:
    case kSign:
    case kBanner:
    case kStationary:
    case kTradingCard:
    case kPostCard:
    case kCertificate:
    case kBlankPage:
        return themePaper;
    default:
        return currentPaper;
    }
}

std::uint32_t ProjectKindNextPage(int kind)
{
    switch (kind)
    {
    case kBlankPage:
        return kFormatsPage;
    case kPhotoFun:
        return kPhotoThemePage;
    case kBirthdayKit:
        return kCustomizePage;
    case kCraft:
        return kThemePage;
    default:
        return kConstructionPage;
    }
}

std::uint32_t ConstructionNextPage(int option, int kind)
{
    if (option == kStartBlank)
    {
        if (kind == kOnlineGreeting)
            return kFinish;
        return kind == kCalendar ? kTypePage : kFormatsPage;
    }
    if (option == kStartFromReadyMade)
    {
        if (kind == kEnvelope || kind == kSticker)
            return kFormatsPage;
        if (kind == kCalendar)
            return kTypePage;
        return kind == kOnlineGreeting ? kCustomizePage : kThemePage;
    }
    // Neither start option was chosen, so there is no page to go on to.
    return kEnd;
}

std::uint32_t TypeNextPage(int startOption)
{
    return startOption != kStartFromReadyMade ? kFinish : kCustomizePage;
}

std::uint32_t FormatsNextPage(int kind, int startOption)
{
    if (kind == kBlankPage)
        startOption = kStartBlank;
    // Envelope and sticker are the kinds ConstructionNextPage sends here on a ready-made start, so
    // they still have the customize page ahead of them.
    if (startOption != kStartBlank && (kind == kEnvelope || kind == kSticker))
        return kCustomizePage;
    return kFinish;
}

std::uint32_t FormatsBackPage(int kind)
{
    return kind == kBlankPage ? kProjectTypePage : kConstructionPage;
}

std::uint32_t ThemeBackPage(int kind)
{
    if (kind == kCalendar)
        return kTypePage;
    return kind == kCraft ? kProjectTypePage : kConstructionPage;
}

std::uint32_t BackTarget(std::uint32_t state, int kind)
{
    switch (state)
    {
    case kTypePage:
        return kConstructionPage;
    case kConstructionPage:
        return kProjectTypePage;
    case kFormatsPage:
        return kind == kBlankPage ? kProjectTypePage : kConstructionPage;
    case kThemePage:
        if (kind == kBirthdayKit || kind == kCraft)
            return kProjectTypePage;
        return kind == kEnvelope ? kFormatsPage : kConstructionPage;
    case kPhotoThemePage:
        return kProjectTypePage;
    // Undoes the forward routes: a ready-made sticker goes construction, formats, customize, so
    // back leads to formats and then construction. Kinds without a case are taken to have come
    // from the theme page.
    case kCustomizePage:
        switch (kind)
        {
        case kEnvelope:
        case kSticker:
            return kFormatsPage;
        case kCalendar:
            return kTypePage;
        case kPhotoFun:
            return kPhotoThemePage;
        case kOnlineGreeting:
            return kConstructionPage;
        case kBirthdayKit:
            return kProjectTypePage;
        default:
            return kThemePage;
        }
    default:
        return kEnd;
    }
}

std::uint32_t ConstructionBackground(int kind)
{
    switch (kind)
    {
    case kSign:
        return 25308;
    case kBanner:
        return 25075;
    case kStationary:
        return 25309;
    case kTradingCard:
        return 25310;
    case kEnvelope:
        return 25302;
    case kCalendar:
        return 25078;
    case kPostCard:
        return 25305;
    case kOnlineGreeting:
        return 25304;
    case kCertificate:
        return 25079;
    case kSticker:
        return 25307;
    case kBlankPage:
        return 25076;
    // Greeting Card has no case of its own and gets this one, as do Birthday Kit, Photo Fun and
    // Craft.
    default:
        return 25303;
    }
}

int DefaultFormat(int kind)
{
    // Except for the calendar, whose orientation hangs on typeOption2, the kinds that start on 2
    // thereby get orientation 1 from ResolveOrientation.
    switch (kind)
    {
    case kBanner:
    case kTradingCard:
    case kCalendar:
    case kPostCard:
    case kCertificate:
        return 2;
    default:
        return 1;
    }
}
} // namespace picker
