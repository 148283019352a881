// The ready-made project index (IPRM) and the ready-made kit index (IKRM)
// that the project picker's ready-made page searches.
#pragma once

#include "collections/RStreamSearchCollection.h"
#include "framework_templates/RArray.h"

class RReadymadeSearchCriteria : public RSearchCriteria
{
public:
    std::uint16_t m_ProjectType = 0;      // matched exactly, 0 included, when there is no list
    std::uint16_t m_Orientation = 0xFFFF; // 0xFFFF: any
    std::uint16_t m_Theme = 0xFFFF;       // 0xFFFF: any
    const RArray<std::uint32_t>* m_pProjectTypes = nullptr; // not empty: any of these types
};

class RReadymadeSearchCollection : public RStreamSearchCollection
{
public:
    explicit RReadymadeSearchCollection(RChunkStorage* pStorage);

    void SetCriteria(const RSearchCriteria& criteria) override;
    bool Matches() override;

    std::uint16_t GetProjectType() const { return m_ProjectType; }

protected:
    // 18 bytes, or 20 with the second theme when the records are that long.
    std::uint32_t GetRecordLength() const override { return m_RecordSize >= 20 ? 20 : 18; }
    void DecodeRecord(const std::uint8_t* record) override;

private:
    RReadymadeSearchCriteria m_Criteria;
    std::uint16_t m_ProjectType = 0;
    std::uint16_t m_Orientation = 0;
    std::uint16_t m_Theme = 0;
    std::uint16_t m_SecondTheme = 0;
};

class RReadymadeKitSearchCriteria : public RSearchCriteria
{
public:
    std::uint32_t m_KitId = 0;
};

class RReadymadeKitSearchCollection : public RStreamSearchCollection
{
public:
    explicit RReadymadeKitSearchCollection(RChunkStorage* pStorage);

    void SetCriteria(const RSearchCriteria& criteria) override;
    // A hit carries the member's id, the one the ready-made grid compares.
    bool Matches() override;

protected:
    std::uint32_t GetRecordLength() const override { return 16; }
    void DecodeRecord(const std::uint8_t* record) override;

private:
    std::uint32_t m_KitIdCriterion = 0;
    std::uint32_t m_KitId = 0;
    std::uint16_t m_MemberId = 0;
};
