// Fixtures of the project-info tests: a host that serves strings from a map
// and counts alerts, a temporary program folder, and data files made by code.
#pragma once

#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "framework/storage/RFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

// The members are public so that a test can change or remove a string before the lookup and read
// the alerts afterwards. The folder is fixed at construction and is not created here.
class FakeProjInfoHost : public RProjInfoTableHost
{
public:
    explicit FakeProjInfoHost(std::filesystem::path folder) : m_Folder(std::move(folder))
    {
        // Has to agree with the name in DataFilePath, or the path a test writes would differ from
        // the name the host answers.
        m_Strings[RProjInfoTable::kDataFileNameString] = "ProjectTypes.dat";
    }

    // The slash at the end lets a file name be joined on directly.
    RMBCString GetApplicationPath() const override { return RMBCString(m_Folder.string() + "/"); }
    RMBCString GetResourceString(std::uint32_t id) const override
    {
        // Uses find, since operator[] is not available on a const map and would add an entry for
        // an unknown id. An unknown id gives an empty string.
        const auto found = m_Strings.find(id);
        return found == m_Strings.end() ? RMBCString() : RMBCString(found->second);
    }
    // The interface makes this const, hence the mutable list. Alerts stay in the order raised,
    // repeats included.
    void AlertUser(std::uint32_t alertId) const override { m_Alerts.push_back(alertId); }

    // Names for the records at positions 0 to count - 1.
    void NameRecords(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            // With a count of 2, ids kFirstNameStrings and kFirstNameStrings + 1 become "File type
            // 0" and "File type 1". Calling again with a smaller count leaves the later names in
            // place.
            m_Strings[RProjInfoTable::kFirstNameStrings + i] = "File type " + std::to_string(i);
            m_Strings[RProjInfoTable::kSecondNameStrings + i] = "Kind " + std::to_string(i);
        }
    }

    std::filesystem::path DataFilePath() const { return m_Folder / "ProjectTypes.dat"; }

    std::map<std::uint32_t, std::string> m_Strings;
    mutable std::vector<std::uint32_t> m_Alerts;

private:
    std::filesystem::path m_Folder;
};

class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        // The random number keeps test processes that run side by side apart.
        std::random_device random;
        m_Path = std::filesystem::temp_directory_path() / ("projinfo_test_" + std::to_string(random()));
        std::filesystem::create_directories(m_Path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_Path); }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// A record of the given type and category that passes IsValid.
inline RProjInfo MakeRecord(EProjType type, EProjCategory category = 0)
{
    RProjInfo record;
    record.m_ProjectType = type;
    record.m_Category = category;
    // Unlike the names NameRecords makes, so a test can tell a record's own text from the host's.
    record.m_SecondName = "stored name";
    record.m_FirstName = "stored file type";
    return record;
}

// A data file: the count, then the records' params.
inline void WriteDataFile(const std::filesystem::path& path, std::uint32_t count,
                          const std::vector<RProjInfo>& records)
{
    // Mode 1 opens for writing; ReadFileBytes opens with 0 for reading.
    RFileStream stream(RMBCString(path.string()), 1);
    // The count is passed apart from the records, so a file can claim more or fewer than it holds.
    stream << count;
    for (const RProjInfo& record : records)
        RProjectParams(record.m_ProjectType, 0, 0, record).Write(stream);
    stream.Close();
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path)
{
    RFileStream stream(RMBCString(path.string()), 0);
    std::vector<std::uint8_t> bytes(stream.GetSize());
    // An empty file skips the read and gives an empty vector.
    if (!bytes.empty())
        stream.Read(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    return bytes;
}
