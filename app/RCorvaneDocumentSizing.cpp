// The sizes the document gives new components, from the sizing table and
// the current panel.
#include "app/RCorvaneDocument.h"

#include "framework/views/RView.h"
#include "framework_templates/Rounding.h"
#include "projects/ComponentTables.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <algorithm>

namespace
{

constexpr float kSmallPanelSide = 1080.0f; // three quarters of an inch
constexpr int kBackdropSizingClass = 3;
constexpr int kBorderSizingClass = 17;
constexpr EProjCategory kBannerCategory = 11;

float MinimumSide()
{
    return static_cast<float>(InchesToLogicalUnits(0.07f));
}

} // namespace

// What the table's fractions are taken of: the current panel, or the active view's size when there
// is no panel, or an empty size when there is neither.
RRealSize RCorvaneDocument::GetReferenceSize() const
{
    if (RPanel* panel = m_pProject ? m_pProject->GetCurrentPanel() : nullptr)
    {
        const RIntRect rect = panel->GetPanelRect();
        return RRealSize(static_cast<float>(rect.Width()), static_cast<float>(rect.Height()));
    }
    if (RView* view = RStandaloneDocument::GetActiveView())
        return view->GetSize();
    return RRealSize();
}

RRealSize RCorvaneDocument::GetMaxObjectSize(const RMBCString& componentType)
{
    const int sizingClass = GetComponentSizingClass(componentType);
    const bool banner = m_pProject && m_pProject->GetProjectCategory() == kBannerCategory;
    const auto side = static_cast<float>(banner ? GetComponentMaximumBannerSize(sizingClass)
                                                : GetComponentMaximumSize(sizingClass));
    return RRealSize(side, side);
}

// Scales the table's fraction by the reference's shorter side, gets the other side from the
// aspect, then raises the result to the floor. A square reference takes the width branch.
RRealSize RCorvaneDocument::GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect)
{
    const int sizingClass = GetComponentSizingClass(componentType);
    const float aspect = GetComponentAspectRatio(sizingClass);
    const RRealSize reference = GetReferenceSize();
    float minW = 0.0f;
    float minH = 0.0f;
    if (reference.width > reference.height)
    {
        float fraction = GetComponentMinimumHeight(sizingClass);
        // Small panels double the fraction to keep components usable: 0.1 of a height of 1000
        // gives 200, while 0.1 of 1100 gives 110.
        if (reference.height < kSmallPanelSide)
            fraction *= 2.0f;
        minH = fraction * reference.height;
        minW = minH * aspect;
    }
    else
    {
        float fraction = GetComponentMinimumWidth(sizingClass);
        if (reference.width < kSmallPanelSide)
            fraction *= 2.0f;
        minW = fraction * reference.width;
        // Guards the division; the 0 is caught below, where the floor replaces both sides.
        minH = aspect > 0.0f ? minW / aspect : 0.0f;
    }

    const float floor = MinimumSide();
    if (minW >= floor && minH >= floor)
        return RRealSize(minW, minH);
    // A zero-sized panel or aspect leaves nothing to scale from: the floor.
    if (minW <= 0.0f || minH <= 0.0f)
        return RRealSize(floor, floor);
    // The shorter side goes up to the floor. With a floor of 100, 50 by 80 becomes 100 by 160 when
    // the aspect is kept and 100 by 100 when it is not. The longer side is worked out first
    // because it needs the old shorter one.
    if (minW < minH)
    {
        if (fKeepAspect)
            minH = minH * floor / minW;
        else
            minH = std::max(minH, floor);
        minW = floor;
    }
    else
    {
        if (fKeepAspect)
            minW = minW * floor / minH;
        else
            minW = std::max(minW, floor);
        minH = floor;
    }
    return RRealSize(minW, minH);
}

RRealSize RCorvaneDocument::GetDefaultObjectSize(const RMBCString& componentType)
{
    const int sizingClass = GetComponentSizingClass(componentType);
    const float aspect = GetComponentAspectRatio(sizingClass);
    const RRealSize reference = GetReferenceSize();
    // Backdrops and borders cover the whole reference, whatever the table's fractions and minimum
    // say.
    if (sizingClass == kBackdropSizingClass || sizingClass == kBorderSizingClass)
        return reference;
    float defW = 0.0f;
    float defH = 0.0f;
    if (reference.width > reference.height)
    {
        defH = GetComponentDefaultHeight(sizingClass) * reference.height;
        defW = defH * aspect;
    }
    else
    {
        defW = GetComponentDefaultWidth(sizingClass) * reference.width;
        defH = aspect > 0.0f ? defW / aspect : 0.0f;
    }
    // If either side falls short, the whole minimum is taken rather than the larger of each side,
    // which could distort the aspect. The minimum is asked for with the aspect kept, for the same
    // reason.
    const RRealSize minimum = GetMinObjectSize(componentType, true);
    if (minimum.width > defW || minimum.height > defH)
        return minimum;
    return RRealSize(defW, defH);
}
