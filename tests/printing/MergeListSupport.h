// Helpers for merge list tests: reading bytes through a list's hooks and
// the stored fields of its entries as plain strings.
#pragma once

#include "framework/merge/RMergeData.h"
#include "framework/storage/RBufferStream.h"

#include <string>
#include <vector>

using YRows = std::vector<std::vector<std::string>>;

enum class ELayout
{
    kOwn,
    kForeign
};

inline void ReadBytes(RMergeData& list, const std::string& bytes, ELayout layout)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RStorage storage(stream);
    if (layout == ELayout::kOwn)
    {
        list.ReadList(storage);
    }
    else
    {
        list.ImportList(storage);
    }
}

inline std::vector<std::string> StoredFields(const RMergeEntry& entry, int count)
{
    std::vector<std::string> fields;
    for (int number = 1; number <= count; ++number)
    {
        fields.push_back(entry.GetField(static_cast<unsigned char>(number)).ToStdString());
    }
    return fields;
}

inline YRows StoredRows(const RMergeData& list, int count)
{
    YRows rows;
    for (auto it = list.GetMergeListStart(); it != list.GetMergeListEnd(); ++it)
    {
        rows.push_back(StoredFields(**it, count));
    }
    return rows;
}

// A row of count fields: the given ones, then empty ones.
inline std::vector<std::string> Row(int count, std::vector<std::string> fields)
{
    fields.resize(static_cast<std::size_t>(count));
    return fields;
}

inline std::string WrittenBytes(const RMergeEntry& entry)
{
    RBufferStream stream;
    RStorage storage(stream);
    entry.Write(storage);
    return std::string(reinterpret_cast<const char*>(stream.GetBuffer()), stream.GetBufferSize());
}
