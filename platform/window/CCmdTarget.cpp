/*
 * Finds and calls the handler for a command or notification by walking static tables from the
 * object's own class up to the root. OnCmdMsg unpacks the code, asks FindMessageEntry for a match,
 * and then either reports the handler or calls it.
 */
#include "platform/window/CCmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {AFX_MSGMAP_ENTRY{}};
    static const AFX_MSGMAP map{nullptr, entries};
    return &map;
}

// GetMessageMap is virtual, so the search starts at the most derived class and its entry hides a
// matching one in a base. The root map has no base function, which ends the walk.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    const bool routed = message == WM_COMMAND || message == WM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr)
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->handler; ++entry)
            if (entry->message == message && entry->code == code &&
                (!routed || (id >= entry->firstId && id <= entry->lastId)))
                return entry;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const bool notify = HIWORD(static_cast<UINT>(code)) == WM_NOTIFY;
    const UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    // An update request's code of -1 has 0xFFFF in its high word, not WM_NOTIFY, so it stays a
    // command and keeps its full value.
    const UINT entryCode = notify ? LOWORD(static_cast<UINT>(code)) : static_cast<UINT>(code);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, entryCode, id);
    if (!entry)
        return FALSE;
    if (handlerInfo)
    {
        handlerInfo->target = this;
        handlerInfo->handler = entry->handler;
        return TRUE;
    }
    MSG routed;
    routed.message = message;
    if (notify)
    {
        auto* info = static_cast<AFX_NOTIFY*>(extra);
        routed.wParam = id;
        routed.lParam = reinterpret_cast<LPARAM>(info ? info->header : nullptr);
        const LRESULT result = (this->*entry->handler)(routed);
        if (info && info->result)
            *info->result = result;
    }
    else
    {
        routed.wParam = MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code));
        routed.lParam = reinterpret_cast<LPARAM>(extra);
        (this->*entry->handler)(routed);
    }
    return TRUE;
}
