/*
 * Turns feed position codes into picture ids and dialog buttons, and back. The code is the single
 * source of truth: RFeedChoice stores no toggles but derives both from the range the code lies in.
 * Code = first code of the row + button, so picking a button changes the second term and switching
 * a toggle the first. Statement sheets skip the rows and use two short lists of their own.
 */
#include "printing/RFeedPositionTables.h"

#include <algorithm>

namespace
{

constexpr int kCodeCount = 28;
// The first code of each row, by toggle A + 2 x toggle B.
constexpr std::array<int, 4> kRowFirstCode{0, 8, 14, 22};

bool IsKnownCode(int code)
{
    return code >= 0 && code < kCodeCount;
}

int RowOf(bool toggleA, bool toggleB)
{
    return (toggleA ? 1 : 0) + (toggleB ? 2 : 0);
}

// Pictures by code, with the feed option and without it.
struct RFeedPictures
{
    UINT withOption;
    UINT withoutOption;
};
// The position in the table is the code, so entries must stay in code order. Toggle A does not
// alter a picture: codes 0 to 5 and 8 to 13 share theirs, as do 14 to 19 and 22 to 27.
constexpr std::array<RFeedPictures, kCodeCount> kFeedPictures{{
    {22064, 22061}, {22063, 22060}, {22065, 22062}, {22070, 22067}, {22069, 22066}, {22071, 22068},
    {22050, 22050}, {22051, 22051},
    {22064, 22061}, {22063, 22060}, {22065, 22062}, {22070, 22067}, {22069, 22066}, {22071, 22068},
    {22110, 22107}, {22109, 22106}, {22111, 22108}, {22116, 22113}, {22115, 22112}, {22117, 22114},
    {22050, 22050}, {22051, 22051},
    {22110, 22107}, {22109, 22106}, {22111, 22108}, {22116, 22113}, {22115, 22112}, {22117, 22114},
}};

struct RStatementPicture
{
    int code;
    UINT id;
};
constexpr std::array<RStatementPicture, 3> kStatementPictures{{{0, 22124}, {7, 22126}, {21, 22125}}};

} // namespace

UINT FeedBitmapId(int code, int option)
{
    if (!IsKnownCode(code))
        return 0;
    const RFeedPictures& pictures = kFeedPictures[static_cast<std::size_t>(code)];
    return option != 0 ? pictures.withOption : pictures.withoutOption;
}

UINT StatementFeedBitmapId(int code)
{
    const auto* found = std::find_if(kStatementPictures.begin(), kStatementPictures.end(),
                                     [code](const RStatementPicture& picture) { return picture.code == code; });
    return found != kStatementPictures.end() ? found->id : 0;
}

int StatementFeedButton(int code)
{
    const auto* found = std::find(kStatementFeedCodes.begin(), kStatementFeedCodes.end(), code);
    return found != kStatementFeedCodes.end() ? static_cast<int>(found - kStatementFeedCodes.begin()) : 0;
}

bool RFeedChoice::ToggleA() const
{
    return (m_nCode >= 8 && m_nCode <= 13) || (m_nCode >= 22 && m_nCode <= 27);
}

bool RFeedChoice::ToggleB() const
{
    return m_nCode >= 14 && m_nCode <= 27;
}

std::optional<int> RFeedChoice::CheckedButton() const
{
    // Codes 20 and 21 count as toggle B, so they give buttons 6 and 7 here (20 - 14 = 6) and fail
    // the range check below.
    const int button = m_nCode - kRowFirstCode[static_cast<std::size_t>(RowOf(ToggleA(), ToggleB()))];
    if (!IsKnownCode(m_nCode) || button < 0 || button >= kButtons)
        return std::nullopt;
    return button;
}

std::array<UINT, RFeedChoice::kButtons> RFeedChoice::ButtonPictures() const
{
    const int first = kRowFirstCode[static_cast<std::size_t>(RowOf(ToggleA(), ToggleB()))];
    std::array<UINT, kButtons> pictures{};
    for (int i = 0; i < kButtons; ++i)
        pictures[static_cast<std::size_t>(i)] = FeedBitmapId(first + i, m_nOption);
    return pictures;
}

void RFeedChoice::PickButton(int button)
{
    if (button < 0 || button >= kButtons)
        return;
    m_nCode = kRowFirstCode[static_cast<std::size_t>(RowOf(ToggleA(), ToggleB()))] + button;
}

void RFeedChoice::SetToggleA(bool on)
{
    MoveToRow(on, ToggleB());
}

void RFeedChoice::SetToggleB(bool on)
{
    MoveToRow(ToggleA(), on);
}

// Keeps the button while the row changes: code 16 is button 2 of the row at 14, and switching
// toggle A on gives 22 + 2 = 24.
void RFeedChoice::MoveToRow(bool toggleA, bool toggleB)
{
    // A code outside the rows takes the new row's first button.
    const int button = CheckedButton().value_or(0);
    m_nCode = kRowFirstCode[static_cast<std::size_t>(RowOf(toggleA, toggleB))] + button;
}
