/*
 * Answers Win32-style resource calls from libraries registered in the module table. A lookup turns
 * the Win32 name and type into ResourceName values, asks the module's library for the entry, and
 * hands back either bytes or a handle that stands for a module and an entry index. FindResource
 * gives such a handle, which SizeofResource, LoadResource and LockResource resolve again through
 * the table. Strings, dialogs and menus skip handles and read the entry directly. The Afx
 * functions share one process-wide current module.
 */
#include "platform/resources/Resources.h"

#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/Utf8.h"

#include <atomic>
#include <cstring>
#include <string>

namespace
{
// Zero means no module was chosen, and AfxGetResourceHandle then answers the program's own.
std::atomic<std::uint32_t> currentResourceModule{0};

// The bytes of one entry, when the module and the entry exist.
std::optional<std::span<const std::byte>> EntryData(HMODULE module, LPCSTR name, LPCSTR type)
{
    const auto typeName = ResourceName::FromWin(type);
    const auto entryName = ResourceName::FromWin(name);
    const auto library = ModuleTable::Library(module);
    // The three lookups fail separately, but callers see one empty result for a bad name, a bad
    // type or an unknown module.
    if (!typeName || !entryName || !library)
        return std::nullopt;
    return library->Find(*typeName, *entryName);
}
} // namespace

HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    // A null name is also what MAKEINTRESOURCE(0) yields, so id 0 can't be looked up.
    if (name == nullptr || type == nullptr)
        return {};
    const auto typeName = ResourceName::FromWin(type);
    const auto entryName = ResourceName::FromWin(name);
    const auto library = ModuleTable::Library(module);
    if (!typeName || !entryName || !library)
        return {};
    // The index is kept rather than the bytes, because the handle must lead back to the entry's
    // size as well as its data.
    const auto index = library->IndexOf(*typeName, *entryName);
    return index ? ModuleTable::ResourceHandle(module, *index) : HRSRC();
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const auto found = ModuleTable::FindHandle(resource);
    const HMODULE owner = module ? module : ModuleTable::ProgramModule();
    // A handle counts only with the module it came from. One found in another module gives size 0,
    // even if both hold an entry of that name.
    if (!found || found->module != owner)
        return 0;
    return found->library->Entries()[found->index].size;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    const auto found = ModuleTable::FindHandle(resource);
    const HMODULE owner = module ? module : ModuleTable::ProgramModule();
    if (!found || found->module != owner)
        return {};
    // Nothing is copied or allocated: the same id is passed on under another handle type, and
    // LockResource turns it back into an HRSRC.
    return HGLOBAL(resource.id);
}

const void* LockResource(HGLOBAL data)
{
    const auto found = ModuleTable::FindHandle(HRSRC(data.id));
    if (!found)
        return nullptr;
    return found->library->Data(found->library->Entries()[found->index]).data();
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax)
{
    if (buffer == nullptr || bufferMax <= 0)
        return 0;
    // Terminated before the lookup, so a missing string or a bad id leaves an empty string instead
    // of the buffer's old content.
    buffer[0] = '\0';
    if (id == 0 || id > 0xFFFF)
        return 0;
    const auto data = EntryData(instance, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
    if (!data)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data->data()), data->size());
    // One byte is held back for the terminator. With bufferMax 3 and the text "aé" (3 bytes), at
    // most 2 bytes fit; the cut would split é, so 1 byte is copied and 1 is answered.
    const std::size_t length = Utf8PrefixLength(text, static_cast<std::size_t>(bufferMax) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

BOOL EnumResourceNames(HMODULE module, LPCSTR type, ENUMRESNAMEPROC callback, LONG_PTR param)
{
    const auto typeName = type ? ResourceName::FromWin(type) : std::nullopt;
    const auto library = ModuleTable::Library(module);
    if (!typeName || !library || callback == nullptr)
        return FALSE;
    const auto entries = library->EntriesOfType(*typeName);
    if (entries.empty())
        return FALSE;
    // The callback is given a real module handle even when the caller passed null.
    const HMODULE owner = module ? module : ModuleTable::ProgramModule();
    for (const ResourceEntry& entry : entries)
    {
        // The callback gets a name it may not keep, as on the platform.
        std::string text = entry.name.Text();
        // An id travels inside the pointer value itself, while a string name points into text,
        // which is gone after this round of the loop.
        const LPSTR name =
            entry.name.IsId() ? const_cast<LPSTR>(MAKEINTRESOURCE(entry.name.Id())) : text.data();
        if (!callback(owner, type, name, param))
            return FALSE;
    }
    return TRUE;
}

std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE instance, LPCSTR name)
{
    const auto data = name ? EntryData(instance, name, RT_DIALOG) : std::nullopt;
    return data ? DialogTemplate::Decode(*data) : std::nullopt;
}

std::optional<MenuTemplate> LoadMenuTemplate(HINSTANCE instance, LPCSTR name)
{
    const auto data = name ? EntryData(instance, name, RT_MENU) : std::nullopt;
    return data ? MenuTemplate::Decode(*data) : std::nullopt;
}

HINSTANCE AfxGetInstanceHandle()
{
    return ModuleTable::ProgramModule();
}

HINSTANCE AfxGetResourceHandle()
{
    const std::uint32_t current = currentResourceModule.load();
    return current != 0 ? HINSTANCE(current) : ModuleTable::ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE instance)
{
    // Storing a null handle goes back to the program's own module.
    currentResourceModule.store(instance.id);
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type)
{
    const HINSTANCE current = AfxGetResourceHandle();
    if (FindResource(current, name, type))
        return current;
    const HINSTANCE program = AfxGetInstanceHandle();
    if (FindResource(program, name, type))
        return program;
    // Neither module has the resource, so the caller's own lookup in the current module is left to
    // fail.
    return current;
}
