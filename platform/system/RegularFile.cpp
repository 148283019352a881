/*
 * Opens a path in non-blocking mode, keeps the descriptor only for a regular file and then
 * restores blocking mode; failures give -1 with errno set.
 */
#include "platform/system/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& path, int accessFlags)
{
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int descriptor = ::open(path.c_str(), accessFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    int error = 0;
    if (::fstat(descriptor, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = EINVAL;
    else
    {
        const int flags = ::fcntl(descriptor, F_GETFL);
        if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
            error = errno;
    }
    if (error != 0)
    {
        ::close(descriptor);
        // Set after close, which may itself change errno. Anything but a regular file reports
        // EINVAL.
        errno = error;
        return -1;
    }
    return descriptor;
}
