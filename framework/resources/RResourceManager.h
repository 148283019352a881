// The framework's access to resources: strings, typed data, bitmaps and
// cursors, looked up in the resource files the program added (the newest
// first), then in the class library's current resource module, then in the
// program's own resources.
#pragma once

#include "framework/core/StringSource.h"
#include "framework/text/RMBCString.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/resources/ImageResources.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A resource type of up to four characters packed into 32 bits, the first
// character in the lowest byte: 'P' | 'A' << 8 | 'T' << 16 | 'H' << 24.
constexpr std::uint32_t PackResourceType(const char (&type)[5])
{
    return std::uint32_t(std::uint8_t(type[0])) | std::uint32_t(std::uint8_t(type[1])) << 8 |
           std::uint32_t(std::uint8_t(type[2])) << 16 | std::uint32_t(std::uint8_t(type[3])) << 24;
}

class RResourceManager
{
public:
    // The process's resource manager.
    static RResourceManager& GetResourceManager();

    RResourceManager() = default;
    RResourceManager(const RResourceManager&) = delete;
    RResourceManager& operator=(const RResourceManager&) = delete;

    // Adding a module that is already listed moves it to the front.
    void AddResourceFile(HMODULE module);
    void RemoveResourceFile(HMODULE module);
    const std::vector<HMODULE>& GetResourceFiles() const { return m_Files; }

    std::optional<RMBCString> FindResourceString(YResourceId id) const;
    // Empty when the id has no string.
    RMBCString GetResourceString(YResourceId id) const;

    // The bytes of a typed resource, valid while its module stays loaded;
    // empty when there is none. The packed type ends at its first zero byte.
    std::span<const std::byte> GetResource(std::uint32_t packedType, YResourceId id) const;
    std::span<const std::byte> GetResource(const char* typeName, YResourceId id) const;
    std::uint32_t GetResourceSize(std::uint32_t packedType, YResourceId id) const;

    // A new platform bitmap from a bitmap resource (LR_ flags of the PNG
    // loader); null when missing or unreadable. The caller deletes it.
    HBITMAP GetResourceBitmap(YResourceId id, UINT flags = 0) const;
    std::optional<CursorResource> GetResourceCursor(YResourceId id) const;

    // Makes this manager the source of the framework's alert and failure texts.
    void InstallAsStringSource();

private:
    std::optional<std::span<const std::byte>> Find(const char* type, YResourceId id) const;
    std::vector<HMODULE> SearchOrder() const;

    std::vector<HMODULE> m_Files; // newest first
};

// The four characters of a packed type, up to its first zero byte.
std::string UnpackResourceType(std::uint32_t packedType);
