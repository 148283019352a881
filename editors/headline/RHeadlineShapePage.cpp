/*
 * Offers the shapes for a headline in one of four rows, chosen by the warp check box and the text
 * direction. The page's members hold the state: LoadFrom fills them, the handlers change them and
 * SaveTo writes them out along with the colours, fill and justification that depend on them.
 * ShowShapes brings the number and the grid in line with the current row, so it has to run after a
 * change of warp or direction. Changes are posted to the parent, which therefore reacts only after
 * the handler has returned.
 */
#include "editors/headline/RHeadlineShapePage.h"

#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/core/RAlert.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <algorithm>
#include <array>

namespace
{
constexpr UINT kHorizontalStrip = 14109;
constexpr UINT kVerticalStrip = 14110;
constexpr UINT kWarpedHorizontalStrip = 14102;
constexpr UINT kWarpedVerticalStrip = 14103;
// Warped shape numbers are offset by this amount, which keeps them apart from the plain ones,
// whose highest is 26.
constexpr int kWarpBase = 30;
// A shape fill of the shape colour behind the text.
constexpr int kColorFill = 6;

// The order matters: a number's position in its row is the index of its picture in the strip.
constexpr std::array<int, 9> kHorizontalShapes{3, 4, 5, 6, 7, 23, 24, 25, 26};
constexpr std::array<int, 1> kVerticalShapes{1};

// Adds the warp base to each entry at compile time, so 51 in the list below becomes shape number
// 81.
template <std::size_t N>
constexpr std::array<int, N> Warped(const std::array<int, N>& shapes)
{
    std::array<int, N> numbers{};
    for (std::size_t index = 0; index < N; ++index)
        numbers[index] = kWarpBase + shapes[index];
    return numbers;
}
constexpr std::array<int, 19> kWarpedVerticalShapes =
    Warped(std::array<int, 19>{51, 53, 52, 63, 62, 60, 59, 61, 68, 67, 55, 56, 58, 57, 65, 64, 54, 66, 69});
constexpr std::array<int, 47> kWarpedHorizontalShapes = Warped(std::array<int, 47>{
    0,  4,  5,  6,  7,  2,  3,  9,  13, 10, 14, 11, 15, 8,  16, 20, 17, 21, 18, 22, 12, 19, 23, 24,
    28, 26, 30, 40, 32, 36, 25, 29, 27, 31, 44, 33, 37, 34, 38, 41, 45, 35, 39, 42, 46, 43, 47});

// Gives callers a solid colour in every case: white when there is none, otherwise the colour's
// solid value at position 0.
RSolidColor SolidOrWhite(const RColor& color)
{
    return color.GetKind() == EColorKind::kNone ? RSolidColor(kColorWhite) : color.GetSolidColor(0.0f);
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineShapePage, RHeadlinePresetPage)
ON_CONTROL(BN_CLICKED, RHeadlinePresetPage::kColorButton, &RHeadlineShapePage::OnColorButton)
ON_CONTROL(BN_CLICKED, RHeadlineShapePage::kWarpCheck, &RHeadlineShapePage::OnWarpCheck)
ON_CONTROL(BN_CLICKED, RHeadlineShapePage::kHorizontalButton, &RHeadlineShapePage::OnHorizontal)
ON_CONTROL(BN_CLICKED, RHeadlineShapePage::kVerticalButton, &RHeadlineShapePage::OnVertical)
END_MESSAGE_MAP()

RHeadlineShapePage::RHeadlineShapePage() : RHeadlinePresetPage(kTemplateId, "", kChanged, false)
{
}

// Pairs each strip with its own list of numbers, so that the two cannot be mixed up by a caller.
RHeadlineShapePage::RShapeRow RHeadlineShapePage::ShapeRow(bool warped, bool vertical)
{
    if (warped)
        return vertical ? RShapeRow{kWarpedVerticalStrip, kWarpedVerticalShapes}
                        : RShapeRow{kWarpedHorizontalStrip, kWarpedHorizontalShapes};
    return vertical ? RShapeRow{kVerticalStrip, kVerticalShapes} : RShapeRow{kHorizontalStrip, kHorizontalShapes};
}

bool RHeadlineShapePage::IsSpecialType() const
{
    return m_ComponentType == RMBCString("SpecialHeadline") ||
           m_ComponentType == RMBCString("VerticalSpecialHeadline");
}

void RHeadlineShapePage::DoDataExchange(CDataExchange* exchange)
{
    RHeadlinePresetPage::DoDataExchange(exchange);
    DDX_Control(exchange, kColorButton, m_ColorButton);
    DDX_Control(exchange, kHorizontalButton, m_DirectionButtons[0]);
    DDX_Control(exchange, kVerticalButton, m_DirectionButtons[1]);
    DDX_Check(exchange, kWarpCheck, m_nWarp);
}

BOOL RHeadlineShapePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_DirectionImages.Create(kDirectionImages, kDirectionImageWidth, kDirectionImageMask))
        for (int index = 0; index < 2; ++index)
            m_DirectionButtons[index].SetImage(&m_DirectionImages, index);
    m_ColorButton.SetColor(m_ShapeColor);
    // A special headline's direction is fixed by its component type, so both direction buttons are
    // disabled for it.
    for (int id : {kHorizontalButton, kVerticalButton})
        EnableControl(id, !IsSpecialType());
    CheckDirectionButton();
    if (!ShowShapes())
    {
        // Without its pictures the page is of no use, so it removes its window.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void RHeadlineShapePage::CheckDirectionButton() const
{
    CheckRadioButton(kHorizontalButton, kVerticalButton, IsVertical() ? kVerticalButton : kHorizontalButton);
}

bool RHeadlineShapePage::ShowShapes()
{
    const RShapeRow row = ShapeRow(m_nWarp != 0, IsVertical());
    // A number from another row falls back to the first one here: 0 becomes 3 in the plain
    // horizontal row and 30 in the warped horizontal one.
    if (std::find(row.numbers.begin(), row.numbers.end(), m_nShapeNumber) == row.numbers.end())
        m_nShapeNumber = row.numbers.front();
    // Special headlines get just the first picture of the plain horizontal strip, though the row
    // still lists nine numbers.
    const int count = row.strip == kHorizontalStrip && IsSpecialType() ? 1 : int(row.numbers.size());
    // The count is compared as well as the strip, because the same strip can be shown with one
    // picture or with nine.
    if (row.strip != m_StripId || m_Grid.GetCount() != count)
    {
        m_StripId = row.strip;
        if (!ShowStrip(m_StripId, count))
        {
            // Forgetting the strip makes the next call try to load it again rather than take it as
            // already shown.
            m_StripId = 0;
            return false;
        }
    }
    int selected = 0;
    if (m_nShapeKind <= 2)
    {
        const auto found = std::find(row.numbers.begin(), row.numbers.end(), m_nShapeNumber);
        selected = int(found - row.numbers.begin());
        // Number 6 in the plain horizontal row is at index 3. Kind 0 selects the first picture
        // whatever the number is, and so does an index beyond the pictures shown.
        if (m_nShapeKind == 0 || selected >= count)
            selected = 0;
    }
    m_Grid.SetCurSel(selected);
    return true;
}

void RHeadlineShapePage::ResetShape()
{
    // No row contains 0, so ShowShapes replaces it with the first number of the row now in force.
    m_nShapeNumber = 0;
    // Kinds of 3 and above survive a change of warp or direction; only 0 to 2 go back to 0.
    if (m_nShapeKind < 3)
        m_nShapeKind = 0;
    ShowShapes();
    NotifyChange();
}

void RHeadlineShapePage::LoadFrom(RHeadlineInterface* headline)
{
    std::uint8_t warped = 0;
    headline->GetShapeKind(m_nShapeKind);
    headline->GetShapeNumber(m_nShapeNumber);
    headline->GetWarpFlag(warped);
    headline->GetTextDirection(m_nTextDirection);
    headline->GetShapeColor(m_ShapeColor);
    m_nWarp = warped != 0 ? 1 : 0;
    m_ColorButton.SetColor(m_ShapeColor);
    // Before the window exists the members are enough, since OnInitDialog builds the display from
    // them.
    if (!HasWindow())
        return;
    // Puts the new warp value into the check box; the direction buttons are not part of the data
    // exchange and are set separately.
    UpdateData(FALSE);
    CheckDirectionButton();
    if (!ShowShapes())
        RAlert::AlertUser(kCannotShowAlert);
}

void RHeadlineShapePage::SaveTo(RHeadlineInterface* headline) const
{
    headline->SetShapeKind(m_nShapeKind);
    headline->SetShapeNumber(m_nShapeNumber);
    headline->SetWarpFlag(std::uint8_t(m_nWarp != 0 ? 1 : 0));
    headline->SetTextDirection(m_nTextDirection);
    headline->SetShapeColor(m_ShapeColor);
    const RSolidColor shapeSolid = SolidOrWhite(m_ShapeColor);
    RColor shadow;
    headline->GetShadowColor(shadow);
    // A gradient shadow keeps its starting colour but ends in the shape's colour, so it has to be
    // rebuilt whenever that colour may have changed. Other shadows are left alone.
    if (shadow.GetKind() == EColorKind::kGradient)
        headline->SetShadowColor(RColor::Gradient(EGradientType::kLinear, 0.0f,
                                                  {{0.0f, shadow.GetSolidColor(0.0f)}, {1.0f, shapeSolid}}));
    headline->SetShapeColor2(shapeSolid);
    headline->SetShapeColor3(shapeSolid);
    // Kind 1 and vertical text impose justification 1, overriding what the headline had; in other
    // cases its justification is kept.
    if (m_nShapeKind == 1 || IsVertical())
        headline->SetJustification(1);
    int fill = 0;
    headline->GetShapeFill(fill);
    const bool coloured = m_ShapeColor.GetKind() != EColorKind::kNone;
    // Only the plain colour fill follows the shape colour. Fill 0 becomes 6 once there is a colour
    // and 6 returns to 0 without one, while another value, such as 3, stays as it is.
    if (fill == 0 && coloured)
        headline->SetShapeFill(kColorFill);
    else if (fill == kColorFill && !coloured)
        headline->SetShapeFill(0);
}

void RHeadlineShapePage::OnPresetSelected(int item)
{
    const RShapeRow row = ShapeRow(m_nWarp != 0, IsVertical());
    // The first picture sets kind 0 rather than choosing a shape, and leaves the shape number
    // unchanged. A kind of 3 or more is kept.
    if (item == 0)
    {
        if (m_nShapeKind < 3)
            m_nShapeKind = 0;
    }
    else if (item < int(row.numbers.size()))
    {
        // Picture 4 of the plain horizontal row gives kind 1 and number 7; the same picture of the
        // warped row gives kind 2 and number 37.
        m_nShapeKind = m_nWarp != 0 ? 2 : 1;
        m_nShapeNumber = row.numbers[std::size_t(item)];
    }
    NotifyChange();
}

LRESULT RHeadlineShapePage::OnColorButton(const MSG&)
{
    if (!ChooseColor(m_ShapeColor, 0))
        return 0;
    m_ColorButton.SetColor(m_ShapeColor);
    NotifyChange();
    return 0;
}

LRESULT RHeadlineShapePage::OnWarpCheck(const MSG&)
{
    m_nWarp = IsDlgButtonChecked(kWarpCheck) ? 1 : 0;
    // The other row has different numbers, so the chosen shape cannot carry over.
    ResetShape();
    return 0;
}

LRESULT RHeadlineShapePage::OnHorizontal(const MSG&)
{
    if (!IsVertical())
        return 0;
    // Keeps the two low bits and clears the rest: direction 5 becomes 1.
    m_nTextDirection &= 3;
    ResetShape();
    return 0;
}

LRESULT RHeadlineShapePage::OnVertical(const MSG&)
{
    if (IsVertical())
        return 0;
    // Vertical text is limited to a single line. The click may already have moved the radio mark,
    // so CheckDirectionButton puts it back to the unchanged direction.
    if (m_nLineCount > 1)
    {
        RAlert::InformUser(kOneLineOnlyMessage);
        CheckDirectionButton();
        return 0;
    }
    // Sets the bit for 4 and keeps the two low bits, so 1 becomes 5 and OnHorizontal can bring
    // back the 1.
    m_nTextDirection = (m_nTextDirection & 3) | 4;
    ResetShape();
    return 0;
}
