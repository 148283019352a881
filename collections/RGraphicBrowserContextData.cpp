/*
 * Streams the browser's state behind the base record in one field order that Write and Read must
 * share, and ties that stream to a component under kRecordTag. Page, type and keyword field are
 * 32-bit members stored as single bytes, so only values up to 255 survive.
 */
#include "collections/RGraphicBrowserContextData.h"


void RGraphicBrowserContextData::Write(RArchive& data) const
{
    RBrowserContextData::Write(data);
    data << static_cast<std::uint8_t>(m_Page);
    data << m_KeywordText;
    data << static_cast<std::uint8_t>(m_GraphicType) << std::uint8_t(0) << std::uint8_t(0) << kVersion;
    data << static_cast<std::uint8_t>(m_KeywordField);
    data << m_NameText;
    data << m_Theme << m_SortOrder << std::uint32_t(0);
}

void RGraphicBrowserContextData::Read(RArchive& data)
{
    RBrowserContextData::Read(data);
    // Locals of the stored width: reading straight into the 32-bit members would take four bytes
    // instead of one.
    std::uint8_t page = 0;
    std::uint8_t graphicType = 0;
    std::uint8_t reserved = 0;
    std::uint32_t version = 0;
    data >> page;
    data >> m_KeywordText;
    data >> graphicType >> reserved >> reserved >> version;
    m_Page = page;
    m_GraphicType = graphicType;
    if (version == 0)
    {
        return;
    }
    std::uint8_t keywordField = 0;
    std::uint32_t dropped = 0;
    data >> keywordField;
    data >> m_NameText;
    data >> m_Theme >> m_SortOrder >> dropped;
    m_KeywordField = keywordField;
}

void RGraphicBrowserContextData::WriteTo(RComponentDocument& component) const
{
    WriteRecordTo(component, kRecordTag);
}

void RGraphicBrowserContextData::ReadFrom(const RComponentDocument& component)
{
    ReadRecordFrom(component, kRecordTag);
}
