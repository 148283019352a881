/*
 * Checks the ranges of an item's three stored words, and reads and writes them in the same order.
 */
#include "projects/RIInfo.h"

#include "framework/storage/RArchive.h"

bool RIInfo::IsValid() const
{
    return m_State >= 0 && m_State < 3 && m_Active >= 0 && m_Active < 2 && m_Index == 0;
}

void RIInfo::Read(RArchive& archive)
{
    archive >> m_State >> m_Active >> m_Index;
}

void RIInfo::Write(RArchive& archive) const
{
    archive << m_State << m_Active << m_Index;
}
