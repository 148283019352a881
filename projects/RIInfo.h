// One printable item of a panel: whether it is selected for printing,
// excluded or inactive, and where it lies on the sheet. Three of them ride in
// every project-info record as the record's default items.
#pragma once

#include "framework_templates/RRect.h"

#include <cstdint>

class RArchive;

class RIInfo
{
public:
    enum EState : std::int32_t
    {
        kNotSelected = 0,
        kSelected = 1,
        kExcluded = 2, // cannot be printed whole
    };

    RIInfo() = default;
    RIInfo(std::int32_t index, std::int32_t state, std::int32_t active)
        : m_State(state), m_Active(active), m_Index(index)
    {
    }

    // State 0 to 2, active 0 or 1, index 0.
    bool IsValid() const;
    bool IsSelected() const { return m_State == kSelected; }
    bool IsExcluded() const { return m_State == kExcluded; }
    bool IsActive() const { return m_Active == 1; }

    // Three 4-byte words: state, active, index. Reading checks nothing; the
    // record's reader validates the whole.
    void Read(RArchive& archive);
    void Write(RArchive& archive) const;

    friend bool operator==(const RIInfo&, const RIInfo&) = default;

    std::int32_t m_State = kSelected;
    std::int32_t m_Active = 1;
    RRect<LONG> m_Rect; // on the sheet, 1/1440 inch; never stored in files
    std::int32_t m_Index = 0;
};
