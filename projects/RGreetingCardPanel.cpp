#include "projects/RGreetingCardPanel.h"

#include "framework/printing/RPrinter.h"
#include "framework_templates/Rounding.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>

namespace
{

bool IsCardStockType(EProjType type)
{
    static constexpr EProjType kTypes[] = {102, 103, 104, 105, 107, 108, 109, 110, 111,
                                           112, 115, 116, 128, 129, 130, 131, 136, 137};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

} // namespace

bool RGreetingCardPanel::UsesCardStock() const
{
    return IsCardStockType(m_pProject->GetProjectType());
}

RIntRect RGreetingCardPanel::GetPrintableArea(RPrinter* printer) const
{
    const RIntRect area = RPanel::GetPrintableArea(printer);
    if (!UsesCardStock())
        return area;
    const RSheetLayout& layout = m_pProject->GetProjInfo().m_Layout;
    const LONG left = InchesToLogicalUnits(layout.m_Margins.x);
    const LONG top = InchesToLogicalUnits(layout.m_Margins.y);
    RIntRect stock(left, top, left + InchesToLogicalUnits(layout.m_PanelSize.x),
                   top + InchesToLogicalUnits(layout.m_PanelSize.y));
    // A wide (or square) area holds the stock turned.
    const float widthInches = float(area.Width()) / float(kLogicalUnitsPerInch);
    const float heightInches = float(area.Height()) / float(kLogicalUnitsPerInch);
    if (widthInches > heightInches || std::fabs(widthInches - heightInches) < 0.01f)
        TransposeRect(stock);
    RIntRect result;
    result.Intersect(area, stock);
    return result;
}

void RGreetingCardPanel::ApplyMargins(RIntRect& rect, const RCardMargins& margins) const
{
    const int index = GetIndexInProject();
    const LONG inset = (index < 3 ? margins.m_Values[std::size_t(index)] : 0) + kExtraMargin;
    rect = RIntRect(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset);
}

int RGreetingCardPanel::GetIndexInProject() const
{
    return m_pProject->GetPanelIndex(this);
}
