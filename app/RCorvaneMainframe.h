// The program's main window: a multiple-document frame made from resource
// 200 (menu and caption). When it goes, the program's loop ends.
#pragma once

#include "platform/shell/CMDIFrameWnd.h"

class RCorvaneMainframe : public CMDIFrameWnd
{
public:
    static constexpr UINT kResourceId = 200;

protected:
    LRESULT OnCreate(const MSG& message);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};
