/*
 * Stores the orientation byte and a zero word behind the base record, and reads them in the same
 * order.
 */
#include "collections/RLineBrowserContextData.h"

void RLineBrowserContextData::Write(RArchive& data) const
{
    RBrowserContextData::Write(data);
    data << m_Vertical << std::uint32_t(0);
}

void RLineBrowserContextData::Read(RArchive& data)
{
    RBrowserContextData::Read(data);
    std::uint32_t reserved = 0;
    data >> m_Vertical >> reserved;
}
