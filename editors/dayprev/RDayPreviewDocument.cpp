/*
 * Makes the RDayPreviewView that shows this document in a dialog's control.
 */
#include "editors/dayprev/RDayPreviewDocument.h"

#include "editors/dayprev/RDayPreviewView.h"

RControlView* RDayPreviewDocument::CreateView(CDialog* dialog, int controlId)
{
    return new RDayPreviewView(dialog, controlId, this);
}
