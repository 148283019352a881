// Reads the fields of tab-delimited text from a storage, through a buffer.
// The text is taken as UTF-8 when all of it, from where reading starts to
// the end, is valid UTF-8, and as the Western code page otherwise; so one
// stray byte never turns part of a list into mojibake and part not. The
// check runs once, at the first byte that is not ASCII, so ASCII text is
// read in one pass.
#pragma once

#include "framework/storage/RStorage.h"
#include "framework/text/RMBCString.h"

#include <cstdint>
#include <string>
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

    explicit RTabDelimitedReader(RStorage& storage);

    // True when this reader goes on where the storage stands: the same
    // storage, not moved since the reader last read from it.
    bool Continues(const RStorage& storage) const;

    EDelimiter ReadField(RMBCString& text);

private:
    enum EEncoding : std::uint8_t
    {
        kUndecided, // only ASCII seen so far
        kUtf8,
        kCp1252,
    };

    bool Fill();
    // Reads ahead from the buffer position to the end of the storage, and
    // comes back.
    void DecideEncoding(std::size_t firstNonAscii);

    RStorage& m_Storage;
    EEncoding m_eEncoding = kUndecided;
    std::uint32_t m_StreamPosition = 0;
    std::vector<char> m_Buffer;
    std::size_t m_Next = 0;
    std::size_t m_Length = 0;
    std::string m_Field;
};
