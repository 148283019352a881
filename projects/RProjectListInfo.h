// One entry of the project picker's list: a project-info record, either the
// table's (pointed at) or a saved custom label's (an own copy).
#pragma once

#include "app/RProjInfo.h"

#include <memory>

class RProjectListInfo
{
public:
    enum ECopy : std::uint8_t
    {
        kPointAtRecord = 0,
        kCopyRecord = 1,
    };

    // A pointed-at record must outlive the entry.
    RProjectListInfo(const RProjInfo& record, ECopy copy);
    RProjectListInfo(const RProjectListInfo&) = delete;
    RProjectListInfo& operator=(const RProjectListInfo&) = delete;

    const RProjInfo& GetProjInfo() const { return *m_pRecord; }
    bool OwnsRecord() const { return m_pOwnCopy != nullptr; }

private:
    std::unique_ptr<RProjInfo> m_pOwnCopy;
    const RProjInfo* m_pRecord;
};
