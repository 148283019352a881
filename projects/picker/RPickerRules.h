// The picker's rules as pure functions: from the kind and the options chosen
// on the pages to a project type, orientation, paper and the candidate types
// of the ready-made search; the pages' forward and backward routes; the page
// backgrounds by kind. The dialog and its pages only read and apply them.
#pragma once

#include "app/RProjInfo.h"

#include <cstdint>
#include <vector>

namespace picker
{
// Page codes carried in wParam of UM_PICKER_PAGE.
enum EPageCode : std::uint32_t
{
    kEnd = 0,
    kProjectTypePage = 1,
    kTypePage = 2,
    kConstructionPage = 3,
    kFormatsPage = 4,
    kThemePage = 5,
    kPhotoThemePage = 6,
    kCustomizePage = 7,
    kFinish = 8,
    kCancel = 9,
};

// Kinds of the project type page.
enum EKind : int
{
    kGreetingCard = 1,
    kSign = 2,
    kBirthdayKit = 3,
    kBanner = 4,
    kPhotoFun = 5,
    kStationary = 6,
    kTradingCard = 7,
    kEnvelope = 8,
    kCalendar = 9,
    kPostCard = 10,
    kCraft = 11,
    kOnlineGreeting = 12,
    kCertificate = 13,
    kSticker = 14,
    kBlankPage = 15,
    kFileOpen = 17,
    kExitCancel = 18,
};

// Construction page options.
inline constexpr int kStartBlank = 1;
inline constexpr int kStartFromReadyMade = 2;

// What the pages hold at the moment of resolution.
struct RPickerChoices
{
    int kind = 0;
    int format = -1; // formats page, 1 to 6, -1 none
    std::int32_t formatsPaper = 0;
    int stickerSheet = 0; // formats page's sheet list selection
    int typeOption1 = -1; // type page: 1 yearly, 2 monthly
    int typeOption2 = 0;  // type page: 1 tall, 2 wide
    std::int16_t photoNumber = -1;
    std::uint32_t flagWord = 0; // the application globals' paper-set flags
};

// The picker's outputs.
struct RPickerResult
{
    EProjType projectType = 0;
    std::uint32_t orientation = 0;
    std::int32_t paper = 0;
};

bool IsUSPaperSet(std::uint32_t flagWord);
// Letter with the US set, A4 with the metric set.
std::int32_t StandardPaper(std::uint32_t flagWord);

EProjType GetStickerType(int sheet, std::uint32_t flagWord);
// The blank project's type; sets the orientation for kinds 1 and 3.
void ResolveProjectType(const RPickerChoices& choices, RPickerResult& result);
void ResolveOrientation(const RPickerChoices& choices, RPickerResult& result);
// Sets the search type and answers the candidates, in order.
std::vector<EProjType> ResolveCandidateTypes(const RPickerChoices& choices, RPickerResult& result);
// Post cards always get the standard paper of the set.
std::int32_t CorrectPaper(EProjType type, std::int32_t paper, std::uint32_t flagWord);
// How the finish step starts: the construction option, forced for kinds
// that have no construction page.
int FinishStart(int kind, int constructionOption);
// The whole finish step for a blank project: type, paper and orientation,
// from what the picker held before (the paper stays for kind 12, the
// orientation for kinds 11 and 14).
RPickerResult ResolveBlankProject(const RPickerChoices& choices, RPickerResult current);
// The paper the customize page searches with; themePaper is the theme page's.
std::int32_t CustomizeSearchPaper(const RPickerChoices& choices, std::int32_t currentPaper,
                                  std::int32_t themePaper);

// Routes. Each answers the page code to send; 0 where nothing happens.
std::uint32_t ProjectKindNextPage(int kind);
std::uint32_t ConstructionNextPage(int option, int kind);
std::uint32_t TypeNextPage(int startOption);
std::uint32_t FormatsNextPage(int kind, int startOption);
std::uint32_t FormatsBackPage(int kind);
std::uint32_t ThemeBackPage(int kind);
// The dialog's own Back table: the page to show from state, or kEnd when
// the picker ends.
std::uint32_t BackTarget(std::uint32_t state, int kind);

// Backgrounds and defaults by kind.
std::uint32_t ConstructionBackground(int kind);
int DefaultFormat(int kind);
} // namespace picker
