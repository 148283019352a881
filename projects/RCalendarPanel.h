// A calendar's panel: a new project gets the calendar of its type on it
// and, when the calendar names a title pattern, a headline above it with
// the calendar's date in that pattern.
#pragma once

#include "framework/date/RDateTime.h"
#include "projects/RPanel.h"

class RCalendarPanel : public RPanel
{
public:
    static constexpr std::uint32_t kCalendarUniqueId = 4000;
    // The room kept around the calendar and between it and the headline.
    static constexpr LONG kOuterMargin = 360;
    static constexpr LONG kGap = 180;
    static constexpr LONG kMostHeaderHeight = 3600;

    using RPanel::RPanel;

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }
    void CreateDefaultComponents(int flag) override;

    // The height kept for the title above the calendar on a panel of the size.
    static LONG GetHeaderHeight(LONG width, LONG height);
    static RIntRect GetCalendarRect(LONG width, LONG height);
    static RIntRect GetHeadlineRect(LONG width, LONG height);

    // The calendar's title pattern (a string id, 0 for none) in its text.
    static RMBCString FormatTitle(RComponentDocument& calendar, const RDateTime& date);
    // After a calendar's date changed: every headline of the panel that still
    // shows the old date's title shows the new one; a headline the user
    // retitled is left alone.
    void RetitleHeadlines(RComponentDocument& calendar, const RDateTime& oldDate);

private:
    using YCommandMap = RCommandMap<RCalendarPanel, RPanel>;
    static const YCommandMap m_CommandMap;
};
