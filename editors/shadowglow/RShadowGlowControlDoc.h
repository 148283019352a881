// The private document of the effect editors' preview: it holds the preview
// component and makes the direction view over the dialog's control.
#pragma once

#include "framework/documents/RUnsavedControlDocument.h"

class RShadowGlowControlView;

class RShadowGlowControlDoc : public RUnsavedControlDocument
{
public:
    // A passive preview.
    RControlView* CreateView(CDialog* dialog, int controlId) override;
    // kind: kShadowGlowShadow, kShadowGlowGlow or kShadowGlowPassive. The
    // caller adds the view with AddRView.
    virtual RShadowGlowControlView* CreateView(CDialog* dialog, int controlId, int kind);

    // Any preview component may shrink to a quarter inch.
    RRealSize GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect) override;
};
