// Opening a file whose name came from outside (a path stored in a project, a
// file picked by the user) without ever waiting on it: a FIFO, a terminal or
// a device is refused before anything is read from it.
#pragma once

#include <string>

// accessFlags is O_RDONLY or O_RDWR. Answers a blocking, close-on-exec
// descriptor, or -1 with errno: ENOENT when nothing is there, EINVAL when it
// is not a regular file, else the open's own.
int OpenRegularFile(const std::string& path, int accessFlags);
