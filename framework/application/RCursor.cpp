/*
 * Keeps the current cursor shape and a count of running waits, and tells a replaceable sink what
 * to show when either changes. The default sink turns that into a platform cursor. RWaitCursor
 * raises the count for its lifetime, and the chosen shape comes back when the count returns to 0.
 */
#include "framework/application/RCursor.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/resources/RResourceManager.h"
#include "platform/bitmaps/Cursors.h"

#include <utility>

namespace
{
// Shows the shape on the program's windows; a resource cursor keeps its
// handle until the next shape replaces it.
void ShowOnWindows(bool wait, const CursorResource* resource, YResourceId id)
{
    static HCURSOR made;
    HCURSOR shape;
    if (wait)
        shape = LoadCursor(HINSTANCE(), IDC_WAIT);
    else if (resource)
        shape = CreateCursorFromResource(*resource);
    else if (IsStandardCursorId(id))
        shape = LoadCursor(HINSTANCE(), MAKEINTRESOURCE(id));
    // Covers id 0 as well as a shape that could not be loaded or created.
    if (!shape)
        shape = LoadCursor(HINSTANCE(), IDC_ARROW);
    SetCursor(shape);
    // The handle kept from an earlier call is destroyed only after SetCursor has put another shape
    // in its place.
    if (made && made != shape)
        DestroyCursor(made);
    made = !wait && resource ? shape : HCURSOR();
}

RCursorSink& Sink()
{
    static RCursorSink sink = &ShowOnWindows;
    return sink;
}

// The cursor wait cursors use before the application made its own.
RCursor& FallbackCursor()
{
    static RCursor cursor;
    return cursor;
}
} // namespace

bool IsStandardCursorId(YResourceId id)
{
    // Accepts the whole range from 32512 to 32650, including ids the header does not name.
    return id >= kArrowCursorId && id <= 32650;
}

RCursorSink RCursor::SetCursorSink(RCursorSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

bool RCursor::SetCursor(YResourceId id)
{
    if (IsStandardCursorId(id))
    {
        m_Id = id;
        m_Resource.reset();
        Show();
        return true;
    }
    std::optional<CursorResource> resource = RResourceManager::GetResourceManager().GetResourceCursor(id);
    // Nothing has been changed yet, so the old cursor stays as it was.
    if (!resource)
        return false;
    m_Id = id;
    m_Resource = std::move(resource);
    Show();
    return true;
}

void RCursor::ClearCursor()
{
    m_Id = 0;
    m_Resource.reset();
    Show();
}

void RCursor::BeginWait()
{
    // Only the first of nested waits changes the shape; a shape set meanwhile is stored and
    // appears when the last wait ends.
    if (m_WaitCount++ == 0)
        Show();
}

void RCursor::EndWait()
{
    // An EndWait without a BeginWait is ignored, so the count never drops below 0.
    if (m_WaitCount > 0 && --m_WaitCount == 0)
        Show();
}

void RCursor::Show() const
{
    if (Sink())
        Sink()(m_WaitCount > 0, m_Resource ? &*m_Resource : nullptr, m_Id);
}

// The cursor is chosen once and remembered, so the destructor ends the wait on the same object
// even if the global pointer has changed since.
RWaitCursor::RWaitCursor()
    : m_pCursor(RApplication::m_gsApplicationGlobals.m_pCursor
                    ? RApplication::m_gsApplicationGlobals.m_pCursor
                    : &FallbackCursor())
{
    m_pCursor->BeginWait();
}

RWaitCursor::~RWaitCursor()
{
    m_pCursor->EndWait();
}
