// The calendar day editors of daily, weekly and monthly calendars: each
// edits a copy of one day's cell contents in place.
#pragma once

#include "framework_templates/RPoint.h"
#include "platform/dialogs/CDialog.h"

class IComponentInfo;
class RCalendarQuery;
struct RCellContents;

class REditGenericDayDialog : public CDialog
{
public:
    REditGenericDayDialog(UINT templateId, CWnd* parent);

    // Inputs set before DoModal; the caller owns them. The query is the
    // calendar's cell service: it lays out and draws the day's cell for a
    // calendar of the reference size, in the calendar's units.
    void SetCellContents(RCellContents* contents) { m_pContents = contents; }
    void SetQuery(RCalendarQuery* query) { m_pQuery = query; }
    void SetReferenceSize(const RIntSize& size) { m_ReferenceSize = size; }
    void SetComponentInfo(IComponentInfo* info) { m_pInfo = info; }

    RCellContents* GetCellContents() const { return m_pContents; }
    RCalendarQuery* GetQuery() const { return m_pQuery; }
    const RIntSize& GetReferenceSize() const { return m_ReferenceSize; }

private:
    RCellContents* m_pContents = nullptr;
    RCalendarQuery* m_pQuery = nullptr;
    RIntSize m_ReferenceSize;
    IComponentInfo* m_pInfo = nullptr;
};

class REditDailyDayDialog : public REditGenericDayDialog
{
public:
    static constexpr UINT kTemplateId = 1538;
    explicit REditDailyDayDialog(CWnd* parent) : REditGenericDayDialog(kTemplateId, parent) {}
};

class REditWeeklyDayDialog : public REditGenericDayDialog
{
public:
    static constexpr UINT kTemplateId = 1537;
    explicit REditWeeklyDayDialog(CWnd* parent) : REditGenericDayDialog(kTemplateId, parent) {}
};

class REditMonthlyDayDialog : public REditGenericDayDialog
{
public:
    static constexpr UINT kTemplateId = 1536;
    explicit REditMonthlyDayDialog(CWnd* parent) : REditGenericDayDialog(kTemplateId, parent) {}
};
