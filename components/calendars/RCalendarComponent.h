// A calendar: a year of month grids, one month grid, one week row or one
// day, with the month's title above, day numbers in the cells and what the
// cells hold (text, a picture, a mark). Day cells are numbered by day of the
// month, or of the year for a yearly calendar.
#pragma once

#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/date/RDateTime.h"

#include <map>

enum class ECalendarSpan
{
    kYear,
    kMonth,
    kWeek,
    kDay,
};

class RCalendarComponent : public RComponentImplementation
{
public:
    static constexpr int kDefaultSize = 240;

    explicit RCalendarComponent(ECalendarSpan span);

    void Read(RArchive& data) override;
    void Write(RArchive& data) const override;
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& owner) override;
    std::unique_ptr<RComponentImplementation> Clone() const override;
    void FrameResized(const RRealSize& size) override { m_Frame = size; }

    // Interface 5.
    const RDateTime& GetDateTime() const { return m_DateTime; }
    void SetDateTime(const RDateTime& dateTime, std::uint8_t flag);
    std::uint16_t GetTitlePatternId() const { return m_TitlePatternId; }
    const RMBCString& GetTitle() const { return m_Title; }

    // Interface 100.
    struct RCell
    {
        int dayIndex = 0;
        int dayOfMonth = 0;
        RRealRect area; // whole cell, component units
    };
    std::vector<RCell> GetCells(const RRealSize& size) const;
    void ClearAllCells() { m_Cells.clear(); }
    int HitTest(const RRealPoint& point, int& dayIndex) const;
    const RCellContents* GetCellContents(int dayIndex) const;
    // Contents for a day the calendar does not show are refused.
    void SetCellContents(int dayIndex, std::unique_ptr<RCellContents> contents, RComponentDocument& owner);
    RRealRect GetCellArea(int dayIndex, int areaKind) const
    {
        return GetCellArea(dayIndex, m_Frame, areaKind);
    }
    // For a calendar of the size, which need not be the frame's.
    RRealRect GetCellArea(int dayIndex, const RRealSize& size, int areaKind) const;
    void RenderCellBackground(RDrawingSurface& surface, int dayIndex, const RRealSize& size,
                              const R2dTransform& transform) const;
    bool IsFlagSet(int dayIndex, std::uint32_t flag) const;
    void SetFlag(int dayIndex, std::uint32_t flag, bool on);

    // Interface 53.
    RFontSettings GetFontSettings() const;
    void SetFontName(const RMBCString& face) { m_Face = face; }
    void SetFontSize(int size);

private:
    struct RMonthArea
    {
        int month = 1;
        RRealRect title;
        RRealRect header; // weekday initials
        RRealRect grid;
    };
    std::vector<RMonthArea> GetMonths(const RRealSize& size) const;
    bool ShowsDay(int dayIndex) const;
    void RenderCellBackground(RDrawingSurface& surface, const R2dTransform& transform,
                              const RCell& cell) const;
    void RenderMonth(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                     const RMonthArea& month, const std::vector<RCell>& cells) const;

    ECalendarSpan m_Span;
    RDateTime m_DateTime;
    std::uint16_t m_TitlePatternId = 0;
    RMBCString m_Title;
    RMBCString m_Face;
    int m_Size = kDefaultSize;
    std::map<int, RCellContents> m_Cells;
    RRealSize m_Frame;
};
