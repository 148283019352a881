// Interface 100: the day cells of a calendar, their contents and areas.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RRect.h"

#include <memory>

class R2dTransform;
class RComponentDocument;
class RDrawingSurface;

// Flag bit 31 of a cell: the day is marked.
inline constexpr std::uint32_t kCellMarkedFlag = 0x80000000u;

// Hit codes and cell areas.
inline constexpr int kCalendarHitNothing = 0;
inline constexpr int kCalendarHitDayCell = 10;
inline constexpr int kCellAreaText = 16;
inline constexpr int kCellAreaPicture = 17;
inline constexpr int kCellAreaWhole = 18;

// What one day cell holds: its text (rich text) and an optional picture.
struct RCellContents
{
    int dayIndex = 0;
    RComponentDocument* calendar = nullptr; // the calendar the cell is in, not owned
    RMBCString text;
    std::shared_ptr<RComponentDocument> graphic; // shared by copies; replaced, never changed
    std::uint32_t flags = 0;
};

// Asks per day what the calendar's own rules say (marked days), and lays
// out and draws a day's cell for a calendar of a given size, so that an
// editor can show the cell as the calendar will.
class RCalendarQuery
{
public:
    virtual ~RCalendarQuery() = default;
    virtual bool IsFlagSet(int dayIndex, std::uint32_t flag) const = 0;
    // Sets or clears the day's flag at once; a day the calendar does not
    // show keeps none.
    virtual void SetFlag(int dayIndex, std::uint32_t flag, bool on) = 0;
    // The area (16, 17 or 18) of the day's cell in a calendar of the size,
    // in the calendar's units; empty when the calendar does not show the day.
    virtual RRealRect GetCellArea(int dayIndex, const RRealSize& size, int areaKind) const = 0;
    // Draws the day cell's background (fill and frame) as the calendar does,
    // transform mapping the units of a calendar of the size.
    virtual void RenderCellBackground(RDrawingSurface& surface, int dayIndex, const RRealSize& size,
                                      const R2dTransform& transform) const = 0;
};

class RCalendarCellInterface : public RInterface
{
public:
    // Clears every day cell.
    virtual void ClearAllCells() = 0;
    // Which part the point (component units) is in; a day cell sets day.
    virtual int HitTest(const RRealPoint& point, int& dayIndex) const = 0;
    // The day's contents, or null when it holds none.
    virtual const RCellContents* GetCellContents(int dayIndex) const = 0;
    virtual void SetCellContents(int dayIndex, std::unique_ptr<RCellContents> contents) = 0;
    // The area of a day's cell in component units; kind is 16, 17 or 18.
    virtual RRealRect GetCellArea(int dayIndex, int areaKind) const = 0;
    virtual std::unique_ptr<RCalendarQuery> CreateQuery() const = 0;
};
