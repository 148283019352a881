// Reads the fields of tab-delimited text from a storage, through a buffer.
// The text is taken as UTF-8 when all of it, from where reading starts to
// the end, is valid UTF-8, and as the Western code page otherwise; so one
// stray byte never turns part of a list into mojibake and part not.
#pragma once

#include "framework/storage/RStorage.h"
#include "framework/text/RMBCString.h"

#include <cstdint>
#include <vector>

class RTabDelimitedReader
{
public:
    enum EDelimiter : std::uint8_t
    {
        kFieldEnd = 0, // a tab: more fields follow on the line
        kLineEnd = 1,  // LF, CR LF or a lone CR
        kDataEnd = 2,
    };

    // Longest field kept, in bytes of the file; the rest of a longer field is
    // skipped.
    static constexpr std::size_t kMaxFieldBytes = 65535;

    // Scans the rest of the storage for its encoding and comes back to the
    // current position.
    explicit RTabDelimitedReader(RStorage& storage);

    // True when this reader goes on where the storage stands: the same
    // storage, not moved since the reader last read from it.
    bool Continues(const RStorage& storage) const;

    EDelimiter ReadField(RMBCString& text);

private:
    bool Fill();

    RStorage& m_Storage;
    bool m_fUtf8 = true;
    std::uint32_t m_StreamPosition = 0;
    std::vector<char> m_Buffer;
    std::size_t m_Next = 0;
    std::size_t m_Length = 0;
    std::string m_Field;
};
