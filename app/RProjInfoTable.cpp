#include "app/RProjInfoTable.h"

#include "app/RProjectParams.h"
#include "framework/storage/RFileStream.h"

#include <memory>

namespace
{
const RProjInfoTableHost* gHost = nullptr;

// The category that has no project class.
constexpr EProjCategory kCategoryWithoutProject = 13;
} // namespace

RProjInfoTable::~RProjInfoTable()
{
    DeleteRecords();
}

RProjInfoTable& RProjInfoTable::TheProjInfoTable()
{
    static RProjInfoTable table;
    if (!table.IsLoaded())
        table.Load(gHost);
    return table;
}

void RProjInfoTable::SetHost(const RProjInfoTableHost* host)
{
    gHost = host;
}

void RProjInfoTable::Load(const RProjInfoTableHost* host)
{
    // Without a host there is nothing to read yet; a later use with one loads.
    if (m_fLoaded || host == nullptr)
        return;
    m_fLoaded = true;

    try
    {
        RFileStream stream(host->GetApplicationPath() + host->GetResourceString(kDataFileNameString), 0);
        std::uint32_t count = 0;
        stream >> count;
        // The count comes from the file: records are read one by one until it
        // is reached, and a count past the data fails at the first short read.
        for (std::uint32_t i = 0; i < count; ++i)
        {
            RProjectParams params(0, 1, 0, kDefaultProjInfo);
            params.Read(stream);
            RProjInfo& record = params.GetProjInfo();
            record.m_FirstName = host->GetResourceString(kFirstNameStrings + i);
            record.m_SecondName = host->GetResourceString(kSecondNameStrings + i);
            if (!params.IsValid() || record.m_Category == kCategoryWithoutProject)
                ThrowException(kDataFormatInvalid);
            auto copy = std::make_unique<RProjInfo>(record);
            m_Records.Append(copy.get());
            copy.release();
        }
        stream.Close();
    }
    catch (...)
    {
        DeleteRecords();
        host->AlertUser(kLoadFailedAlert);
    }
}

const RProjInfo* RProjInfoTable::GetProjInfo(EProjType type) const
{
    for (auto it = m_Records.Start(); it != m_Records.End(); ++it)
        if ((*it)->m_ProjectType == type)
            return *it;
    return &kDefaultProjInfo;
}

void RProjInfoTable::DeleteRecords()
{
    for (auto it = m_Records.Start(); it != m_Records.End(); ++it)
        delete *it;
    m_Records.Empty();
}
