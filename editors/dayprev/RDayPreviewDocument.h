// The private document of a day editor's preview: the cell's text and a copy
// of its graphic, shown by an RDayPreviewView in the dialog's control.
#pragma once

#include "framework/documents/RUnsavedControlDocument.h"

class RDayPreviewDocument : public RUnsavedControlDocument
{
public:
    RControlView* CreateView(CDialog* dialog, int controlId) override;
};
