// The sockets libraries that a configured module name can stand for. No
// name is ever loaded as code: an empty name and "WSOCK32.DLL" (any case)
// give the POSIX table, names registered by tests give their tables, and
// every other name is a module that cannot be loaded.
#pragma once

#include "platform/sockets/Winsock.h"

#include <string>
#include <string_view>

// Null for a module that cannot be loaded.
const RSocketsTable* LoadSocketsModule(std::string_view name);

// The table over POSIX non-blocking sockets.
const RSocketsTable& PosixSocketsTable();

// Registers a table under a name for its lifetime (tests), restoring what
// the name stood for before.
class RScopedSocketsModule
{
public:
    RScopedSocketsModule(std::string name, const RSocketsTable* table);
    ~RScopedSocketsModule();
    RScopedSocketsModule(const RScopedSocketsModule&) = delete;
    RScopedSocketsModule& operator=(const RScopedSocketsModule&) = delete;

private:
    std::string fName;
    const RSocketsTable* fPrevious;
};
