#include "framework/merge/RTabDelimitedReader.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace
{
constexpr std::uint32_t kChunkBytes = 64 * 1024;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes a sequence with this lead byte takes (1 for anything that is no lead
// of a longer sequence).
std::size_t SequenceLength(char lead)
{
    const auto byte = static_cast<unsigned char>(lead);
    if ((byte & 0xE0) == 0xC0)
    {
        return 2;
    }
    if ((byte & 0xF0) == 0xE0)
    {
        return 3;
    }
    if ((byte & 0xF8) == 0xF0)
    {
        return 4;
    }
    return 1;
}

// Where a sequence that the end of text cuts short begins, or text.size()
// when the last sequence is whole.
std::size_t StartOfCutSequence(std::string_view text)
{
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back)
    {
        const std::size_t at = text.size() - back;
        if (!IsContinuationByte(text[at]))
        {
            return SequenceLength(text[at]) > back ? at : text.size();
        }
    }
    return text.size();
}

// True when the bytes of first, then everything from the storage's position
// to its end, are UTF-8.
bool RestIsUtf8(std::string_view first, RStorage& storage)
{
    std::string window;
    std::string pending;
    std::vector<char> chunk(kChunkBytes);
    std::uint32_t left = storage.GetBytesLeft();
    for (bool fFirst = true; fFirst || left > 0; fFirst = false)
    {
        window.assign(pending);
        if (fFirst)
        {
            window.append(first);
        }
        else
        {
            const std::uint32_t count = std::min(left, kChunkBytes);
            storage.Read(count, chunk.data());
            left -= count;
            window.append(chunk.data(), count);
        }
        const std::size_t cut = left > 0 ? StartOfCutSequence(window) : window.size();
        if (!IsValidUtf8(std::string_view(window).substr(0, cut)))
        {
            return false;
        }
        pending.assign(window, cut, std::string::npos);
    }
    return true;
}
} // namespace

RTabDelimitedReader::RTabDelimitedReader(RStorage& storage)
    : m_Storage(storage), m_StreamPosition(storage.GetPosition())
{
}

bool RTabDelimitedReader::Continues(const RStorage& storage) const
{
    return &storage == &m_Storage && storage.GetPosition() == m_StreamPosition;
}

bool RTabDelimitedReader::Fill()
{
    const std::uint32_t count = std::min(m_Storage.GetBytesLeft(), kChunkBytes);
    if (count == 0)
    {
        return false;
    }
    m_Buffer.resize(kChunkBytes);
    m_Storage.Read(count, m_Buffer.data());
    m_StreamPosition = m_Storage.GetPosition();
    m_Next = 0;
    m_Length = count;
    return true;
}

void RTabDelimitedReader::DecideEncoding(std::size_t firstNonAscii)
{
    // Everything before this byte was ASCII, which both encodings read alike,
    // so the rest of the text alone decides.
    const std::string_view buffered(m_Buffer.data() + firstNonAscii, m_Length - firstNonAscii);
    m_eEncoding = RestIsUtf8(buffered, m_Storage) ? kUtf8 : kCp1252;
    m_Storage.SeekAbsolute(m_StreamPosition);
}

RTabDelimitedReader::EDelimiter RTabDelimitedReader::ReadField(RMBCString& text)
{
    m_Field.clear();
    bool fCut = false;
    EDelimiter delimiter = kDataEnd;
    for (;;)
    {
        if (m_Next == m_Length && !Fill())
        {
            break;
        }
        // Take the run of plain bytes up to the next delimiter in one step.
        const char* const start = m_Buffer.data() + m_Next;
        const char* const stop = m_Buffer.data() + m_Length;
        const char* at = start;
        while (at != stop && *at != '\t' && *at != '\n' && *at != '\r')
        {
            if (m_eEncoding == kUndecided && static_cast<unsigned char>(*at) >= 0x80)
            {
                DecideEncoding(static_cast<std::size_t>(at - m_Buffer.data()));
            }
            ++at;
        }
        const std::size_t run = static_cast<std::size_t>(at - start);
        const std::size_t room = kMaxFieldBytes - m_Field.size();
        m_Field.append(start, std::min(run, room));
        fCut = fCut || run > room;
        m_Next += run;
        if (at == stop)
        {
            continue;
        }
        const char c = *at;
        ++m_Next;
        if (c == '\r')
        {
            // CR LF is one line end.
            if ((m_Next < m_Length || Fill()) && m_Buffer[m_Next] == '\n')
            {
                ++m_Next;
            }
        }
        delimiter = c == '\t' ? kFieldEnd : kLineEnd;
        break;
    }
    if (m_eEncoding != kCp1252)
    {
        if (fCut)
        {
            // Keep whole characters only.
            m_Field.resize(StartOfCutSequence(m_Field));
        }
        text = RMBCString(m_Field);
    }
    else
    {
        text = RMBCString::FromCp1252(m_Field);
    }
    return delimiter;
}
