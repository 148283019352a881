// The framework's command-UI over the class library's update object, so a
// view's command map can answer the window's update requests.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RCommandUI.h"
#include "platform/shell/CCmdUI.h"

class RMFCCommandUI : public RCommandUI
{
public:
    explicit RMFCCommandUI(CCmdUI& ui) : m_UI(ui) {}
    void SetText(const RMBCString& text) override { m_UI.SetText(text.c_str()); }
    void Enable() override { m_UI.Enable(TRUE); }
    void Disable() override { m_UI.Enable(FALSE); }
    void SetCheck(bool checked) override { m_UI.SetCheck(checked ? 1 : 0); }
    YCommandId GetCommandId() const override { return m_UI.m_nID; }

private:
    CCmdUI& m_UI;
};
