/*
 * Appends the border option and four reserved bytes to the base record; Write and Read must keep
 * the same order.
 */
#include "collections/RBorderBrowserContextData.h"

void RBorderBrowserContextData::Write(RArchive& data) const
{
    RBrowserContextData::Write(data);
    data << m_BorderOption << std::uint32_t(0);
}

void RBorderBrowserContextData::Read(RArchive& data)
{
    RBrowserContextData::Read(data);
    std::uint32_t reserved = 0;
    data >> m_BorderOption >> reserved;
}
