/*
 * Takes the version from a compile-time constant, so the call cannot fail.
 */
#include "framework/application/RVersionInfo.h"

bool RVersionInfo::GetVersionInfo()
{
    m_VersionNumber = kProgramVersionNumber;
    return true;
}
