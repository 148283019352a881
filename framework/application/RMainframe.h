// The framework's main frame: a multiple-document frame that knows the
// standalone document of its active child.
#pragma once

#include "platform/shell/CMDIFrameWnd.h"

class RStandaloneDocument;

class RMainframe : public CMDIFrameWnd
{
public:
    // The document of the active child frame when it is a standalone
    // document, else null.
    RStandaloneDocument* GetActiveStandaloneDocument() const;

protected:
    // The program became the active one or stopped being it: the active
    // document window's view hears of it.
    LRESULT OnActivateApp(const MSG& message);

    DECLARE_MESSAGE_MAP()
};
