#include "platform/system/SingleInstance.h"

#include "platform/system/StoreRoot.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

RSingleInstanceToken::RSingleInstanceToken(std::string_view name)
{
    std::string fileName;
    for (const char c : name)
        fileName.push_back(
            std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ? c : '_');
    if (!EnsureStoreRoot())
        return;
    const std::string path = StoreRoot() + fileName + ".instance";
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        fHeldByAnother = errno == EWOULDBLOCK;
        ::close(descriptor);
        return;
    }
    fDescriptor = descriptor;
}

RSingleInstanceToken::~RSingleInstanceToken()
{
    if (fDescriptor >= 0)
        ::close(fDescriptor);
}
