// The frame of one document window inside the main frame. While it is the
// active child its view is the application's active object.
#pragma once

#include "platform/shell/CMDIFrameWnd.h"

class RView;

class RMdiChildFrame : public CMDIChildWnd
{
public:
    // The framework's view in the frame's pane, or null.
    RView* GetRView() const;

protected:
    LRESULT OnMDIActivate(const MSG& message);
    LRESULT OnDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()
};
