// The border index (INBR), whose record layout and category rule the lines'
// index (INLN) shares.
#pragma once

#include "collections/RStreamSearchCollection.h"

class RBorderSearchCriteria : public RSearchCriteria
{
public:
    std::uint16_t m_MainCategory = 0; // 0: any category
    std::uint16_t m_Category = 0;
};

class RBorderSearchCollection : public RStreamSearchCollection
{
public:
    explicit RBorderSearchCollection(RChunkStorage* pStorage);

    void SetCriteria(const RSearchCriteria& criteria) override;
    bool Matches() override;

    std::uint16_t GetCategory() const { return m_Category; }

protected:
    // For a kind with the same records under another index chunk.
    RBorderSearchCollection(RChunkStorage* pStorage, YChunkTag indexTag);

    std::uint32_t GetRecordLength() const override { return 20; }
    void DecodeRecord(const std::uint8_t* record) override;
    void SetCategoryCriteria(std::uint16_t mainCategory, std::uint16_t category);

private:
    std::uint16_t m_MainCategory = 0;
    std::uint16_t m_CategoryCriterion = 0;
    std::uint16_t m_Category = 0;
};
