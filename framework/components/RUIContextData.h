// The state a browser or editor keeps with a component it made (which item,
// which tab), so reopening the component opens it where it was. Each writer
// stores one record under its own tag; reading a record checks the tag and
// stays inside the record, so a short record or one made by another browser
// throws kDataFormatInvalid and the reader keeps its defaults.
#pragma once

#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"

#include <cstdint>
#include <vector>

class RUIContextData
{
public:
    bool IsEmpty() const { return m_Bytes.empty(); }
    void Empty() { m_Bytes.clear(); }

    // Replaces the data by one record: tag, then the bytes of body.
    void WriteRecord(YChunkTag tag, const RBufferStream& body);
    // A stream over the record's body, positioned at its start. No record,
    // or one under another tag, throws kDataFormatInvalid.
    RBufferStream ReadRecord(YChunkTag tag) const;

    // The stored form, whole, for files and clipboards.
    const std::vector<std::uint8_t>& GetBytes() const { return m_Bytes; }
    // Takes stored bytes as they are; whether they hold a record of a
    // reader's tag is decided when it reads.
    void SetBytes(std::vector<std::uint8_t> bytes) { m_Bytes = std::move(bytes); }

    friend bool operator==(const RUIContextData&, const RUIContextData&) = default;

private:
    std::vector<std::uint8_t> m_Bytes;
};
