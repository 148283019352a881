/*
 * Lays out, draws, edits and stores a calendar whose days may hold text, a picture and flags.
 * GetMonths divides a size into title, weekday and grid areas, GetCells places the days in those
 * grids, and drawing, hit testing and the check for valid days work from that one list. Contents
 * are kept in m_Cells under the day index, apart from the geometry, which is computed anew for
 * each request. Outside callers reach the calendar through small adapters from GetInterface, which
 * hold references to it. Read and Write must handle the same fields in the same order.
 */
#include "components/calendars/RCalendarComponent.h"

#include "components/ServerSupport.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/controls/Rtf.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
// Write puts this number first and Read accepts no other, so a change in the order or type of the
// stored fields needs a new number.
constexpr std::uint32_t kFormVersion = 1;
// A yearly calendar in a leap year has day indexes 1 to 366, so no calendar can hold more entries.
// Read checks the stored count against this before it starts on the cells.
constexpr std::uint32_t kMaxCells = 366;
// SetFontSize clamps to these two limits, while Read refuses a stored size outside them.
constexpr int kMinSize = 20;
constexpr int kMaxSize = 1440 * 4;
constexpr std::uint32_t kMinutesPerDay = 24 * 60;
// The part of a cell its text (day number and notes) takes, from the top.
constexpr float kTextPart = 0.35f;
const char* const kWeekdayInitials[] = {"S", "M", "T", "W", "T", "F", "S"};

// The parts are narrowed without a range check, so callers must pass a real date. The day count
// and the separate parts are stored together and have to agree.
RDate MakeDate(int month, int day, int year)
{
    return RDate(RDate::GetDaysSinceBase(month, day, year), std::uint8_t(month), std::uint8_t(day),
                 std::uint16_t(year));
}

RDateTime Today()
{
    // Flooring to whole days drops the time of day, which year_month_day cannot hold. The date is
    // the one in UTC.
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return RDateTime(MakeDate(int(unsigned(today.month())), int(unsigned(today.day())), int(today.year())),
                     RTime());
}

const char* TitlePattern(ECalendarSpan span)
{
    // Month and week leave the switch and share the last pattern, giving "March 2024", while a day
    // calendar gives "Thursday, March 14, 2024". SetDateTime compares titles with this output, so
    // a changed pattern also changes which titles count as automatic.
    switch (span)
    {
    case ECalendarSpan::kYear:
        return "%Y";
    case ECalendarSpan::kDay:
        return "%A, %B %d, %Y";
    case ECalendarSpan::kMonth:
    case ECalendarSpan::kWeek:
        break;
    }
    return "%B %Y";
}

// The string ids of the same patterns in the program's resource library,
// from which a new calendar's panel titles it.
std::uint16_t TitlePatternId(ECalendarSpan span)
{
    // The cases must be grouped as in TitlePattern, or the id would stand for another pattern than
    // the one the title was made with.
    switch (span)
    {
    case ECalendarSpan::kYear:
        return 19590;
    case ECalendarSpan::kDay:
        return 19592;
    case ECalendarSpan::kMonth:
    case ECalendarSpan::kWeek:
        break;
    }
    return 19591;
}

// The fractions count down from the top edge: for a rectangle 200 high, 0.2 to 1.0 covers the part
// from 40 to 200 below its top. Bands that share a fraction meet without a gap.
RRealRect Band(const RRealRect& rect, float from, float to)
{
    return RRealRect(rect.left, rect.top + rect.Height() * from, rect.right, rect.top + rect.Height() * to);
}

// Plain text of a cell's note, which may be rich text.
RMBCString PlainText(const RMBCString& text)
{
    // Text that does not parse as RTF is taken to be plain already and is returned unchanged.
    const std::optional<RRtfDocument> rich = ReadRtf(text.ToStdString());
    if (!rich)
        return text;
    RMBCString plain;
    for (const RRtfParagraph& paragraph : rich->paragraphs)
    {
        // A cell's label is drawn on one line, so paragraphs are joined by a space. Nothing is
        // added while the result is still empty, so empty leading paragraphs leave no indent.
        if (!plain.IsEmpty())
            plain += " ";
        for (const RRtfRun& run : paragraph.runs)
            for (char32_t character : run.text)
                plain += character;
    }
    return plain;
}

// Stores the document as a tagged chunk in memory, the form ReadGraphic searches for. Write needs
// the finished bytes first because their length goes ahead of them.
std::vector<std::uint8_t> WriteGraphic(const RComponentDocument& graphic)
{
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        storage.AddChunk(kComponentTag);
        graphic.Write(storage, kWriteFile);
        storage.SelectParentChunk();
        // The storage is closed, and its block left, before the buffer is copied, so that the copy
        // is taken from a finished stream.
        storage.Close();
    }
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

std::shared_ptr<RComponentDocument> ReadGraphic(const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RChunkStorage storage(stream, 0);
    RChunkStorage::RChunkSearcher found = storage.Start(kComponentTag, 0);
    // Bytes without a component chunk are refused here, before a document is created for them.
    if (found.End())
        ThrowException(kDataFormatInvalid);
    RComponentManager* manager = RComponentManager::GetComponentManager();
    RComponentManager fallback; // keeps a type it does not know opaque
    if (manager == nullptr)
        manager = &fallback;
    // The component type is peeked first because the manager needs it to create a matching
    // document, which then reads its own content from the same storage.
    std::shared_ptr<RComponentDocument> graphic =
        manager->CreateComponentForReading(RComponentDocument::PeekComponentType(storage));
    graphic->Read(storage, kReadFile);
    return graphic;
}

// Like the other adapters here, it keeps only a reference, so it must not outlive the calendar
// that made it.
class RDateAccess : public RCalendarDateInterface
{
public:
    explicit RDateAccess(RCalendarComponent& calendar) : m_Calendar(calendar) {}
    RDateTime GetDateTime() const override { return m_Calendar.GetDateTime(); }
    void SetDateTime(const RDateTime& dateTime, std::uint8_t flag) override
    {
        m_Calendar.SetDateTime(dateTime, flag);
    }
    std::uint16_t GetTitlePatternId() const override { return m_Calendar.GetTitlePatternId(); }

private:
    RCalendarComponent& m_Calendar;
};

// Passes the size on with each call, so a caller can ask about a calendar of another size than the
// frame's.
class RQuery : public RCalendarQuery
{
public:
    explicit RQuery(RCalendarComponent& calendar) : m_Calendar(calendar) {}
    bool IsFlagSet(int dayIndex, std::uint32_t flag) const override
    {
        return m_Calendar.IsFlagSet(dayIndex, flag);
    }
    void SetFlag(int dayIndex, std::uint32_t flag, bool on) override { m_Calendar.SetFlag(dayIndex, flag, on); }
    RRealRect GetCellArea(int dayIndex, const RRealSize& size, int areaKind) const override
    {
        return m_Calendar.GetCellArea(dayIndex, size, areaKind);
    }
    void RenderCellBackground(RDrawingSurface& surface, int dayIndex, const RRealSize& size,
                              const R2dTransform& transform) const override
    {
        m_Calendar.RenderCellBackground(surface, dayIndex, size, transform);
    }

private:
    RCalendarComponent& m_Calendar;
};

// Carries the owning document besides the calendar, because SetCellContents records that document
// in the contents it stores.
class RCellAccess : public RCalendarCellInterface
{
public:
    RCellAccess(RCalendarComponent& calendar, RComponentDocument& owner)
        : m_Calendar(calendar), m_Owner(owner)
    {
    }
    void ClearAllCells() override { m_Calendar.ClearAllCells(); }
    int HitTest(const RRealPoint& point, int& dayIndex) const override
    {
        return m_Calendar.HitTest(point, dayIndex);
    }
    const RCellContents* GetCellContents(int dayIndex) const override
    {
        return m_Calendar.GetCellContents(dayIndex);
    }
    void SetCellContents(int dayIndex, std::unique_ptr<RCellContents> contents) override
    {
        m_Calendar.SetCellContents(dayIndex, std::move(contents), m_Owner);
    }
    RRealRect GetCellArea(int dayIndex, int areaKind) const override
    {
        return m_Calendar.GetCellArea(dayIndex, areaKind);
    }
    std::unique_ptr<RCalendarQuery> CreateQuery() const override
    {
        return std::make_unique<RQuery>(m_Calendar);
    }

private:
    RCalendarComponent& m_Calendar;
    RComponentDocument& m_Owner;
};

// Works for a component type that has GetFontSettings, SetFontName and SetFontSize; no common base
// class is needed.
template <class TComponent>
class RFontAccess : public RFontSettingsInterface
{
public:
    explicit RFontAccess(TComponent& component) : m_Component(component) {}
    RFontSettings GetFontSettings() const override { return m_Component.GetFontSettings(); }
    void SetFontName(const RMBCString& face) override { m_Component.SetFontName(face); }
    void SetFontSize(int size) override { m_Component.SetFontSize(size); }

private:
    TComponent& m_Component;
};
} // namespace

RCalendarComponent::RCalendarComponent(ECalendarSpan span) : m_Span(span), m_TitlePatternId(TitlePatternId(span))
{
    // Flag 1 forces the first title to be written, whatever the default date would format to.
    SetDateTime(Today(), 1);
}

// Flag 1 always re-titles. Otherwise a title that still reads as the old
// date follows the new one (a ready-made calendar given the picker's month),
// and a title of the user's own stays.
void RCalendarComponent::SetDateTime(const RDateTime& dateTime, std::uint8_t flag)
{
    RMBCString oldDateTitle;
    // The old date must be formatted before m_DateTime is replaced, since this text tells whether
    // the title was automatic. With flag 0, moving from March to May 2024 turns "March 2024" into
    // "May 2024", but leaves "Team plan" as it is.
    m_DateTime.FormatString(TitlePattern(m_Span), oldDateTitle);
    const bool retitle = flag == 1 || m_Title == oldDateTitle;
    m_DateTime = dateTime;
    if (retitle)
        m_DateTime.FormatString(TitlePattern(m_Span), m_Title);
}

void RCalendarComponent::SetFontSize(int size)
{
    // Out-of-range sizes are brought to the nearest limit rather than refused: 10 becomes 20 and
    // 6000 becomes 5760.
    m_Size = std::clamp(size, kMinSize, kMaxSize);
}

RFontSettings RCalendarComponent::GetFontSettings() const
{
    RFontSettings settings;
    settings.face = m_Face;
    settings.size = m_Size;
    return settings;
}

// Gives twelve areas for a yearly calendar and one for the other spans. The parts are fractions of
// the given size, so the layout scales with it and does not depend on m_Frame.
std::vector<RCalendarComponent::RMonthArea> RCalendarComponent::GetMonths(const RRealSize& size) const
{
    const RRealRect frame(size);
    std::vector<RMonthArea> months;
    const int month = m_DateTime.GetDate().GetMonth();
    switch (m_Span)
    {
    case ECalendarSpan::kYear:
    {
        // The top 8 percent stays free for the year title, which Render draws itself. The rest is
        // split into three columns and four rows.
        const RRealRect body = Band(frame, 0.08f, 1.0f);
        const float width = body.Width() / 3;
        const float height = body.Height() / 4;
        for (int m = 1; m <= 12; ++m)
        {
            // Months run from left to right and then down: month 8 gives 7 % 3 = 1 and 7 / 3 = 2,
            // the second column of the third row. The 4 percent margins below keep neighbouring
            // months apart.
            const float left = body.left + width * float((m - 1) % 3);
            const float top = body.top + height * float((m - 1) / 3);
            const RRealRect area(left + width * 0.04f, top + height * 0.04f, left + width * 0.96f,
                                 top + height * 0.96f);
            months.push_back({m, Band(area, 0, 0.15f), Band(area, 0.15f, 0.27f), Band(area, 0.27f, 1.0f)});
        }
        break;
    }
    case ECalendarSpan::kMonth:
        months.push_back({month, Band(frame, 0, 0.12f), Band(frame, 0.12f, 0.2f), Band(frame, 0.2f, 1.0f)});
        break;
    case ECalendarSpan::kWeek:
        months.push_back({month, Band(frame, 0, 0.2f), Band(frame, 0.2f, 0.32f), Band(frame, 0.32f, 1.0f)});
        break;
    case ECalendarSpan::kDay:
        // A single day has no weekday row. The header is left as a default rectangle, and
        // RenderMonth draws the initials only when the header has a height.
        months.push_back({month, Band(frame, 0, 0.2f), RRealRect(), Band(frame, 0.2f, 1.0f)});
        break;
    }
    return months;
}

// Returns the visible days in date order with their areas. The size affects only the areas; which
// days appear, and their indexes, follow from the span and the date.
std::vector<RCalendarComponent::RCell> RCalendarComponent::GetCells(const RRealSize& size) const
{
    std::vector<RCell> cells;
    const RDate& date = m_DateTime.GetDate();
    const int year = date.GetYear();
    const std::uint32_t yearStart = RDate::GetDaysSinceBase(1, 1, year);
    for (const RMonthArea& month : GetMonths(size))
    {
        const RDate first = MakeDate(month.month, 1, year);
        const int days = RDate::GetDaysInMonth(month.month, year);
        const int lead = first.GetDayOfWeek();
        // Adding 6 rounds the division up. A month of 31 days with 5 blank places before it needs
        // (5 + 31 + 6) / 7 = 6 rows, and one of 28 days with no blanks needs 4, so row height
        // varies from month to month.
        const int rows = (lead + days + 6) / 7;
        const float width = month.grid.Width() / 7;
        for (int day = 1; day <= days; ++day)
        {
            // The place in the grid counted from 0, blanks included. Its remainder by 7 is the
            // column and its quotient the row: with 5 blanks, day 14 has position 18, column 4 of
            // row 2.
            const int position = lead + day - 1;
            RCell cell;
            cell.dayOfMonth = day;
            // In a yearly calendar the index runs on through the year: March 1 is 59 + 1 = 60, or
            // 61 in a leap year. Otherwise it is the day of the month.
            cell.dayIndex =
                m_Span == ECalendarSpan::kYear ? int(first.GetDaysSinceBase() - yearStart) + day : day;
            if (m_Span == ECalendarSpan::kDay)
            {
                if (day != date.GetDay())
                    continue;
                cell.area = month.grid;
            }
            else if (m_Span == ECalendarSpan::kWeek)
            {
                // With 5 blanks and the 14th as the date, the row is 18 / 7 = 2, which keeps days
                // 10 to 16. Days of the adjoining months get no cell, so the first or last week of
                // a month can have fewer than seven.
                const int weekRow = (lead + date.GetDay() - 1) / 7;
                if (position / 7 != weekRow)
                    continue;
                cell.area = RRealRect(month.grid.left + width * float(position % 7), month.grid.top,
                                      month.grid.left + width * float(position % 7 + 1), month.grid.bottom);
            }
            else
            {
                const float height = month.grid.Height() / float(rows);
                const float left = month.grid.left + width * float(position % 7);
                const float top = month.grid.top + height * float(position / 7);
                cell.area = RRealRect(left, top, left + width, top + height);
            }
            cells.push_back(cell);
        }
    }
    return cells;
}

// Guards m_Cells against days that have no cell. The answer does not depend on the size, so a
// fixed square serves while the frame has no width yet. Each call builds the whole cell list.
bool RCalendarComponent::ShowsDay(int dayIndex) const
{
    for (const RCell& cell : GetCells(m_Frame.width > 0 ? m_Frame : RRealSize(1440, 1440)))
        if (cell.dayIndex == dayIndex)
            return true;
    return false;
}

int RCalendarComponent::HitTest(const RRealPoint& point, int& dayIndex) const
{
    // The right and bottom edges are excluded, so a point on a shared edge belongs to just one
    // cell, the one to the right or below. On a miss dayIndex is left untouched.
    for (const RCell& cell : GetCells(m_Frame))
        if (point.x >= cell.area.left && point.x < cell.area.right && point.y >= cell.area.top &&
            point.y < cell.area.bottom)
        {
            dayIndex = cell.dayIndex;
            return kCalendarHitDayCell;
        }
    return kCalendarHitNothing;
}

const RCellContents* RCalendarComponent::GetCellContents(int dayIndex) const
{
    // Null means that nothing is stored for the day. The pointer leads into the map: adding other
    // days keeps it valid, but erasing this one, clearing the cells or a successful Read does not.
    const auto found = m_Cells.find(dayIndex);
    return found == m_Cells.end() ? nullptr : &found->second;
}

void RCalendarComponent::SetCellContents(int dayIndex, std::unique_ptr<RCellContents> contents,
                                         RComponentDocument& owner)
{
    // Null contents clear the day. This comes before the check for visible days, so an entry can
    // be removed even when the current date gives it no cell.
    if (contents == nullptr)
    {
        m_Cells.erase(dayIndex);
        return;
    }
    if (!ShowsDay(dayIndex))
        return;
    // The index and the calendar pointer are overwritten, whatever the caller put there, so the
    // stored index agrees with the map key.
    contents->dayIndex = dayIndex;
    contents->calendar = &owner;
    m_Cells[dayIndex] = std::move(*contents);
}

RRealRect RCalendarComponent::GetCellArea(int dayIndex, const RRealSize& size, int areaKind) const
{
    // Text takes the top 35 percent of the cell and the picture the rest, the same split
    // RenderMonth draws with: a cell 100 high gives 0 to 35 and 35 to 100. An unknown day or area
    // kind falls through to a default rectangle.
    for (const RCell& cell : GetCells(size))
        if (cell.dayIndex == dayIndex)
        {
            if (areaKind == kCellAreaText)
                return Band(cell.area, 0, kTextPart);
            if (areaKind == kCellAreaPicture)
                return Band(cell.area, kTextPart, 1.0f);
            if (areaKind == kCellAreaWhole)
                return cell.area;
        }
    return RRealRect();
}

bool RCalendarComponent::IsFlagSet(int dayIndex, std::uint32_t flag) const
{
    const RCellContents* contents = GetCellContents(dayIndex);
    // A day without contents counts as having no flags. If several bits are passed, one of them
    // being set is enough.
    return contents != nullptr && (contents->flags & flag) != 0;
}

void RCalendarComponent::SetFlag(int dayIndex, std::uint32_t flag, bool on)
{
    if (!ShowsDay(dayIndex))
        return;
    // Indexing creates the entry if the day has none, so a day can be marked without text or
    // picture.
    RCellContents& contents = m_Cells[dayIndex];
    contents.dayIndex = dayIndex;
    // Only the given bits change: adding 2 to flags 1 gives 3, and taking 2 away again gives 1.
    contents.flags = on ? contents.flags | flag : contents.flags & ~flag;
}

// Leaves the pen and fill colour changed, so the caller has to save and restore the surface around
// it.
void RCalendarComponent::RenderCellBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                              const RCell& cell) const
{
    const RCellContents* contents = GetCellContents(cell.dayIndex);
    surface.ResetPen();
    surface.SetFillColor(contents != nullptr && (contents->flags & kCellMarkedFlag)
                             ? RColor(RSolidColor(255, 240, 160))
                             : RColor());
    surface.FillRectangle(cell.area, transform);
    surface.FrameRectangle(cell.area, transform);
}

void RCalendarComponent::RenderCellBackground(RDrawingSurface& surface, int dayIndex, const RRealSize& size,
                                              const R2dTransform& transform) const
{
    // Looks up the cell for the given size and restores the surface afterwards, because the
    // surface belongs to the caller. A day that is not shown draws nothing.
    for (const RCell& cell : GetCells(size))
        if (cell.dayIndex == dayIndex)
        {
            surface.Save();
            RenderCellBackground(surface, transform, cell);
            surface.Restore();
            return;
        }
}

// Draws the title, then the weekday initials, then the cells, all in the coordinates of the size
// the areas were computed for. Render saves and restores the surface around it.
void RCalendarComponent::RenderMonth(RDrawingSurface& surface, const R2dTransform& transform,
                                     const RIntRect& clip, const RMonthArea& month,
                                     const std::vector<RCell>& cells) const
{
    const float scale = DeviceScale(transform);
    auto place = [&](const RRealRect& rect, const RMBCString& text, float maxHeight, unsigned placement)
    {
        YFontInfo font;
        font.faceName = m_Face;
        // The text height is limited by both maxHeight and 80 percent of the rectangle, then
        // scaled to device units: limits of 240 and 80 at scale 0.1 give -8. Negative means
        // character height, as in Windows fonts, and the minimum of 1 avoids 0, which would ask
        // for a default size.
        font.height =
            -std::max<LONG>(1, LONG(std::lround(std::min(maxHeight, rect.Height() * 0.8f) * scale)));
        surface.SetFont(font);
        surface.SetTextColor(RSolidColor(kColorBlack));
        surface.PlaceTextInRect(rect, text, transform, placement | kPlaceClipToRect, nullptr);
    };
    const unsigned centred = kPlaceCenterHorizontally | kPlaceCenterVertically | kPlaceSingleLine;
    // In a yearly calendar m_Title heads the whole page, so each grid gets its month name instead.
    // A local copy is changed because m_Title must stay as it is.
    RMBCString title = m_Title;
    if (m_Span == ECalendarSpan::kYear)
        RDateTime(MakeDate(month.month, 1, m_DateTime.GetDate().GetYear()), RTime())
            .FormatString("%B", title);
    place(month.title, title, float(m_Size) * 2, centred);
    if (month.header.Height() > 0)
        for (int column = 0; column < 7; ++column)
        {
            const float width = month.header.Width() / 7;
            place(RRealRect(month.header.left + width * float(column), month.header.top,
                            month.header.left + width * float(column + 1), month.header.bottom),
                  kWeekdayInitials[column], float(m_Size), centred);
        }
    for (const RCell& cell : cells)
    {
        const RCellContents* contents = GetCellContents(cell.dayIndex);
        // The background comes first, since filling the cell later would cover its text and
        // picture.
        RenderCellBackground(surface, transform, cell);
        const RRealRect text = Band(cell.area, 0, kTextPart);
        RMBCString label = RMBCString::FromInteger(cell.dayOfMonth);
        // The note follows the day number on the same line, as in "14 Dentist". What does not fit
        // is clipped to the text band.
        if (contents != nullptr && !contents->text.IsEmpty())
            label += RMBCString(" ") + PlainText(contents->text);
        place(RRealRect(text.left + text.Width() * 0.06f, text.top, text.right, text.bottom), label,
              float(m_Size), kPlaceCenterVertically | kPlaceSingleLine);
        if (contents != nullptr && contents->graphic != nullptr)
        {
            const RRealRect picture = Band(cell.area, kTextPart, 1.0f);
            const RRealSize graphicSize = contents->graphic->GetSize();
            // The graphic's width and height are divisors below, so an empty graphic is skipped.
            if (graphicSize.width > 0 && graphicSize.height > 0)
            {
                // The smaller ratio keeps the whole picture inside the band without distortion: a
                // 100 by 100 graphic in a band of 200 by 130 is scaled by 1.3 and moved 35 to the
                // right to centre it.
                const float fit =
                    std::min(picture.Width() / graphicSize.width, picture.Height() / graphicSize.height);
                R2dTransform placed(fit, 0, 0, fit,
                                    picture.left + (picture.Width() - graphicSize.width * fit) / 2,
                                    picture.top + (picture.Height() - graphicSize.height * fit) / 2);
                // The graphic is drawn at its own size. The placement applies first and the
                // calendar's transform after it, so the order of the product matters.
                contents->graphic->Render(surface, placed * transform, clip, graphicSize);
            }
        }
    }
}

void RCalendarComponent::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                const RRealSize& size) const
{
    if (size.width <= 0 || size.height <= 0)
        return;
    surface.Save();
    surface.IntersectClipRect(RRealRect(size), transform);
    // The cells and the month areas must come from the same size, since they are matched by
    // position below.
    const std::vector<RCell> cells = GetCells(size);
    // Fills the top band that GetMonths leaves free in a yearly calendar. For the other spans
    // RenderMonth draws m_Title itself.
    if (m_Span == ECalendarSpan::kYear)
    {
        YFontInfo font;
        font.faceName = m_Face;
        font.height = -std::max<LONG>(1, LONG(std::lround(size.height * 0.05f * DeviceScale(transform))));
        surface.SetFont(font);
        surface.SetTextColor(RSolidColor(kColorBlack));
        surface.PlaceTextInRect(Band(RRealRect(size), 0, 0.08f), m_Title, transform,
                                kPlaceCenterHorizontally | kPlaceCenterVertically | kPlaceSingleLine,
                                nullptr);
    }
    for (const RMonthArea& month : GetMonths(size))
    {
        std::vector<RCell> monthCells;
        // The cell list does not say which month a cell belongs to, so in a yearly calendar each
        // cell is matched by lying inside the month's grid. The slack of 1 unit allows for
        // rounding in the edges. The other spans have one month, which takes all cells.
        for (const RCell& cell : cells)
            if (m_Span != ECalendarSpan::kYear ||
                (cell.area.left >= month.grid.left - 1 && cell.area.top >= month.grid.top - 1 &&
                 cell.area.right <= month.grid.right + 1 && cell.area.bottom <= month.grid.bottom + 1))
                monthCells.push_back(cell);
        RenderMonth(surface, transform, clip, month, monthCells);
    }
    surface.Restore();
}

// Everything is read into a copy that replaces this calendar only at the end, so an exception on
// the way leaves the calendar as it was.
void RCalendarComponent::Read(RArchive& data)
{
    std::uint32_t version = 0;
    std::uint32_t days = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint16_t year = 0;
    std::uint32_t minutes = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t timeFlag = 0;
    std::uint16_t pattern = 0;
    RMBCString title;
    RMBCString face;
    std::int32_t size = 0;
    std::uint32_t count = 0;
    data >> version >> days >> month >> day >> year >> minutes >> hour >> minute >> timeFlag >> pattern >>
        title >> face >> size >> count;
    // The time is stored both as minutes since midnight and as hour and minute, and the two must
    // agree: 870 goes only with 14 and 30.
    if (version != kFormVersion || minutes >= kMinutesPerDay || hour != minutes / 60 ||
        minute != minutes % 60 || size < kMinSize || size > kMaxSize || count > kMaxCells)
        ThrowException(kDataFormatInvalid);
    // The date is stored twice as well, so a day count that does not match month, day and year is
    // refused.
    if (RDate::GetDaysSinceBase(month, day, year) != days)
        ThrowException(kDataFormatInvalid);
    // Copying this calendar keeps the span and the frame, which are not in the data. The date has
    // to be set before the loop, because ShowsDay depends on it.
    RCalendarComponent read(*this);
    read.m_DateTime = RDateTime(RDate(days, month, day, year), RTime(minutes, hour, minute, timeFlag));
    read.m_TitlePatternId = pattern;
    read.m_Title = title;
    read.m_Face = face;
    read.m_Size = size;
    read.m_Cells.clear();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        RCellContents contents;
        std::int32_t dayIndex = 0;
        std::uint32_t graphicBytes = 0;
        data >> dayIndex >> contents.text >> contents.flags >> graphicBytes;
        // Refuses days that are not shown and repeated days. The length is checked against the
        // bytes left before the buffer is allocated, so a false length cannot cause a huge
        // allocation.
        if (!read.ShowsDay(dayIndex) || read.m_Cells.contains(dayIndex) || graphicBytes > data.GetBytesLeft())
            ThrowException(kDataFormatInvalid);
        // Zero bytes stand for a cell without a picture, and the graphic then stays unset.
        if (graphicBytes != 0)
        {
            std::vector<std::uint8_t> bytes(graphicBytes);
            data.Read(graphicBytes, bytes.data());
            contents.graphic = ReadGraphic(bytes);
        }
        contents.dayIndex = dayIndex;
        read.m_Cells[dayIndex] = std::move(contents);
    }
    *this = std::move(read);
}

// The span is not written, so the data must be read into a calendar made with the same span.
void RCalendarComponent::Write(RArchive& data) const
{
    const RDate& date = m_DateTime.GetDate();
    const RTime& time = m_DateTime.GetTime();
    data << kFormVersion << date.GetDaysSinceBase() << date.GetMonth() << date.GetDay() << date.GetYear()
         << time.GetMinutesSinceMidnight() << time.GetHour() << time.GetMinute() << time.GetFlag()
         << m_TitlePatternId << m_Title << m_Face << std::int32_t(m_Size)
         << static_cast<std::uint32_t>(m_Cells.size());
    for (const auto& [dayIndex, contents] : m_Cells)
    {
        data << std::int32_t(dayIndex) << contents.text << contents.flags;
        // A missing graphic becomes an empty vector, stored as length 0, which Read takes as no
        // picture.
        const std::vector<std::uint8_t> graphic =
            contents.graphic != nullptr ? WriteGraphic(*contents.graphic) : std::vector<std::uint8_t>();
        data << static_cast<std::uint32_t>(graphic.size());
        data.Write(static_cast<std::uint32_t>(graphic.size()), graphic.data());
    }
}

std::unique_ptr<RInterface> RCalendarComponent::GetInterface(YInterfaceId id, RComponentDocument& owner)
{
    // Each call makes a new adapter owned by the caller, and changes made through it act on this
    // calendar directly. An id not listed gives null.
    switch (id)
    {
    case kCalendarDateInterfaceId:
        return std::make_unique<RDateAccess>(*this);
    case kCalendarCellInterfaceId:
        return std::make_unique<RCellAccess>(*this, owner);
    case kFontSettingsInterfaceId:
        return std::make_unique<RFontAccess<RCalendarComponent>>(*this);
    default:
        return nullptr;
    }
}

std::unique_ptr<RComponentImplementation> RCalendarComponent::Clone() const
{
    // The copy constructor takes along the span and the frame too, which a Write and Read round
    // trip would not carry.
    return std::make_unique<RCalendarComponent>(*this);
}
