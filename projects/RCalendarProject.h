// The project of calendars: yearly, monthly, weekly and daily pages. While
// it is active the Edit menu offers another month or year for the current
// panel's calendar and clearing every day of its calendars.
#pragma once

#include "framework/core/StringSource.h"
#include "projects/RProject.h"

#include <vector>

struct RCalendarDateChoice;

class RCalendarProject : public RProject
{
public:
    static constexpr YCommandId kChangeMonthYearCommand = 8151;
    static constexpr YCommandId kCalendarCellCommand = 8153;
    static constexpr YResourceId kChangeYearText = 19502;
    static constexpr YResourceId kChangeMonthText = 19503;
    static constexpr YResourceId kCalendarCellText = 19510;
    static constexpr YResourceId kUndoClearDaysText = 19580;
    static constexpr YResourceId kRedoClearDaysText = 19581;
    // The pull-down of the application menu that takes the two items.
    static constexpr int kCalendarSubMenu = 1;

    RCalendarProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
    void ActivateProjectUI() override;
    void DeactivateProjectUI() override;

    // 8151: the month dialog on monthly calendars, the year dialog on
    // yearly ones; the calendar keeps its day, moved back to the month's
    // last one when the month is shorter, and its full hour.
    void OnChangeMonthYear();
    // 8153: every calendar of the current panel loses its days' contents,
    // in one undoable step.
    void OnCalendarCellCommand();
    void OnUpdateAlwaysEnabled(RCommandUI& commandUI);

private:
    // The kind's dialog on the record, with the picker's library as the
    // resource module; IDOK when the user chose. Types without one answer IDCANCEL.
    int RunDateDialog(RCalendarDateChoice& record) const;

    std::vector<YCommandId> m_AppendedItems;

    using YCommandMap = RCommandMap<RCalendarProject, RProject>;
    static const YCommandMap m_CommandMap;
};
