/*
 * Makes the preview's view, passive unless a kind is given, and sets the least component size.
 */
#include "editors/shadowglow/RShadowGlowControlDoc.h"

#include "editors/shadowglow/RShadowGlowControlView.h"

RControlView* RShadowGlowControlDoc::CreateView(CDialog* dialog, int controlId)
{
    return CreateView(dialog, controlId, kShadowGlowPassive);
}

RShadowGlowControlView* RShadowGlowControlDoc::CreateView(CDialog* dialog, int controlId, int kind)
{
    return new RShadowGlowControlView(dialog, controlId, this, kind);
}

RRealSize RShadowGlowControlDoc::GetMinObjectSize(const RMBCString&, bool)
{
    // By the quarter inch this stands for, an inch is 1440 units.
    return RRealSize(360, 360);
}
