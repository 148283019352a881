/*
 * Creates an empty, uniquely named file, opens it through RFileStream to read and write in place,
 * and closes it on destruction, deleting it if asked.
 */
#include "framework/storage/RTempFileBuffer.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
RMBCString CreateTempFile()
{
    const char* folder = std::getenv("TMPDIR");
    std::string path = (folder && *folder) ? folder : "/tmp";
    if (path.back() != '/')
    {
        path += '/';
    }
    path += "designerXXXXXX";
    // mkstemp writes the final name over the X characters in path and creates the file, which
    // access mode 2 needs to find.
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0)
    {
        ThrowException(kCannotOpenOrWrite);
    }
    ::close(descriptor);
    return RMBCString(path);
}
} // namespace

RTempFileBuffer::RTempFileBuffer(bool fDeleteOnDestruction)
    : RFileStream(CreateTempFile(), 2), m_fDeleteOnDestruction(fDeleteOnDestruction)
{
}

RTempFileBuffer::~RTempFileBuffer()
{
    const RMBCString path = GetPath();
    try
    {
        Close();
    }
    catch (...)
    {
        // Nothing to report from a destructor.
    }
    if (m_fDeleteOnDestruction)
    {
        ::unlink(path.c_str());
    }
}
