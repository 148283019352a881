// The application's shared cursor: a cursor resource shown over the
// program's windows, or the wait cursor while any RWaitCursor lives. The
// window layer shows the shape it is told through the cursor sink, which
// starts as the platform's SetCursor.
#pragma once

#include "framework/core/StringSource.h"
#include "platform/resources/ImageResources.h"

#include <functional>
#include <optional>

// Told the shape to show: wait, else the resource, else the arrow (null).
using RCursorSink = std::function<void(bool wait, const CursorResource* resource)>;

class RCursor
{
public:
    // Answers the sink it replaces; an empty sink shows nothing.
    static RCursorSink SetCursorSink(RCursorSink sink);

    // False, keeping the cursor, when the resource manager has no such cursor.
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
