/*
 * Adds a 4-byte word behind the base record and consumes it again, leaving the archive just past
 * the record.
 */
#include "collections/RFramesBrowserContextData.h"

void RFramesBrowserContextData::Write(RArchive& data) const
{
    RBrowserContextData::Write(data);
    data << std::uint32_t(0);
}

void RFramesBrowserContextData::Read(RArchive& data)
{
    RBrowserContextData::Read(data);
    std::uint32_t reserved = 0;
    data >> reserved;
}
