/*
 * Fills a new calendar panel with the component its project type calls for and, where there is a
 * title and room for it, a headline above; later it rewrites such headlines when the calendar's
 * date changes. The calendar and headline rectangles both derive from one header height, which
 * keeps them apart. FormatTitle produces the first title as well as the old and new ones compared
 * later, so RetitleHeadlines can recognise an unchanged headline by its text alone.
 */
#include "projects/RCalendarPanel.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/documents/RDocument.h"
#include "framework/resources/RResourceManager.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <algorithm>
#include <memory>

namespace
{
// Null for any other project type, in which case CreateDefaultComponents adds nothing. The names
// are passed to the component manager to choose what it creates.
const char* CalendarTypeName(EProjType type)
{
    switch (type)
    {
    case 3: return "Yearly Calendar";
    case 4: return "Monthly Calendar";
    case 5: return "Weekly Calendar";
    case 6: return "Daily Calendar";
    default: return nullptr;
    }
}

RRealVectorRect ToFrame(const RIntRect& rect)
{
    return RRealVectorRect(RRealRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)));
}
} // namespace

const RCalendarPanel::YCommandMap RCalendarPanel::m_CommandMap{};

LONG RCalendarPanel::GetHeaderHeight(LONG width, LONG height)
{
    const LONG smaller = std::min(width, height);
    const LONG larger = std::max(width, height);
    const LONG difference = larger - smaller;
    // The header takes the difference between the sides, limited by the smaller side and by 3600.
    // A panel of 10000 by 12000 gets 2000, one of 1000 by 5000 gets 1000, and a square one gets 0.
    return std::min(difference <= smaller ? difference : smaller, kMostHeaderHeight);
}

RIntRect RCalendarPanel::GetCalendarRect(LONG width, LONG height)
{
    // For 10000 by 12000 this is (360, 2180, 9640, 11640). A small panel can give a zero or
    // negative size, which the caller has to check.
    return RIntRect(kOuterMargin, GetHeaderHeight(width, height) + kGap, width - kOuterMargin,
                    height - kOuterMargin);
}

RIntRect RCalendarPanel::GetHeadlineRect(LONG width, LONG height)
{
    // The height left is the header less 540, so a header of 2000 gives 360 to 1820, and one of
    // 540 or less leaves no room for a title.
    return RIntRect(kOuterMargin, kOuterMargin, width - kOuterMargin, GetHeaderHeight(width, height) - kGap);
}

void RCalendarPanel::CreateDefaultComponents(int flag)
{
    // A project read from a file brings its components with it.
    if (flag != 0)
        return;
    const char* typeName = CalendarTypeName(m_pProject->GetProjectType());
    RComponentManager* manager = RComponentManager::GetComponentManager();
    RPanelView* view = GetPanelView();
    if (typeName == nullptr || manager == nullptr || view == nullptr || view->GetRDocument() == nullptr)
        return;
    RDocument& document = *view->GetRDocument();
    const RRealRect area = view->GetUseableArea(true);
    const LONG width = LONG(area.Width());
    const LONG height = LONG(area.Height());

    // A panel too small for the margins has no room for a calendar, and one
    // without room above the calendar gets no title.
    const RIntRect calendarRect = GetCalendarRect(width, height);
    if (calendarRect.Width() <= 0 || calendarRect.Height() <= 0)
        return;
    RComponentAttributes attributes;
    attributes.SetUniqueId(kCalendarUniqueId);
    attributes.SetDeletable(false);
    attributes.SetVignetteable(false);
    std::unique_ptr<RComponentDocument> calendar =
        manager->CreateNewComponent(RMBCString(typeName), &document, view, attributes, ToFrame(calendarRect), 0);
    if (calendar == nullptr)
        return;
    // The reference is taken before the move empties the pointer, since the calendar is still
    // needed below for its date and title.
    RComponentDocument& added = *calendar;
    document.AddComponent(std::move(calendar));

    const std::unique_ptr<RCalendarDateInterface> dates =
        GetTypedInterface<RCalendarDateInterface>(added, kCalendarDateInterfaceId);
    const RMBCString title = dates != nullptr ? FormatTitle(added, dates->GetDateTime()) : RMBCString();
    const RIntRect headlineRect = GetHeadlineRect(width, height);
    // Leaving here keeps the calendar already added; only the headline is skipped.
    if (title.IsEmpty() || headlineRect.Width() <= 0 || headlineRect.Height() <= 0)
        return;
    // The headline gets default attributes and no fixed id, so RetitleHeadlines has to find it by
    // its text.
    std::unique_ptr<RComponentDocument> headline = manager->CreateNewComponent(
        RMBCString("Headline"), &document, view, RComponentAttributes(), ToFrame(headlineRect), 0);
    if (headline == nullptr)
        return;
    RComponentDocument& placed = *headline;
    document.AddComponent(std::move(headline));
    if (const std::unique_ptr<RHeadlineInterface> text =
            GetTypedInterface<RHeadlineInterface>(placed, kHeadlineInterfaceId))
    {
        text->SetText(title);
        text->ApplyChanges();
    }
}

RMBCString RCalendarPanel::FormatTitle(RComponentDocument& calendar, const RDateTime& date)
{
    const std::unique_ptr<RCalendarDateInterface> dates =
        GetTypedInterface<RCalendarDateInterface>(calendar, kCalendarDateInterfaceId);
    // A component without the date interface counts as having no title pattern. Callers take the
    // empty string to mean no title.
    const std::uint16_t titleId = dates != nullptr ? dates->GetTitlePatternId() : 0;
    if (titleId == 0)
        return RMBCString();
    const RMBCString pattern = RResourceManager::GetResourceManager().GetResourceString(titleId);
    RMBCString formatted;
    return pattern.IsEmpty() ? RMBCString() : date.FormatString(pattern, formatted);
}

void RCalendarPanel::RetitleHeadlines(RComponentDocument& calendar, const RDateTime& oldDate)
{
    RPanelView* view = GetPanelView();
    const std::unique_ptr<RCalendarDateInterface> dates =
        GetTypedInterface<RCalendarDateInterface>(calendar, kCalendarDateInterfaceId);
    if (view == nullptr || view->GetRDocument() == nullptr || dates == nullptr)
        return;
    const RMBCString oldTitle = FormatTitle(calendar, oldDate);
    // The calendar must already hold its new date here, while the caller passes in the one it had
    // before.
    const RMBCString newTitle = FormatTitle(calendar, dates->GetDateTime());
    // An empty old title would match blank headlines. Equal titles occur when the pattern does not
    // show the part of the date that changed, and need no rewriting.
    if (oldTitle.IsEmpty() || oldTitle == newTitle)
        return;
    const RComponentCollection& components = view->GetRDocument()->GetComponentCollection();
    for (std::size_t i = 0; i < components.Count(); ++i)
        if (const std::unique_ptr<RHeadlineInterface> text =
                GetTypedInterface<RHeadlineInterface>(*components.GetAt(i), kHeadlineInterfaceId))
        {
            RMBCString shown;
            text->GetText(shown);
            // The whole text must match, so even a small edit by the user exempts a headline from
            // this and later updates, unless its text again equals the old title.
            if (shown != oldTitle)
                continue;
            text->SetText(newTitle);
            text->ApplyChanges();
        }
}
