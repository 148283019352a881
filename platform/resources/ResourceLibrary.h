// A resource library: typed, named blobs in one file of our own layout
// (LibraryFormat.md). The builder writes it; Read checks every size and
// offset before it trusts one, and a damaged file is refused whole.
#pragma once

#include "platform/resources/ResourceName.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

enum class LibraryError
{
    kNone,
    kTruncatedHeader,
    kBadMagic,
    kBadVersion,
    kTruncatedDirectory,
    kNamesPastEnd,
    kBadName,
    kEntryPastEnd,
    kOutOfOrder,
};

struct ResourceEntry
{
    ResourceName type;
    ResourceName name;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

struct LibraryReadResult;

class ResourceLibrary
{
public:
    static LibraryReadResult Read(std::vector<std::byte> bytes);

    // Entries in enumeration order: by type, then string names, then ids.
    const std::vector<ResourceEntry>& Entries() const { return entries_; }
    std::span<const ResourceEntry> EntriesOfType(const ResourceName& type) const;
    // The index of an entry in Entries(), when there is one.
    std::optional<std::size_t> IndexOf(const ResourceName& type, const ResourceName& name) const;
    std::optional<std::span<const std::byte>> Find(const ResourceName& type, const ResourceName& name) const;
    std::span<const std::byte> Data(const ResourceEntry& entry) const;

private:
    ResourceLibrary() = default;

    std::vector<std::byte> bytes_;
    std::vector<ResourceEntry> entries_;
    void IndexIds();

    // Entries whose type and name are both ids, the bulk of every library
    // (each string is one), hashed by type << 16 | name so that a lookup
    // costs the same in a large library as in a small one. A slot holds
    // key << 32 | (index + 1); 0 is free.
    std::vector<std::uint64_t> idSlots_;
};

struct LibraryReadResult
{
    std::optional<ResourceLibrary> library;
    LibraryError error = LibraryError::kNone;
};

class ResourceLibraryBuilder
{
public:
    // False for an invalid type or name, an entry that is already there, or
    // a library that would outgrow the format's 32-bit offsets.
    bool Add(const ResourceName& type, const ResourceName& name, std::vector<std::byte> data);
    bool Contains(const ResourceName& type, const ResourceName& name) const;
    // Adds every entry of other; false, adding none, when any is already
    // here or the library would outgrow the format.
    bool Merge(const ResourceLibraryBuilder& other);
    std::vector<std::byte> Write() const;

private:
    std::map<std::pair<ResourceName, ResourceName>, std::vector<std::byte>> entries_;
    std::uint64_t totalSize_ = 0;
};
