// The view of a project document: it shows the document's current panel.
#pragma once

#include "platform/shell/CView.h"

class RCorvaneView : public CView
{
public:
    void OnDraw(CDC* dc) override;
};
