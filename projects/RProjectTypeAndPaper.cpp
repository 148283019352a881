// A project's changes of type and paper: the twin and class rules, the order
// of the two changes, and the components rescaled to keep their place.
#include "projects/RProject.h"

#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/core/RAlert.h"
#include "framework/printing/RPrinter.h"
#include "projects/ProjectClass.h"
#include "projects/RPanel.h"
#include "projects/TypeAndPaperRules.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kPaperChange = 0;
constexpr int kTypeChange = 1;
constexpr EProjCategory kGreetingCardCategory = 4;

// Puts the printer's paper preference back on every way out.
class RPreferenceRestorer
{
public:
    explicit RPreferenceRestorer(RPaperPreferenceSaver saver) : m_Saver(saver) {}
    ~RPreferenceRestorer() { m_Saver.Restore(); }
    RPreferenceRestorer(const RPreferenceRestorer&) = delete;
    RPreferenceRestorer& operator=(const RPreferenceRestorer&) = delete;

private:
    RPaperPreferenceSaver m_Saver;
};

// The old page's size over the new one's, taken on the side that changed the
// most against the components: scaled by its inverse they fit the new page
// both ways. A page that got narrower but taller (Letter to A4) must not
// grow them to its height, or they run off its sides. A page without a size
// leaves them as they are.
float RescaleFactor(const YFloatPair& oldSize, const YFloatPair& newSize)
{
    if (oldSize.x == 0.0f || oldSize.y == 0.0f || newSize.x == 0.0f || newSize.y == 0.0f)
        return 1.0f;
    return std::max(oldSize.x / newSize.x, oldSize.y / newSize.y);
}

YFloatPair UnscaledSize(const RPanel& panel)
{
    const RIntRect size = panel.GetSize(false);
    return YFloatPair{static_cast<float>(size.Width()), static_cast<float>(size.Height())};
}
} // namespace

void RProject::ChangePaperSize(std::int32_t paper)
{
    ChangeProjectTypeAndPaper(m_ProjectType, paper, kPaperChange);
}

void RProject::ChangeProjectType(EProjType type)
{
    ChangeProjectTypeAndPaper(type, m_PaperSize, kTypeChange);
}

void RProject::ValidateTypeAndPaper(EProjType& type, std::int32_t& paper) const
{
    ::ValidateTypeAndPaper(type, paper);
}

void RProject::ChangeProjectTypeAndPaper(EProjType type, std::int32_t paper, int mode)
{
    EProjType validType = type;
    std::int32_t validPaper = paper;
    ValidateTypeAndPaper(validType, validPaper);
    EProjType newType = 0;
    std::int32_t newPaper = 0;
    if (mode == kPaperChange)
    {
        newType = validType;
        newPaper = paper;
    }
    else if (mode == kTypeChange)
    {
        newType = type;
        newPaper = validPaper;
    }
    else
        return;
    // A project cannot become another kind in place: its panels would not fit the record.
    if (GetProjectClass(GetRecordForType(newType)) != GetProjectClass(m_ProjInfo))
        return;

    const EProjType oldType = m_ProjectType;
    const std::int32_t oldPaper = m_PaperSize;
    // The panel menu items and buttons must match the new panel count.
    const bool reactivate = m_fActive && GetRecordForType(newType).m_PanelCount != m_ProjInfo.m_PanelCount;
    if (reactivate)
        Activate(false);
    try
    {
        if (IsSmallerPaper(newPaper, m_PaperSize))
        {
            SetProjectType(newType);
            SetPaperSize(newPaper);
        }
        else
        {
            SetPaperSize(newPaper);
            SetProjectType(newType);
        }
    }
    catch (...)
    {
        if (reactivate)
            Activate(true);
        throw;
    }
    if (reactivate)
        Activate(true);
    if (m_pDocument == nullptr)
        return;
    // Closing without saving would lose the change silently.
    if (m_ProjectType != oldType || m_PaperSize != oldPaper)
        m_pDocument->SetModifiedFlag(TRUE);
    m_pDocument->InvalidateAllViews(true);
}

const RProjInfo& RProject::GetRecordForType(EProjType type) const
{
    if (type >= RProjInfoTable::GetProjectTypeCount())
        return m_ProjInfo;
    return *RProjInfoTable::TheProjInfoTable().GetProjInfo(type);
}

void RProject::SetProjectType(EProjType type)
{
    const std::uint32_t spreadQuestion = m_ProjInfo.m_SpreadQuestion;
    // A copy: the record may be the project's own.
    const RProjInfo record = GetRecordForType(type);
    ApplyProjectInfo(record);
    LayoutPanels(GetDocumentPrinter(), 4);
    if (m_Category == kGreetingCardCategory)
        m_ProjInfo.m_SpreadQuestion = spreadQuestion;
}

void RProject::SetPaperSize(std::int32_t paper)
{
    const bool wasSupported = m_PaperSupported != 0;
    if (paper != m_PaperSize)
    {
        m_PaperSize = paper;
        YPanelPrintableAreaScaleCollection oldScales;
        SavePanelScales(oldScales);
        std::vector<YFloatPair> oldSizes;
        for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
            oldSizes.push_back(UnscaledSize(**it));

        RPrinter* printer = GetDocumentPrinter();
        const RPreferenceRestorer restorer(RPaperPreferenceSaver::Prefer(
            *printer, static_cast<RPrinter::EPaperSize>(paper),
            m_Orientation == 1 ? RPrinter::kLandscape : RPrinter::kPortrait));
        m_PaperRect = ComputePaperRect(printer);
        const RProjInfo record = m_ProjInfo;
        ApplyProjectInfo(record);
        if (m_pDocument != nullptr)
            m_pDocument->ChangePrinter(printer, 4);
        else
            LayoutPanels(printer, 4);

        YPanelPrintableAreaScaleCollection newScales;
        SavePanelScales(newScales);
        auto oldScale = oldScales.Start();
        auto newScale = newScales.Start();
        std::size_t index = 0;
        for (auto it = m_Panels.Start(); it != m_Panels.End() && index < oldSizes.size() &&
                                         oldScale != oldScales.End() && newScale != newScales.End();
             ++it, ++oldScale, ++newScale, ++index)
        {
            const YFloatPair newSize = UnscaledSize(**it);
            const YFloatPair& oldSize = oldSizes[index];
            const float f = RescaleFactor(oldSize, newSize);
            newScale->scale = YFloatPair{newScale->scale.x * f, newScale->scale.y * f};
            newScale->translation = YFloatPair{(newSize.x - oldSize.x / f) * 0.5f * oldScale->scale.x,
                                               (newSize.y - oldSize.y / f) * 0.5f * oldScale->scale.y};
        }
        RestorePanelScales(newScales);
    }
    if (wasSupported && m_PaperSupported == 0)
        RAlert::AlertUser(kPaperUnsupportedAlert);
}
