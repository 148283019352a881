/*
 * Takes the switch "p" or "P" as a print request and leaves every other parameter to the base
 * class.
 */
#include "framework/application/RCommandLineInfo.h"

#include <cstring>

void RCommandLineInfo::ParseParam(const char* param, BOOL isSwitch, BOOL last)
{
    if (isSwitch && param != nullptr && (std::strcmp(param, "p") == 0 || std::strcmp(param, "P") == 0))
    {
        m_fPrint = true;
        return;
    }
    CCommandLineInfo::ParseParam(param, isSwitch, last);
}
