/*
 * Adds two calendar commands to a pull-down of the application menu while the project is active,
 * and carries them out on the components of the current panel's document. Activation remembers the
 * command ids it managed to append, and deactivation removes those same ids. One command runs a
 * modal dialog on a calendar's date and writes the answer straight into the component. The other
 * replaces calendars with cleared copies inside a single multi-undo. Both handlers reach the
 * components through the current panel's view and return without effect when there is no panel,
 * view or document.
 */
#include "projects/RCalendarProject.h"

#include "app/RCorvaneDocument.h"
#include "framework/actions/RComponentActions.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/components/RComponentCopy.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/documents/RDocument.h"
#include "framework/menus/RMenu.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceHandleScope.h"
#include "platform/shell/CWinApp.h"
#include "projects/RCalendarDateChoice.h"
#include "projects/RCalendarDateDialogs.h"
#include "projects/RCalendarPanel.h"
#include "projects/RPanelView.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
const char kPickerLibrary[] = "Picker.dll";
constexpr EProjType kYearlyCalendar = 3;
constexpr EProjType kMonthlyCalendar = 4;

// Looked up afresh on each call, so no menu object is kept between activation and deactivation.
// Without a standalone application the result is a default RMenu, which the callers screen with
// IsValid().
RMenu CalendarPullDown()
{
    const auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    return application != nullptr ? application->GetApplicationMenu().GetSubMenu(RCalendarProject::kCalendarSubMenu)
                                  : RMenu();
}

// A component counts as a calendar by its type string alone; whether its cells can be cleared is
// asked later, through the interface.
bool IsCalendarType(const RMBCString& type)
{
    static const char* const kTypes[] = {"Yearly Calendar", "Monthly Calendar", "Weekly Calendar",
                                         "Daily Calendar"};
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [&](const char* name) { return type == RMBCString(name); });
}

// A null at any step is passed on as a null document. Once a document came back, the panel and its
// view exist, which is why the handlers use them without another test.
RDocument* PanelDocument(const RProject& project)
{
    RPanel* panel = project.GetCurrentPanel();
    RPanelView* view = panel != nullptr ? panel->GetPanelView() : nullptr;
    return view != nullptr ? view->GetRDocument() : nullptr;
}
} // namespace

const RCalendarProject::YCommandMap RCalendarProject::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(kChangeMonthYearCommand, &RCalendarProject::OnChangeMonthYear,
                                        &RCalendarProject::OnUpdateAlwaysEnabled),
    YCommandMap::HandleAndUpdateCommand(kCalendarCellCommand, &RCalendarProject::OnCalendarCellCommand,
                                        &RCalendarProject::OnUpdateAlwaysEnabled),
};

RPanel* RCalendarProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RCalendarPanel(index, printer, this, m_pDocument, flag);
}

void RCalendarProject::ActivateProjectUI()
{
    RProject::ActivateProjectUI();
    RMenu menu = CalendarPullDown();
    // Once, however often the project is activated without a deactivation.
    if (!menu.IsValid() || !m_AppendedItems.empty())
        return;
    const YResourceId dateText = m_ProjectType == kMonthlyCalendar ? kChangeMonthText : kChangeYearText;
    // An id is recorded when the menu took the item, so deactivation does not look for one that
    // never went in. If both are refused the list stays empty and the next activation tries again.
    for (const auto& [command, text] : {std::pair{kCalendarCellCommand, kCalendarCellText},
                                        std::pair{kChangeMonthYearCommand, dateText}})
        if (menu.AppendItem(command, text))
            m_AppendedItems.push_back(command);
}

void RCalendarProject::DeactivateProjectUI()
{
    // By command: the banners append to the same menu, so positions move.
    RMenu menu = CalendarPullDown();
    if (menu.IsValid())
        for (YCommandId command : m_AppendedItems)
            menu.RemoveItemByCommand(command);
    // Emptied even when the menu could not be reached: a list with entries makes ActivateProjectUI
    // skip the appending.
    m_AppendedItems.clear();
    RProject::DeactivateProjectUI();
}

int RCalendarProject::RunDateDialog(RCalendarDateChoice& record) const
{
    // GetModuleHandle finds a library that is already loaded and neither loads it nor adds a
    // reference. The scope object has to live until DoModal has returned, so it stands before both
    // dialogs.
    const RResourceHandleScope picker(GetModuleHandle(kPickerLibrary));
    if (m_ProjectType == kYearlyCalendar)
    {
        RCalYearMDlg dialog(nullptr);
        return dialog.DoModal(&record);
    }
    if (m_ProjectType == kMonthlyCalendar)
    {
        RCalMonthMDlg dialog(nullptr);
        return dialog.DoModal(&record);
    }
    return IDCANCEL;
}

void RCalendarProject::OnChangeMonthYear()
{
    RDocument* document = PanelDocument(*this);
    if (document == nullptr)
        return;
    const RComponentCollection& components = document->GetComponentCollection();
    // Ends at the first component that offers the date interface, whether the dialog is confirmed
    // or cancelled, so at most one calendar changes per command.
    for (std::size_t i = 0; i < components.Count(); ++i)
    {
        RComponentDocument* component = components.GetAt(i);
        const std::unique_ptr<RCalendarDateInterface> calendar =
            GetTypedInterface<RCalendarDateInterface>(*component, kCalendarDateInterfaceId);
        if (calendar == nullptr)
            continue;
        // Kept past SetDateTime, because RetitleHeadlines is given the old date after the
        // component already holds the new one.
        const RDateTime dateTime = calendar->GetDateTime();
        RCalendarDateChoice record;
        record.InitFromDate(dateTime.GetDate().GetYear(), dateTime.GetDate().GetMonth(),
                            dateTime.GetDate().GetDay());
        record.m_Hour = dateTime.GetTime().GetHour();
        // The two flags are opposites: a time flag of 0 gives 1 here and 0 in m_TimeFlag, and any
        // other value gives 0 and 1.
        record.m_TimeFlagClear = dateTime.GetTime().GetFlag() == 0 ? 1 : 0;
        record.m_TimeFlag = record.m_TimeFlagClear == 0 ? 1 : 0;
        if (RunDateDialog(record) != IDOK)
            return;
        calendar->SetDateTime(record.GetDateTime(), 1);
        if (auto* panel = dynamic_cast<RCalendarPanel*>(GetCurrentPanel()))
            panel->RetitleHeadlines(*component, dateTime);
        // Outside the undo history, as a day's edit: the document must still
        // know it has changes to save.
        if (m_pDocument != nullptr)
            m_pDocument->SetModifiedFlag(TRUE);
        // The component has no views of its own: the panel shows it.
        GetCurrentPanel()->GetPanelView()->Invalidate(false);
        return;
    }
}

void RCalendarProject::OnCalendarCellCommand()
{
    RDocument* document = PanelDocument(*this);
    if (document == nullptr)
        return;
    // Gathered before the first replacement, so the walk over the collection is finished when the
    // actions start to change it.
    std::vector<RComponentDocument*> calendars;
    const RComponentCollection& components = document->GetComponentCollection();
    for (std::size_t i = 0; i < components.Count(); ++i)
        if (IsCalendarType(components.GetAt(i)->GetComponentType()))
            calendars.push_back(components.GetAt(i));
    IComponentSelection* selection = GetCurrentPanel()->GetPanelView()->GetSelection();
    // Each calendar gives way to its cleared copy, so one undo brings every day back.
    bool cleared = false;
    // From here each way out has to end or cancel the multi-undo, hence the catch block that
    // cancels and throws on.
    document->BeginMultiUndo();
    try
    {
        for (RComponentDocument* calendar : calendars)
        {
            std::unique_ptr<RComponentDocument> copy = CopyComponent(*calendar);
            const std::unique_ptr<RCalendarCellInterface> cells =
                GetTypedInterface<RCalendarCellInterface>(*copy, kCalendarCellInterfaceId);
            // A calendar without the cell interface stays as it is, and its unused copy is freed
            // here.
            if (cells == nullptr)
                continue;
            cells->ClearAllCells();
            // One accepted action is enough to keep the undo step: with two calendars of which the
            // second is refused, cleared stays true.
            cleared |= document->SendAction(std::make_unique<RReplaceComponentAction>(
                selection, calendar, std::move(copy), std::uint16_t(kUndoClearDaysText), false, false));
        }
    }
    catch (...)
    {
        document->CancelMultiUndo();
        throw;
    }
    if (cleared)
        document->EndMultiUndo(std::uint16_t(kUndoClearDaysText), std::uint16_t(kRedoClearDaysText));
    else
        document->CancelMultiUndo();
}

void RCalendarProject::OnUpdateAlwaysEnabled(RCommandUI& commandUI)
{
    commandUI.Enable();
}
