// The application's shared cursor: a cursor resource shown over the
// program's windows, or the wait cursor while any RWaitCursor lives. The
// window layer shows the shape it is told through the cursor sink, which
// starts as the platform's SetCursor.
#pragma once

#include "framework/core/StringSource.h"
#include "platform/resources/ImageResources.h"

#include <functional>
#include <optional>

// The platform's standard shapes, shown without a resource.
inline constexpr YResourceId kArrowCursorId = 32512;
inline constexpr YResourceId kTextCursorId = 32513;
inline constexpr YResourceId kCrossCursorId = 32515;
inline constexpr YResourceId kSizeNwseCursorId = 32642;
inline constexpr YResourceId kSizeNeswCursorId = 32643;
inline constexpr YResourceId kSizeWeCursorId = 32644;
inline constexpr YResourceId kSizeNsCursorId = 32645;
inline constexpr YResourceId kSizeAllCursorId = 32646;
bool IsStandardCursorId(YResourceId id);

// Told the shape to show: wait, else the resource, else the standard shape
// id names, else the arrow (null resource, id 0).
using RCursorSink = std::function<void(bool wait, const CursorResource* resource, YResourceId id)>;

class RCursor
{
public:
    // Answers the sink it replaces; an empty sink shows nothing.
    static RCursorSink SetCursorSink(RCursorSink sink);

    // A standard shape, or a cursor resource; false, keeping the cursor,
    // when the resource manager has no such cursor.
    bool SetCursor(YResourceId id);
    // Back to the arrow.
    void ClearCursor();
    YResourceId GetCursorId() const { return m_Id; }

    void BeginWait();
    void EndWait();
    bool IsWaiting() const { return m_WaitCount > 0; }

private:
    void Show() const;

    YResourceId m_Id = 0;
    std::optional<CursorResource> m_Resource;
    int m_WaitCount = 0;
};

// Shows the wait cursor of the application's cursor for its lifetime.
class RWaitCursor
{
public:
    RWaitCursor();
    ~RWaitCursor();
    RWaitCursor(const RWaitCursor&) = delete;
    RWaitCursor& operator=(const RWaitCursor&) = delete;

private:
    RCursor* m_pCursor;
};
