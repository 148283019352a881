/*
 * Looks up resources by type and id across several modules. The string, bitmap, cursor and typed
 * getters all go through Find, which walks the list built by SearchOrder and stops at the first
 * module that has the entry. What Find returns is a view of the module's own memory, not a copy.
 * The list of added modules is the only state, so adding or removing one affects the next lookup.
 */
#include "framework/resources/RResourceManager.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"

#include <algorithm>

// Shifts by 0, 8, 16 and 24 bits: 0x48544150 yields 0x50, 0x41, 0x54 and 0x48, which is "PATH".
std::string UnpackResourceType(std::uint32_t packedType)
{
    std::string name;
    for (int i = 0; i < 4; ++i)
    {
        const char character = char((packedType >> (8 * i)) & 0xFF);
        if (character == '\0')
            break;
        name += character;
    }
    return name;
}

RResourceManager& RResourceManager::GetResourceManager()
{
    static RResourceManager manager;
    return manager;
}

void RResourceManager::AddResourceFile(HMODULE module)
{
    if (!module)
        return;
    // Dropping an earlier entry first keeps each module listed once.
    RemoveResourceFile(module);
    m_Files.insert(m_Files.begin(), module);
}

void RResourceManager::RemoveResourceFile(HMODULE module)
{
    m_Files.erase(std::remove(m_Files.begin(), m_Files.end(), module), m_Files.end());
}

std::vector<HMODULE> RResourceManager::SearchOrder() const
{
    std::vector<HMODULE> order = m_Files;
    // The current resource handle is read on each call, so a change of it takes effect at the next
    // lookup.
    for (HMODULE module : {AfxGetResourceHandle(), ModuleTable::ProgramModule()})
        if (module && std::find(order.begin(), order.end(), module) == order.end())
            order.push_back(module);
    return order;
}

std::optional<std::span<const std::byte>> RResourceManager::Find(const char* type, YResourceId id) const
{
    // MAKEINTRESOURCE takes 16 bits; without the range test, id 0x10001 would find resource 1.
    if (id == 0 || id > 0xFFFF || !type)
        return std::nullopt;
    for (HMODULE module : SearchOrder())
    {
        const HRSRC resource = FindResource(module, MAKEINTRESOURCE(WORD(id)), type);
        if (!resource)
            continue;
        const void* data = LockResource(LoadResource(module, resource));
        const DWORD size = SizeofResource(module, resource);
        // An entry that is found ends the search even when it has no bytes, so it hides the same
        // id in later modules.
        return std::span<const std::byte>(static_cast<const std::byte*>(data), data ? size : 0);
    }
    return std::nullopt;
}

std::optional<RMBCString> RResourceManager::FindResourceString(YResourceId id) const
{
    const auto data = Find(RT_STRING, id);
    if (!data)
        return std::nullopt;
    // The bytes are the text as they stand; its length is the resource size, not a terminator.
    return RMBCString(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

RMBCString RResourceManager::GetResourceString(YResourceId id) const
{
    return FindResourceString(id).value_or(RMBCString());
}

std::span<const std::byte> RResourceManager::GetResource(std::uint32_t packedType, YResourceId id) const
{
    const std::string name = UnpackResourceType(packedType);
    return GetResource(name.c_str(), id);
}

std::span<const std::byte> RResourceManager::GetResource(const char* typeName, YResourceId id) const
{
    if (!typeName || !*typeName)
        return {};
    return Find(typeName, id).value_or(std::span<const std::byte>());
}

std::uint32_t RResourceManager::GetResourceSize(std::uint32_t packedType, YResourceId id) const
{
    return std::uint32_t(GetResource(packedType, id).size());
}

HBITMAP RResourceManager::GetResourceBitmap(YResourceId id, UINT flags) const
{
    const auto data = Find(RT_BITMAP, id);
    if (!data || data->empty())
        return HBITMAP();
    return CreateBitmapFromPng(reinterpret_cast<const BYTE*>(data->data()), data->size(), flags);
}

std::optional<CursorResource> RResourceManager::GetResourceCursor(YResourceId id) const
{
    const auto data = Find(RT_CURSOR, id);
    if (!data)
        return std::nullopt;
    return CursorResource::Decode(*data);
}

void RResourceManager::InstallAsStringSource()
{
    // The callback keeps this pointer, so the manager must live as long as it is installed.
    SetStringSource([this](YResourceId id) { return FindResourceString(id); });
}
