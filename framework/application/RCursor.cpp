#include "framework/application/RCursor.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/resources/RResourceManager.h"

#include <utility>

namespace
{
RCursorSink& Sink()
{
    static RCursorSink sink;
    return sink;
}

// The cursor wait cursors use before the application made its own.
RCursor& FallbackCursor()
{
    static RCursor cursor;
    return cursor;
}
} // namespace

RCursorSink RCursor::SetCursorSink(RCursorSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

bool RCursor::SetCursor(YResourceId id)
{
    std::optional<CursorResource> resource = RResourceManager::GetResourceManager().GetResourceCursor(id);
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
    if (m_WaitCount++ == 0)
        Show();
}

void RCursor::EndWait()
{
    if (m_WaitCount > 0 && --m_WaitCount == 0)
        Show();
}

void RCursor::Show() const
{
    if (Sink())
        Sink()(m_WaitCount > 0, m_Resource ? &*m_Resource : nullptr);
}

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
