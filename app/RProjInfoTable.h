// The project-info records of the built-in project types, loaded once from
// the data file in the program folder and looked up by project type.
#pragma once

#include "app/RProjInfo.h"
#include "framework_templates/RArray.h"

// What loading needs of the program around the table: the program folder,
// the resource strings and a way to tell the user.
class RProjInfoTableHost
{
public:
    virtual ~RProjInfoTableHost() = default;
    // The program folder, ending with its separator.
    virtual RMBCString GetApplicationPath() const = 0;
    // An empty string for a missing one.
    virtual RMBCString GetResourceString(std::uint32_t id) const = 0;
    virtual void AlertUser(std::uint32_t alertId) const = 0;
};

class RProjInfoTable
{
public:
    static constexpr std::uint32_t kDataFileNameString = 27999;
    static constexpr std::uint32_t kFirstNameStrings = 28000;  // + position in the file
    static constexpr std::uint32_t kSecondNameStrings = 29000; // + position in the file
    static constexpr std::uint32_t kLoadFailedAlert = 10347;

    RProjInfoTable() = default;
    ~RProjInfoTable();
    RProjInfoTable(const RProjInfoTable&) = delete;
    RProjInfoTable& operator=(const RProjInfoTable&) = delete;

    // The program's table, loaded on the first call through the host given
    // to SetHost (without one the load fails, with nobody to tell).
    static RProjInfoTable& TheProjInfoTable();
    static void SetHost(const RProjInfoTableHost* host);

    // Loads the records once: a second call does nothing, also after a
    // failure. Any failure (a missing or short file, a missing name string,
    // an invalid record or one of category 13) shows alert 10347 and leaves
    // the table empty.
    void Load(const RProjInfoTableHost* host);

    // The first record of the type, or kDefaultProjInfo. Never null; the
    // answer lives as long as the table.
    const RProjInfo* GetProjInfo(EProjType type) const;

    static std::uint16_t GetProjectTypeCount() { return 163; }
    bool IsLoaded() const { return m_fLoaded; }
    int GetRecordCount() const { return m_Records.Count(); }

private:
    void DeleteRecords();

    RArray<RProjInfo*> m_Records{GetProjectTypeCount()};
    bool m_fLoaded = false;
};
