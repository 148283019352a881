// The backdrop index (ITBK): backdrops drawn for a panel shape, found by
// shape and category. Shape 7 fits every panel but the envelopes (8 and 9).
#pragma once

#include "collections/RStreamSearchCollection.h"

class RBackdropSearchCriteria : public RSearchCriteria
{
public:
    std::uint16_t m_MainCategory = 0; // 0: any category
    std::uint16_t m_Category = 0;
    std::uint16_t m_ShapeCode = 0;
    std::uint16_t m_EnvelopeFlag = 0; // 1: only backdrops of the envelope's own shape
    std::uint16_t m_ExtraCode = 0;    // 0: any
};

class RBackdropSearchCollection : public RStreamSearchCollection
{
public:
    explicit RBackdropSearchCollection(RChunkStorage* pStorage);

    void SetCriteria(const RSearchCriteria& criteria) override;
    bool Matches() override;

    std::uint16_t GetCategory() const { return m_Category; }
    std::uint16_t GetShapeCode() const { return m_ShapeCode; }

protected:
    std::uint32_t GetRecordLength() const override { return 20; }
    void DecodeRecord(const std::uint8_t* record) override;

private:
    RBackdropSearchCriteria m_Criteria;
    std::uint16_t m_ShapeCode = 0;
    std::uint16_t m_Category = 0;
    std::uint16_t m_Unused = 0;
    std::uint16_t m_ExtraCode = 0;
};
