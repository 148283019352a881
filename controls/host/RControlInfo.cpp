/*
 * Deletes the page's window object only when the entry owns it.
 */
#include "controls/host/RControlInfo.h"

#include "platform/dialogs/CDialog.h"

RControlInfo::~RControlInfo()
{
    if (m_fOwnsWindow)
        delete m_pWindow;
}
