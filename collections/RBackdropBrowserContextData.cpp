/*
 * Extends the base record with six trailing bytes, so the base part must be written and read
 * first.
 */
#include "collections/RBackdropBrowserContextData.h"

void RBackdropBrowserContextData::Write(RArchive& data) const
{
    RBrowserContextData::Write(data);
    data << std::uint16_t(0) << std::uint32_t(0);
}

void RBackdropBrowserContextData::Read(RArchive& data)
{
    RBrowserContextData::Read(data);
    std::uint32_t reserved = 0;
    data >> m_Extra >> reserved;
}
