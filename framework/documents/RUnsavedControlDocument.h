// A control document that is never saved, as an editor's live preview: its
// modified state is a plain flag.
#pragma once

#include "framework/documents/RControlDocument.h"

class RUnsavedControlDocument : public RControlDocument
{
public:
    BOOL IsModified() const override { return m_fModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_fModified = modified; }

private:
    BOOL m_fModified = FALSE;
};
