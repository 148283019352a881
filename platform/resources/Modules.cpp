/*
 * Keeps one process-wide table of modules and answers the Win32-style module calls from it. A load
 * either raises the reference count of a listed module or adds one under a fresh id, and
 * FreeLibrary removes the entry when the count reaches zero. Resource handles come from a second
 * number range, handed out in one block per library, so a handle alone leads back to its module
 * and entry. One mutex guards the table, and the helpers that take or belong to Table expect the
 * caller to hold it. Libraries are handed out as shared pointers, so they can outlive their
 * module.
 */
#include "platform/resources/Modules.h"

#include "platform/system/Files.h"

#include "platform/resources/ResourceLibrary.h"
#include "platform/text/Utf8.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kSocketsName = "WSOCK32.DLL";
// Handles at or below 32 mean failure to callers of the loading calls, so
// ids start well above; they are never reused, so a stale handle stays dead.
constexpr std::uint32_t kFirstModuleId = 0x1000;

enum class ModuleKind
{
    kProgram,
    kResourceLibrary,
    kSocketsProvider,
    kComponentServer,
};

// The kind decides which fields are filled: library for the program and resource libraries, procs
// for the sockets provider, code for a component server. A resourceBase of 0 means the module has
// no resource handles.
struct Module
{
    ModuleKind kind = ModuleKind::kProgram;
    std::string name;
    fs::path path;
    int references = 1;
    std::shared_ptr<const ResourceLibrary> library;
    std::uint32_t resourceBase = 0;
    std::shared_ptr<const std::map<std::string, FARPROC>> procs;
    void* code = nullptr;
};

// Folds only a to z, so the answer does not depend on the locale and other bytes must match
// exactly. Names of different length are never equal.
bool SameName(std::string_view left, std::string_view right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char a, char b)
                      {
                          auto upper = [](char c)
                          { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
                          return upper(a) == upper(b);
                      });
}

// Writes out an unfilled builder and reads the result back, which gives the program a library
// object to answer from until its own resources are registered.
std::shared_ptr<const ResourceLibrary> EmptyLibrary()
{
    auto read = ResourceLibrary::Read(ResourceLibraryBuilder().Write());
    return std::make_shared<const ResourceLibrary>(std::move(*read.library));
}

fs::path ExecutablePath()
{
    std::error_code error;
    const fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

std::shared_ptr<const ResourceLibrary> ReadLibraryFile(const fs::path& path)
{
    std::error_code error;
    // A directory can be opened as a stream on Linux, so the file type is tested first. Each
    // failure here, including bytes that are not a library, ends as null.
    if (!fs::is_regular_file(path, error))
        return nullptr;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return nullptr;
    std::vector<char> text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span(text));
    auto read = ResourceLibrary::Read(std::vector<std::byte>(bytes.begin(), bytes.end()));
    if (!read.library)
        return nullptr;
    return std::make_shared<const ResourceLibrary>(std::move(*read.library));
}

// A path is under folder when, with links followed, folder is a proper
// prefix of it component by component.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    // For the folder /app/Components, /app/Components/a.so uses up the folder and has a part left,
    // so it is inside. /app/ComponentsOld/a.so differs in its second name and is not, though a
    // plain text prefix test would accept it. The folder itself has no part left and is refused
    // too.
    const auto [folderEnd, pathIt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folderEnd == folder.end() && pathIt != path.end();
}

class Table
{
public:
    static Table& Instance()
    {
        // Built on first use, because RegisterProgramResources can be called from another file's
        // static initialiser, before globals defined here would be ready.
        static Table table;
        return table;
    }

    std::mutex mutex;
    // Map nodes do not move, so a Module pointer stays valid while others are added, until its own
    // entry is removed.
    std::map<std::uint32_t, Module> modules;
    // First resource handle of each module with resources, for the way back.
    std::map<std::uint32_t, std::uint32_t> resourceBases;
    std::shared_ptr<const std::map<std::string, FARPROC>> socketsProcs;
    const std::uint32_t programId = kFirstModuleId;

    Module* Find(HMODULE handle)
    {
        const auto found = modules.find(handle ? handle.id : programId);
        return found == modules.end() ? nullptr : &found->second;
    }

    Module* FindByName(std::string_view name, std::optional<ModuleKind> kind = std::nullopt)
    {
        // The program is skipped, so its own name finds nothing. Ids rise with each load, so among
        // equal names the earliest loaded wins.
        for (auto& [id, module] : modules)
            if (module.kind != ModuleKind::kProgram && (!kind || module.kind == *kind) &&
                SameName(module.name, name))
                return &module;
        return nullptr;
    }

    // Compares addresses, so the argument must be a reference into the table; a copy gives a null
    // handle.
    HMODULE Handle(const Module& module) const
    {
        for (const auto& [id, candidate] : modules)
            if (&candidate == &module)
                return HMODULE(id);
        return {};
    }

    HMODULE Add(Module module)
    {
        const std::uint32_t id = nextModuleId_++;
        auto& added = modules.emplace(id, std::move(module)).first->second;
        // The pointer is passed by value, so the module's own field can be handed in even though
        // AssignResources overwrites it.
        AssignResources(id, added, added.library);
        return HMODULE(id);
    }

    // Gives the module a new block of resource handles. With nextResourceId_ at 1 and three
    // entries, the base is 1, the entries get 2, 3 and 4, and the next block starts at 5. A
    // replaced library's numbers are not handed out again, so its old handles stop resolving
    // instead of pointing at new entries.
    void AssignResources(std::uint32_t id, Module& module, std::shared_ptr<const ResourceLibrary> library)
    {
        if (module.resourceBase != 0)
            resourceBases.erase(module.resourceBase);
        module.library = std::move(library);
        module.resourceBase = 0;
        if (!module.library)
            return;
        module.resourceBase = nextResourceId_;
        nextResourceId_ += static_cast<std::uint32_t>(module.library->Entries().size()) + 1;
        resourceBases.emplace(module.resourceBase, id);
    }

    void Remove(std::uint32_t id)
    {
        // The id must be in the table, as the result is used without a test.
        const auto found = modules.find(id);
        if (found->second.resourceBase != 0)
            resourceBases.erase(found->second.resourceBase);
        modules.erase(found);
    }

    // The one program folder of the platform layer, settable for tests.
    static fs::path ProgramFolder() { return fs::path(::ProgramFolder()); }

private:
    Table()
    {
        Module program;
        program.kind = ModuleKind::kProgram;
        program.name = ExecutablePath().filename().string();
        // This must be the first Add, because programId relies on the program getting
        // kFirstModuleId.
        Add(std::move(program));
        AssignResources(programId, modules.at(programId), EmptyLibrary());
    }

    std::uint32_t nextModuleId_ = kFirstModuleId;
    std::uint32_t nextResourceId_ = 1;
};

HMODULE LoadResourceLibrary(Table& table, const std::string& name)
{
    // The match ignores case, so loading "ART.DLL" after "art.dll" raises the count without
    // touching the disk.
    if (Module* loaded = table.FindByName(name, ModuleKind::kResourceLibrary))
    {
        ++loaded->references;
        return table.Handle(*loaded);
    }
    // A bare name only, opened in the program folder: never a search of the
    // current folder or of any other.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return {};
    const fs::path path = table.ProgramFolder() / name;
    auto library = ReadLibraryFile(path);
    if (!library)
        return {};
    Module module;
    module.kind = ModuleKind::kResourceLibrary;
    module.name = name;
    module.path = path;
    module.library = std::move(library);
    return table.Add(std::move(module));
}

HMODULE LoadSocketsProvider(Table& table)
{
    if (Module* loaded = table.FindByName(kSocketsName, ModuleKind::kSocketsProvider))
    {
        ++loaded->references;
        return table.Handle(*loaded);
    }
    // Only a first load needs a registered table; a provider that is already loaded was answered
    // above, even if the registration has since been withdrawn.
    if (!table.socketsProcs)
        return {};
    Module module;
    module.kind = ModuleKind::kSocketsProvider;
    module.name = kSocketsName;
    module.procs = table.socketsProcs;
    return table.Add(std::move(module));
}

DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    // One byte is kept for the terminator. With a size of 5, the six bytes "/app/x" are cut to
    // "/app" and the answer is 5, while a text of four bytes fits and answers 4. A complete text
    // never answers size, so that value marks truncation.
    const std::size_t length = Utf8PrefixLength(text, size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length < text.size() ? size : static_cast<DWORD>(length);
}
} // namespace

HMODULE LoadLibrary(LPCSTR fileName)
{
    return LoadLibraryEx(fileName, {}, 0);
}

HMODULE LoadLibraryEx(LPCSTR fileName, HANDLE, DWORD flags)
{
    // Small pointer values are numeric ids in the Win32 convention, not text, so they must be
    // turned away before a string is built from them.
    if (fileName == nullptr || IS_INTRESOURCE(fileName))
        return {};
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    const std::string name(fileName);
    // With the data file flag, "WSOCK32.DLL" is looked up as a file in the program folder, and the
    // empty name is refused there.
    if ((flags & LOAD_LIBRARY_AS_DATAFILE) == 0 && (name.empty() || SameName(name, kSocketsName)))
        return LoadSocketsProvider(table);
    return LoadResourceLibrary(table, name);
}

BOOL FreeLibrary(HMODULE handle)
{
    if (!handle)
        return FALSE;
    Table& table = Table::Instance();
    // The code handle is carried out of the locked block because dlclose can run the server's
    // finalisers. If one of them called back into this table with the lock held, it would
    // deadlock, as std::mutex is not recursive.
    void* code = nullptr;
    {
        std::lock_guard lock(table.mutex);
        Module* module = table.Find(handle);
        // The program's entry is never removed, so programId stays valid for the whole run.
        if (module == nullptr || module->kind == ModuleKind::kProgram)
            return FALSE;
        if (--module->references > 0)
            return TRUE;
        code = module->code;
        table.Remove(handle.id);
    }
    if (code != nullptr)
        dlclose(code);
    return TRUE;
}

HMODULE GetModuleHandle(LPCSTR moduleName)
{
    Table& table = Table::Instance();
    if (moduleName == nullptr)
        return HMODULE(table.programId);
    if (IS_INTRESOURCE(moduleName))
        return {};
    std::lock_guard lock(table.mutex);
    // The empty name stands for the sockets provider, as it does in LoadLibrary. No reference is
    // added, so the handle dies with the last FreeLibrary.
    const std::string name = *moduleName == '\0' ? kSocketsName : moduleName;
    if (Module* module = table.FindByName(name))
        return table.Handle(*module);
    return {};
}

DWORD GetModuleFileName(HMODULE handle, LPSTR fileName, DWORD size)
{
    Table& table = Table::Instance();
    std::string path;
    {
        std::lock_guard lock(table.mutex);
        const Module* module = table.Find(handle);
        if (module == nullptr)
            return 0;
        switch (module->kind)
        {
        case ModuleKind::kProgram:
            // Joined from the program folder and the executable's file name, so a folder set for
            // tests shows up here as well.
            path = (table.ProgramFolder() / module->name).string();
            break;
        case ModuleKind::kSocketsProvider:
            // The provider has no file behind it, so its bare name is the answer.
            path = module->name;
            break;
        case ModuleKind::kResourceLibrary:
        case ModuleKind::kComponentServer:
            path = module->path.string();
            break;
        }
    }
    return CopyOut(path, fileName, size);
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR procName)
{
    if (!handle || procName == nullptr || IS_INTRESOURCE(procName))
        return nullptr;
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    const Module* module = table.Find(handle);
    if (module == nullptr)
        return nullptr;
    if (module->kind == ModuleKind::kSocketsProvider)
    {
        // Function names are matched with their case, unlike module names.
        const auto found = module->procs->find(procName);
        return found == module->procs->end() ? nullptr : found->second;
    }
    if (module->kind == ModuleKind::kComponentServer)
        return reinterpret_cast<FARPROC>(dlsym(module->code, procName));
    return nullptr;
}

bool ModuleTable::RegisterProgramResources(std::span<const std::byte> bytes)
{
    // The bytes are copied and parsed before the lock is taken, so the caller's array need not
    // outlive the call and a bad library leaves the present one in place.
    auto read = ResourceLibrary::Read(std::vector<std::byte>(bytes.begin(), bytes.end()));
    if (!read.library)
        return false;
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    // A later call replaces the earlier library and issues new resource handles; holders of the
    // old shared pointer keep the old data.
    table.AssignResources(table.programId, table.modules.at(table.programId),
                          std::make_shared<const ResourceLibrary>(std::move(*read.library)));
    return true;
}

void ModuleTable::RegisterSocketsProvider(std::vector<NamedProc> procs)
{
    std::shared_ptr<std::map<std::string, FARPROC>> table;
    // An empty list leaves the pointer null, which LoadSocketsProvider takes as no provider. When
    // a name occurs twice, the last one wins.
    if (!procs.empty())
    {
        table = std::make_shared<std::map<std::string, FARPROC>>();
        for (NamedProc& proc : procs)
            table->insert_or_assign(std::move(proc.name), proc.proc);
    }
    Table& modules = Table::Instance();
    std::lock_guard lock(modules.mutex);
    modules.socketsProcs = std::move(table);
}

HMODULE ModuleTable::LoadComponentServer(const fs::path& path)
{
    if (!path.is_absolute())
        return {};
    for (const fs::path& part : path)
        if (part == ".." || part == ".")
            return {};
    std::error_code folderError;
    std::error_code fileError;
    // canonical follows links and fails when the target does not exist. Both sides are resolved,
    // so a link under Components that points elsewhere is judged by where it leads.
    const fs::path components = fs::canonical(fs::path(ProgramFolder()) / "Components", folderError);
    const fs::path file = fs::canonical(path, fileError);
    if (folderError || fileError || !IsInside(file, components) || !fs::is_regular_file(file, fileError))
        return {};
    // Opened outside the lock: a server's initialisers may call back in.
    void* code = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (code == nullptr)
        return {};
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    // Searched after dlopen because the lock was free until now: another thread may have added the
    // same file in the meantime. The resolved path is compared, so two links to one server share
    // an entry.
    for (auto& [id, module] : table.modules)
        if (module.kind == ModuleKind::kComponentServer && module.path == file)
        {
            // dlopen counted this load too; the table keeps one reference.
            dlclose(code);
            ++module.references;
            return HMODULE(id);
        }
    Module module;
    module.kind = ModuleKind::kComponentServer;
    module.name = file.filename().string();
    module.path = file;
    module.code = code;
    return table.Add(std::move(module));
}

HINSTANCE ModuleTable::ProgramModule()
{
    return HINSTANCE(Table::Instance().programId);
}

std::shared_ptr<const ResourceLibrary> ModuleTable::Library(HMODULE handle)
{
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    const Module* module = table.Find(handle);
    return module == nullptr ? nullptr : module->library;
}

HRSRC ModuleTable::ResourceHandle(HMODULE handle, std::size_t index)
{
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    const Module* module = table.Find(handle);
    if (module == nullptr || !module->library || index >= module->library->Entries().size())
        return {};
    // The base itself stands for no entry, so entry 0 of a block with base 5 has handle 6.
    return HRSRC(module->resourceBase + 1 + static_cast<std::uint32_t>(index));
}

std::optional<ModuleTable::Resource> ModuleTable::FindHandle(HRSRC resource)
{
    Table& table = Table::Instance();
    std::lock_guard lock(table.mutex);
    // Finds the block with the greatest base not above the handle by stepping back from the first
    // greater one. With bases 1 and 5 and three entries in the first block, handle 3 gives base 1
    // and index 3 - 1 - 1 = 1.
    auto found = table.resourceBases.upper_bound(resource.id);
    if (!resource || found == table.resourceBases.begin())
        return std::nullopt;
    --found;
    const Module& module = table.modules.at(found->second);
    const std::size_t index = resource.id - found->first - 1;
    // A handle equal to the base would make the subtraction wrap, so it is refused by name. The
    // index test catches numbers left over from a block that was dropped.
    if (resource.id == found->first || index >= module.library->Entries().size())
        return std::nullopt;
    return Resource{HMODULE(found->second), module.library, index};
}
