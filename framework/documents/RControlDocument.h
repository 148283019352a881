// A standalone document that lives in a dialog control: the dialog makes it,
// and it makes the view that takes over the control.
#pragma once

#include "framework/documents/RStandaloneDocument.h"

class CDialog;
class RControlView;

class RControlDocument : public RStandaloneDocument
{
public:
    // The view over the dialog's control; the dialog owns it.
    virtual RControlView* CreateView(CDialog* dialog, int controlId) = 0;
};
