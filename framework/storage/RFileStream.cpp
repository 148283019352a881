/*
 * Keeps one window of an open file in memory and serves reads and writes from it, going to the
 * disk with positioned calls that leave the descriptor's own offset alone. Read refills the window
 * through FillBuffer when it misses, Write collects changes in it, and Flush puts the changed
 * range on disk before the window moves or the file closes. Transfers of a whole buffer or more
 * skip the window. Open sets the state up; Close either commits a new version or closes the file
 * worked on in place.
 */
#include "framework/storage/RFileStream.h"

#include "platform/system/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::uint32_t kBufferCapacity = 64 * 1024;
constexpr std::uint32_t kSeekFill = 4 * 1024;

// Reads until count bytes or the end of the file; answers the bytes read.
std::size_t PreadAll(int descriptor, std::uint8_t* buffer, std::size_t count, std::uint32_t position)
{
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t got = ::pread(descriptor, buffer + done, count - done, static_cast<off_t>(position) + done);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        // End of file and an error both end the loop; callers see only a short count and judge it
        // themselves.
        if (got <= 0)
        {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void PwriteAll(int descriptor, const std::uint8_t* buffer, std::size_t count, std::uint32_t position)
{
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t put = ::pwrite(descriptor, buffer + done, count - done, static_cast<off_t>(position) + done);
        if (put < 0 && errno == EINTR)
        {
            continue;
        }
        // Zero bytes written counts as failure too, or the loop could go round for ever.
        if (put <= 0)
        {
            ThrowException(kCannotOpenOrWrite);
        }
        done += static_cast<std::size_t>(put);
    }
}
} // namespace

RFileStream::RFileStream(const RMBCString& path, std::uint32_t accessMode)
{
    Open(path, accessMode);
}

RFileStream::~RFileStream()
{
    // A new version that Close did not put in place never replaces the old file.
    Discard();
    try
    {
        Close();
    }
    catch (...)
    {
        // A destructor cannot report; callers that care call Close.
    }
}

void RFileStream::Open(const RMBCString& path, std::uint32_t accessMode)
{
    // A stream still open is closed first, which puts a pending new version in place; if that
    // throws, the new path is not touched.
    Close();
    int descriptor = -1;
    off_t size = 0;
    std::unique_ptr<CFileReplacement> replacement;
    switch (accessMode)
    {
    case 0:
    case 2:
    {
        descriptor = OpenRegularFile(path.c_str(), accessMode == 0 ? O_RDONLY : O_RDWR);
        struct stat status;
        // Positions and sizes are 32 bits wide here, so a file of 4 GB or more is refused instead
        // of having its size cut.
        if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || status.st_size > 0xFFFFFFFFll))
        {
            ::close(descriptor);
            ThrowException(kCannotOpenOrWrite);
        }
        size = descriptor >= 0 ? status.st_size : 0;
        break;
    }
    case 1:
    case 3:
    case 4:
        replacement = std::make_unique<CFileReplacement>(path.c_str());
        descriptor = replacement->GetDescriptor();
        // The test below reads errno for both ways of opening, so the replacement's error is
        // copied there.
        errno = replacement->GetError();
        break;
    default: ThrowException(kCannotOpenOrWrite);
    }
    if (descriptor < 0)
    {
        ThrowException(errno == ENOENT ? kNotFound : kCannotOpenOrWrite);
    }
    m_Path = path;
    m_Descriptor = descriptor;
    m_pReplacement = std::move(replacement);
    m_fWritable = accessMode != 0;
    m_Position = 0;
    m_Size = static_cast<std::uint32_t>(size);
    // With m_LastFillEnd at 0, a first read at position 0 counts as sequential and fills the whole
    // buffer.
    m_BufferStart = m_BufferLength = m_DirtyBegin = m_DirtyEnd = m_LastFillEnd = 0;
}

void RFileStream::Close()
{
    if (m_Descriptor < 0)
    {
        return;
    }
    bool fFailed = false;
    try
    {
        Flush();
    }
    catch (YException)
    {
        fFailed = true;
    }
    if (m_pReplacement)
    {
        // The new contents take the old file's place only when all of them are on disk.
        if (fFailed)
        {
            m_pReplacement->Abandon();
        }
        // Commit stands left of the || so that it is called after a failed flush as well; fFailed
        // then keeps the failure whatever Commit answers.
        fFailed = !m_pReplacement->Commit() || fFailed;
        m_pReplacement.reset();
    }
    else if (::close(m_Descriptor) != 0)
    {
        fFailed = true;
    }
    // The stream is released before the throw, so a second Close, such as the destructor's,
    // returns at once.
    Release();
    if (fFailed)
    {
        ThrowException(kCannotOpenOrWrite);
    }
}

void RFileStream::Discard()
{
    if (m_pReplacement)
    {
        // Bytes still waiting in the buffer are dropped unwritten.
        m_pReplacement.reset();
        Release();
    }
}

void RFileStream::Release()
{
    m_Descriptor = -1;
    m_Buffer.clear();
    m_Buffer.shrink_to_fit();
}

void RFileStream::RequireOpen() const
{
    if (m_Descriptor < 0)
    {
        ThrowException(kCannotOpenOrWrite);
    }
}

void RFileStream::Flush()
{
    if (m_Descriptor < 0 || m_DirtyEnd <= m_DirtyBegin)
    {
        return;
    }
    const std::uint32_t begin = m_DirtyBegin;
    const std::uint32_t end = m_DirtyEnd;
    m_DirtyBegin = m_DirtyEnd = 0;
    // A file position less m_BufferStart is its index in the buffer: with a window from 4096 and
    // changes in [4100, 4110), ten bytes from index 4 go to offset 4100.
    PwriteAll(m_Descriptor, m_Buffer.data() + (begin - m_BufferStart), end - begin, begin);
}

void RFileStream::FillBuffer(std::uint32_t position)
{
    // Has to come before m_BufferStart changes, because Flush finds the changed bytes relative to
    // it.
    Flush();
    m_Buffer.resize(kBufferCapacity);
    // After a fill of 65536 bytes from 0, a miss at 65536 reads 64 KB more, while a miss at 200000
    // reads 4 KB.
    const std::uint32_t fill = position == m_LastFillEnd ? kBufferCapacity : kSeekFill;
    m_BufferStart = position;
    m_BufferLength = static_cast<std::uint32_t>(PreadAll(m_Descriptor, m_Buffer.data(), fill, position));
    m_LastFillEnd = position + m_BufferLength;
    // Without this throw, Read would loop for ever on a file that became shorter after it was
    // opened.
    if (m_BufferLength == 0)
    {
        ThrowException(kDataFormatInvalid);
    }
}

void RFileStream::Read(std::uint32_t count, void* buffer)
{
    RequireOpen();
    // Compared by subtraction because m_Position + count could wrap round 32 bits.
    if (count > m_Size - m_Position)
    {
        ThrowException(kDataFormatInvalid);
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t position = m_Position;
    std::uint32_t remaining = count;
    // A read of 100 bytes with 30 left in the window copies 30, refills at the new position and
    // copies 70. m_Position moves only after the loop, so a failed read leaves it.
    while (remaining)
    {
        if (position >= m_BufferStart && position < m_BufferStart + m_BufferLength)
        {
            const std::uint32_t n = std::min(remaining, m_BufferStart + m_BufferLength - position);
            std::memcpy(out, m_Buffer.data() + (position - m_BufferStart), n);
            out += n, position += n, remaining -= n;
        }
        else if (remaining >= kBufferCapacity)
        {
            // The file is read directly here, so changes held in the window must reach it first or
            // old bytes would come back.
            Flush();
            if (PreadAll(m_Descriptor, out, remaining, position) != remaining)
            {
                ThrowException(kDataFormatInvalid);
            }
            position += remaining;
            remaining = 0;
        }
        else
        {
            FillBuffer(position);
        }
    }
    m_Position = position;
}

void RFileStream::Write(std::uint32_t count, const void* buffer)
{
    RequireOpen();
    const std::uint64_t end = static_cast<std::uint64_t>(m_Position) + count;
    if (!m_fWritable || end > 0xFFFFFFFFu)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    if (count >= kBufferCapacity)
    {
        Flush();
        // The window may overlap the range written directly, so its copy is given up.
        m_BufferLength = 0;
        PwriteAll(m_Descriptor, in, count, m_Position);
    }
    else if (count)
    {
        // A write may start inside the window or right at its end, but not beyond, since the gap
        // would hold unknown bytes. A window of 50 bytes from 1000 takes a write at 1050, not one
        // at 1060.
        const bool fFits = m_Buffer.size() == kBufferCapacity && m_Position >= m_BufferStart && m_Position <= m_BufferStart + m_BufferLength &&
                           end <= static_cast<std::uint64_t>(m_BufferStart) + kBufferCapacity;
        if (!fFits)
        {
            Flush();
            m_Buffer.resize(kBufferCapacity);
            m_BufferStart = m_Position;
            m_BufferLength = 0;
        }
        std::memcpy(m_Buffer.data() + (m_Position - m_BufferStart), in, count);
        const auto bufferEnd = static_cast<std::uint32_t>(end);
        m_BufferLength = std::max(m_BufferLength, bufferEnd - m_BufferStart);
        if (m_DirtyEnd <= m_DirtyBegin)
        {
            m_DirtyBegin = m_Position, m_DirtyEnd = bufferEnd;
        }
        else
        {
            // One range covers all changes, so [10, 20) and [40, 50) become [10, 50); the bytes
            // between are valid window contents and are written back unchanged.
            m_DirtyBegin = std::min(m_DirtyBegin, m_Position);
            m_DirtyEnd = std::max(m_DirtyEnd, bufferEnd);
        }
    }
    m_Position = static_cast<std::uint32_t>(end);
    m_Size = std::max(m_Size, m_Position);
}

void RFileStream::SeekAbsolute(std::uint32_t position)
{
    RequireOpen();
    // The end itself is allowed, so that Write can append; a position past it would leave a hole.
    if (position > m_Size)
    {
        ThrowException(kDataFormatInvalid);
    }
    m_Position = position;
}
