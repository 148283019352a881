// A byte archive on a file, buffered so that many small reads and writes cost
// about as much as one large one.
// Access modes: 0 read an existing file; 1 write a new file, or a new version
// of one; 2 read and write an existing file in place; 3 and 4 as 1. Only
// regular files are opened, never a FIFO or device. A new version goes to a
// temporary file beside the old and replaces it on Close; if Close is not
// reached or fails, the old file stays as it was. A missing file gives
// kNotFound, any other failure to open or write kCannotOpenOrWrite, a short
// read kDataFormatInvalid.
#pragma once

#include "framework/storage/RArchive.h"
#include "framework/text/RMBCString.h"
#include "platform/system/FileReplacement.h"

#include <cstring>
#include <memory>
#include <vector>

class RFileStream : public RArchive
{
public:
    RFileStream() = default;
    RFileStream(const RMBCString& path, std::uint32_t accessMode);
    ~RFileStream() override;
    RFileStream(const RFileStream&) = delete;
    RFileStream& operator=(const RFileStream&) = delete;

    void Open(const RMBCString& path, std::uint32_t accessMode);
    // Writes out what is buffered and closes the file, putting a new version
    // in place; a failed write throws.
    void Close();
    // Closes a new version without putting it in place; in place files stay open.
    void Discard();
    bool IsOpen() const { return m_Descriptor >= 0; }
    bool IsWritable() const { return m_fWritable; }
    const RMBCString& GetPath() const { return m_Path; }

    void Read(std::uint32_t count, void* buffer) override;
    void Write(std::uint32_t count, const void* buffer) override;
    std::uint32_t GetPosition() const override { return m_Position; }
    void SeekAbsolute(std::uint32_t position) override;
    std::uint32_t GetSize() const override { return m_Size; }

    // Writes out what is buffered, keeping the file open.
    void Flush();

    // Read at a position: what SeekAbsolute and Read do, without the virtual
    // calls, for readers that keep their own positions (chunk storage).
    void ReadAt(std::uint32_t position, std::uint32_t count, void* buffer)
    {
        if (position >= m_BufferStart && count <= m_BufferLength &&
            position - m_BufferStart <= m_BufferLength - count)
        {
            std::memcpy(buffer, m_Buffer.data() + (position - m_BufferStart), count);
            m_Position = position + count;
            return;
        }
        SeekAbsolute(position);
        Read(count, buffer);
    }

private:
    void RequireOpen() const;
    void Release();
    void FillBuffer(std::uint32_t position);

    RMBCString m_Path;
    int m_Descriptor = -1;
    std::unique_ptr<CFileReplacement> m_pReplacement; // modes 1, 3 and 4
    bool m_fWritable = false;
    std::uint32_t m_Position = 0;
    std::uint32_t m_Size = 0;
    // One window of the file: m_BufferLength bytes from m_BufferStart, of which
    // [m_DirtyBegin, m_DirtyEnd) still have to be written.
    std::vector<std::uint8_t> m_Buffer;
    std::uint32_t m_BufferStart = 0;
    std::uint32_t m_BufferLength = 0;
    std::uint32_t m_DirtyBegin = 0;
    std::uint32_t m_DirtyEnd = 0;
    // End of the last window read: a miss there is a sequential read and
    // fills the whole buffer, a miss elsewhere (a seek to the next chunk
    // header) reads only a little, so skipped data is never read.
    std::uint32_t m_LastFillEnd = 0;
};
