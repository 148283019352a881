/*
 * Reads and writes a one-file library of typed, named blobs: a header, a directory, a region of
 * shared strings, then the data. The builder keeps its entries in a sorted map, so Write emits the
 * strictly ascending directory that Read insists on and that the binary searches rely on. Read
 * turns the directory into entries, hashes those with two ids and then takes over the bytes.
 * IndexOf looks up by hash for two ids and by binary search when a string is involved; data comes
 * back as views into the library's own buffer.
 */
#include "platform/resources/ResourceLibrary.h"

#include "platform/resources/ByteStream.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{
constexpr std::array<std::byte, 4> kMagic = {std::byte{'R'}, std::byte{'L'}, std::byte{'I'}, std::byte{'B'}};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint32_t kHeaderSize = 20;
constexpr std::uint32_t kEntrySize = 16;
// Set in a reference to a string, whose low 31 bits are then an offset into the names region. An
// id fits in 16 bits, so the two cannot be confused.
constexpr std::uint32_t kStringRef = 0x80000000u;
constexpr std::uint64_t kMaxFileSize = std::numeric_limits<std::uint32_t>::max();

// The sum is formed in 64 bits so that adding 3 cannot wrap before the rounding: 5 becomes 8 and 8
// stays 8.
std::uint32_t Align4(std::uint64_t value)
{
    return static_cast<std::uint32_t>((value + 3) & ~std::uint64_t{3});
}

bool IsCanonicalText(const std::string& text)
{
    if (text.empty() || text.size() > std::numeric_limits<std::uint16_t>::max())
        return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\0' || (c >= 'a' && c <= 'z'); });
}

bool IsStorable(const ResourceName& name)
{
    return name.IsId() ? name.Id() != 0 : IsCanonicalText(name.Text());
}

// Resolves a directory reference to a name; nothing when it is damaged.
std::optional<ResourceName> ReadRef(std::uint32_t ref, std::span<const std::byte> names)
{
    if ((ref & kStringRef) == 0)
    {
        if (ref == 0 || ref > 0xFFFF)
            return std::nullopt;
        return ResourceName::FromId(static_cast<WORD>(ref));
    }
    // 0x80000007 refers to the string at offset 7. An offset equal to the region's size gives an
    // empty span, which yields no usable name.
    const std::uint32_t offset = ref & ~kStringRef;
    if (offset > names.size())
        return std::nullopt;
    ByteReader reader(names.subspan(offset));
    const std::string text = reader.String();
    if (!reader.Ok() || !IsCanonicalText(text))
        return std::nullopt;
    return ResourceName::FromText(text);
}

// Both must be ids. The cast comes before the shift so that a type of 0x8000 or more does not
// shift into the sign bit of an int; type 6 with name 101 gives 0x00060065.
std::uint32_t IdKey(const ResourceName& type, const ResourceName& name)
{
    return static_cast<std::uint32_t>(type.Id()) << 16 | name.Id();
}

// Fibonacci hashing into a power-of-two table.
std::size_t IdSlot(std::uint32_t key, std::size_t slots)
{
    // The mask works only because slots is a power of two. With 4 slots, key 1 yields the upper
    // half 0x9E3779B9 and so slot 1.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32) &
           (slots - 1);
}

bool EntryLess(const ResourceEntry& left, const ResourceEntry& right)
{
    if (const auto order = left.type <=> right.type; order != 0)
        return order < 0;
    return left.name < right.name;
}
} // namespace

LibraryReadResult ResourceLibrary::Read(std::vector<std::byte> bytes)
{
    LibraryReadResult result;
    auto fail = [&result](LibraryError error)
    {
        result.error = error;
        return std::move(result);
    };
    const std::uint64_t fileSize = bytes.size();
    if (fileSize > kMaxFileSize)
        return fail(LibraryError::kEntryPastEnd);
    ByteReader header(bytes);
    const auto magic = header.Bytes(kMagic.size());
    const std::uint16_t version = header.U16();
    const std::uint16_t flags = header.U16();
    const std::uint64_t count = header.U32();
    const std::uint64_t namesOffset = header.U32();
    const std::uint64_t namesSize = header.U32();
    // One test covers all the header reads, so none of the values is used above it.
    if (!header.Ok())
        return fail(LibraryError::kTruncatedHeader);
    if (!std::equal(magic.begin(), magic.end(), kMagic.begin()))
        return fail(LibraryError::kBadMagic);
    if (version != kVersion || flags != 0)
        return fail(LibraryError::kBadVersion);
    // In 64 bits, even a count of 0xFFFFFFFF gives about 2^36 and cannot wrap round to pass the
    // size test.
    const std::uint64_t directoryEnd = kHeaderSize + count * kEntrySize;
    if (directoryEnd > fileSize)
        return fail(LibraryError::kTruncatedDirectory);
    if (namesOffset < directoryEnd || namesOffset + namesSize > fileSize)
        return fail(LibraryError::kNamesPastEnd);

    ResourceLibrary library;
    // The count is bounded by the file's size by now, so a damaged one cannot ask for memory out
    // of proportion to the file.
    library.entries_.reserve(count);
    const auto names = std::span<const std::byte>(bytes).subspan(namesOffset, namesSize);
    ByteReader directory(std::span<const std::byte>(bytes).subspan(kHeaderSize, count * kEntrySize));
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const std::uint32_t typeRef = directory.U32();
        const std::uint32_t nameRef = directory.U32();
        const std::uint64_t offset = directory.U32();
        const std::uint64_t size = directory.U32();
        auto type = ReadRef(typeRef, names);
        auto name = ReadRef(nameRef, names);
        if (!type || !name)
            return fail(LibraryError::kBadName);
        // Data may not reach into the header or the directory. An empty entry whose offset is the
        // end of the file passes.
        if (offset < directoryEnd || offset + size > fileSize)
            return fail(LibraryError::kEntryPastEnd);
        ResourceEntry entry{std::move(*type), std::move(*name), static_cast<std::uint32_t>(offset),
                            static_cast<std::uint32_t>(size)};
        // Strictly ascending: lookups can search, and no entry is there twice.
        if (!library.entries_.empty() && !EntryLess(library.entries_.back(), entry))
            return fail(LibraryError::kOutOfOrder);
        library.entries_.push_back(std::move(entry));
    }
    library.IndexIds();
    library.bytes_ = std::move(bytes);
    result.library = std::move(library);
    return result;
}

void ResourceLibrary::IndexIds()
{
    std::size_t count = 0;
    for (const ResourceEntry& entry : entries_)
        count += entry.type.IsId() && entry.name.IsId() ? 1 : 0;
    if (count == 0)
        return;
    // At most half full, so probes stay short.
    std::size_t slots = 4;
    // Three entries need at least 6 slots and get 8. The slots left free are also what ends the
    // probe loops here and in IndexOf.
    while (slots < 2 * count)
        slots *= 2;
    idSlots_.assign(slots, 0);
    for (std::size_t index = 0; index < entries_.size(); ++index)
    {
        const ResourceEntry& entry = entries_[index];
        if (!entry.type.IsId() || !entry.name.IsId())
            continue;
        const std::uint32_t key = IdKey(entry.type, entry.name);
        std::size_t slot = IdSlot(key, slots);
        while (idSlots_[slot] != 0)
            slot = (slot + 1) & (slots - 1);
        idSlots_[slot] = static_cast<std::uint64_t>(key) << 32 | (index + 1);
    }
}

std::span<const ResourceEntry> ResourceLibrary::EntriesOfType(const ResourceName& type) const
{
    // Entries of one type are contiguous, so the first search finds where the run begins and the
    // second, starting there, where it ends. An absent type gives an empty span.
    const auto first = std::partition_point(
        entries_.begin(), entries_.end(), [&type](const ResourceEntry& entry) { return entry.type < type; });
    const auto last = std::partition_point(
        first, entries_.end(), [&type](const ResourceEntry& entry) { return entry.type == type; });
    return std::span<const ResourceEntry>(entries_).subspan(first - entries_.begin(), last - first);
}

std::optional<std::size_t> ResourceLibrary::IndexOf(const ResourceName& type, const ResourceName& name) const
{
    if (type.IsId() && name.IsId())
    {
        // Without id entries there is no table, and size() - 1 would be no valid mask.
        if (idSlots_.empty())
            return std::nullopt;
        const std::uint32_t key = IdKey(type, name);
        for (std::size_t slot = IdSlot(key, idSlots_.size());; slot = (slot + 1) & (idSlots_.size() - 1))
        {
            const std::uint64_t value = idSlots_[slot];
            if (value == 0)
                return std::nullopt;
            if (value >> 32 == key)
                return static_cast<std::size_t>((value & 0xFFFFFFFFu) - 1);
        }
    }
    const auto found = std::partition_point(entries_.begin(), entries_.end(),
                                            [&type, &name](const ResourceEntry& entry)
                                            {
                                                if (const auto order = entry.type <=> type; order != 0)
                                                    return order < 0;
                                                return entry.name < name;
                                            });
    // The search stops at the first entry not below the wanted pair, which may be the end or a
    // different entry.
    if (found == entries_.end() || found->type != type || found->name != name)
        return std::nullopt;
    return static_cast<std::size_t>(found - entries_.begin());
}

std::optional<std::span<const std::byte>> ResourceLibrary::Find(const ResourceName& type,
                                                                const ResourceName& name) const
{
    const auto index = IndexOf(type, name);
    if (!index)
        return std::nullopt;
    return Data(entries_[*index]);
}

// The entry must come from this library: Read checked its range against these bytes, and subspan
// does not check again. The view lasts as long as the buffer.
std::span<const std::byte> ResourceLibrary::Data(const ResourceEntry& entry) const
{
    return std::span<const std::byte>(bytes_).subspan(entry.offset, entry.size);
}

bool ResourceLibraryBuilder::Add(const ResourceName& type, const ResourceName& name,
                                 std::vector<std::byte> data)
{
    if (!IsStorable(type) || !IsStorable(name))
        return false;
    // Each entry costs its directory slot, its names and its alignment too.
    auto nameCost = [](const ResourceName& part) -> std::uint64_t
    { return part.IsId() ? 0 : 2 + part.Text().size(); };
    // Ten bytes under an id type and the name MAIN cost 10 + 16 + 3 + 0 + 6 = 35. A shared string
    // is charged at each use though Write stores it once, so the total is an upper bound.
    const std::uint64_t cost = data.size() + kEntrySize + 3 + nameCost(type) + nameCost(name);
    if (totalSize_ + cost + kHeaderSize > kMaxFileSize)
        return false;
    if (!entries_.emplace(std::pair(type, name), std::move(data)).second)
        return false;
    totalSize_ += cost;
    return true;
}

bool ResourceLibraryBuilder::Contains(const ResourceName& type, const ResourceName& name) const
{
    return entries_.contains(std::pair(type, name));
}

bool ResourceLibraryBuilder::Merge(const ResourceLibraryBuilder& other)
{
    for (const auto& entry : other.entries_)
        if (entries_.contains(entry.first))
            return false;
    // Adding to a copy keeps this builder unchanged if the size limit is hit halfway through.
    ResourceLibraryBuilder merged = *this;
    for (const auto& [key, data] : other.entries_)
        if (!merged.Add(key.first, key.second, data))
            return false;
    *this = std::move(merged);
    return true;
}

std::vector<std::byte> ResourceLibraryBuilder::Write() const
{
    // Each distinct string is stored once in the names region.
    ByteWriter names;
    std::map<std::string, std::uint32_t> nameOffsets;
    auto ref = [&names, &nameOffsets](const ResourceName& name) -> std::uint32_t
    {
        if (name.IsId())
            return name.Id();
        // The offset is taken before the text is appended, so it marks where the string begins; a
        // repeated string gets its first offset back.
        auto [found, inserted] = nameOffsets.emplace(name.Text(), static_cast<std::uint32_t>(names.Size()));
        if (inserted)
            names.String(name.Text());
        return kStringRef | found->second;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> refs;
    refs.reserve(entries_.size());
    // All references are made first because the header, written before the names, needs the
    // finished size of the region.
    for (const auto& [key, data] : entries_)
        refs.emplace_back(ref(key.first), ref(key.second));

    const std::uint32_t count = static_cast<std::uint32_t>(entries_.size());
    const std::uint32_t namesOffset = kHeaderSize + count * kEntrySize;
    const std::uint32_t namesSize = static_cast<std::uint32_t>(names.Size());

    ByteWriter file;
    file.Bytes(kMagic);
    file.U16(kVersion);
    file.U16(0);
    file.U32(count);
    file.U32(namesOffset);
    file.U32(namesSize);
    // Data starts 4-aligned so that callers may read words in place.
    std::uint32_t offset = Align4(namesOffset + namesSize);
    std::size_t index = 0;
    for (const auto& [key, data] : entries_)
    {
        file.U32(refs[index].first);
        file.U32(refs[index].second);
        file.U32(offset);
        file.U32(static_cast<std::uint32_t>(data.size()));
        // Ten bytes at 60 put the next entry at 72. The padding loop below has to follow the same
        // rounding, or the offsets would point elsewhere.
        offset = Align4(offset + data.size());
        ++index;
    }
    file.Bytes(names.Data());
    for (const auto& [key, data] : entries_)
    {
        while (file.Size() % 4 != 0)
            file.U8(0);
        file.Bytes(data);
    }
    return std::move(file.Data());
}
