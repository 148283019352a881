// One page of a host dialog: its window, the template it is made from (then
// its control id) and the placeholder control whose place it takes.
#pragma once

#include "platform/WinTypes.h"

class CDialog;

class RControlInfo
{
public:
    static constexpr UINT kUnset = 0xFFFFFFFF;

    RControlInfo(CDialog* window, UINT templateId, UINT placeholderId)
        : m_uId(templateId), m_pWindow(window), m_uPlaceholderId(placeholderId)
    {
    }
    virtual ~RControlInfo();
    RControlInfo(const RControlInfo&) = delete;
    RControlInfo& operator=(const RControlInfo&) = delete;

    UINT m_uId = kUnset;
    CDialog* m_pWindow = nullptr;
    UINT m_uPlaceholderId = kUnset;
    BOOL m_fOwnsWindow = FALSE;
};
