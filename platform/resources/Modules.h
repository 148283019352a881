// The module table: the program's own module, resource libraries, the
// built-in sockets provider and component servers, each under a module
// handle. Only component servers are code; every other name maps to data or
// to a table that the program registered, so a module named in a settings
// file is never loaded as code.
#pragma once

#include "platform/resources/ResourceName.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

using FARPROC = void (*)();

inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

// A bare file name opens <program folder>/<name> as a resource library;
// "WSOCK32.DLL" and the empty name open the registered sockets provider;
// anything else (paths included) is not found.
HMODULE LoadLibrary(LPCSTR fileName);
// As a data file only resource libraries open.
HMODULE LoadLibraryEx(LPCSTR fileName, HANDLE file, DWORD flags);
BOOL FreeLibrary(HMODULE module);
// A loaded module by name (case-insensitive); null names the program.
HMODULE GetModuleHandle(LPCSTR moduleName);
// Copies the module's path, truncated to size - 1 bytes and terminated;
// answers the bytes copied, or size when the path was truncated, 0 on error.
DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size);
// Sockets provider and component servers only; never a resource library.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

class ResourceLibrary;

struct NamedProc
{
    std::string name;
    FARPROC proc = nullptr;
};

class ModuleTable
{
public:
    // The program's own resources, packed into the executable at build time
    // (designer_embed_resources). False when the bytes are not a library.
    static bool RegisterProgramResources(std::span<const std::byte> library);
    // The functions "WSOCK32.DLL" answers from now on; an empty table
    // removes the provider. Modules loaded before keep the table they had.
    static void RegisterSocketsProvider(std::vector<NamedProc> table);
    // Opens a component server, only by absolute path to a file under the
    // program folder's Components/ (links followed).
    static HMODULE LoadComponentServer(const std::filesystem::path& path);

    static HINSTANCE ProgramModule();
    // The resources of a module (null is the program); null when none.
    static std::shared_ptr<const ResourceLibrary> Library(HMODULE module);
    // The handle of one entry of a module's library, and back.
    static HRSRC ResourceHandle(HMODULE module, std::size_t index);
    struct Resource
    {
        HMODULE module;
        std::shared_ptr<const ResourceLibrary> library;
        std::size_t index = 0;
    };
    static std::optional<Resource> FindHandle(HRSRC resource);
};
