/*
 * Resolves a library name to a function table through a process-wide map of overrides, guarded by
 * one mutex. The map is searched before the built-in names, so a registration can take the place
 * of WSOCK32.DLL or of the empty name. Only table pointers are kept, so a table must outlive its
 * registration and its users. Registrations of one name must end in reverse order, because each
 * puts back what it found.
 */
#include "platform/sockets/SocketsModules.h"

#include <cctype>
#include <map>
#include <mutex>

namespace
{
std::string Folded(std::string_view name)
{
    std::string folded(name);
    // The cast matters for bytes above 127: toupper is undefined for negative values other than
    // EOF.
    for (char& c : folded)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

struct RModules
{
    std::mutex lock;
    std::map<std::string, const RSocketsTable*> tables;
};

RModules& Modules()
{
    static RModules modules;
    return modules;
}
} // namespace

const RSocketsTable* LoadSocketsModule(std::string_view name)
{
    const std::string folded = Folded(name);
    auto& modules = Modules();
    {
        std::lock_guard guard(modules.lock);
        const auto found = modules.tables.find(folded);
        if (found != modules.tables.end())
            return found->second;
    }
    if (folded.empty() || folded == "WSOCK32.DLL")
        return &PosixSocketsTable();
    return nullptr;
}

RScopedSocketsModule::RScopedSocketsModule(std::string name, const RSocketsTable* table) : fName(Folded(name))
{
    auto& modules = Modules();
    std::lock_guard guard(modules.lock);
    const auto found = modules.tables.find(fName);
    fPrevious = found == modules.tables.end() ? nullptr : found->second;
    modules.tables[fName] = table;
}

RScopedSocketsModule::~RScopedSocketsModule()
{
    auto& modules = Modules();
    std::lock_guard guard(modules.lock);
    if (fPrevious != nullptr)
        modules.tables[fName] = fPrevious;
    else
        modules.tables.erase(fName);
}
