/*
 * Wraps a record, copied or pointed at; m_pOwnCopy must stay declared before m_pRecord, whose
 * initializer reads it.
 */
#include "projects/RProjectListInfo.h"

RProjectListInfo::RProjectListInfo(const RProjInfo& record, ECopy copy)
    : m_pOwnCopy(copy == kCopyRecord ? std::make_unique<RProjInfo>(record) : nullptr),
      m_pRecord(m_pOwnCopy != nullptr ? m_pOwnCopy.get() : &record)
{
}
