// The private document of a day editor's preview: the cell's text and a copy
// of its graphic, shown by an RDayPreviewView in the dialog's control.
#pragma once

#include "framework/documents/RControlDocument.h"

class RDayPreviewDocument : public RControlDocument
{
public:
    RControlView* CreateView(CDialog* dialog, int controlId) override;

    // A plain flag: the preview is never saved.
    BOOL IsModified() const override { return m_fModified; }
    void SetModifiedFlag(BOOL modified = TRUE) override { m_fModified = modified; }

private:
    BOOL m_fModified = FALSE;
};
