// The framework's command-UI object around the class library's update
// object, so command maps update menu items and bar buttons.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RCommandUI.h"
#include "platform/shell/CCmdUI.h"

class RMFCCommandUI : public RCommandUI
{
public:
    explicit RMFCCommandUI(CCmdUI& commandUI) : m_CommandUI(commandUI) {}

    void SetText(const RMBCString& text) override { m_CommandUI.SetText(text.c_str()); }
    void Enable() override { m_CommandUI.Enable(TRUE); }
    void Disable() override { m_CommandUI.Enable(FALSE); }
    void SetCheck(bool checked) override { m_CommandUI.SetCheck(checked ? 1 : 0); }
    YCommandId GetCommandId() const override { return m_CommandUI.m_nID; }

private:
    CCmdUI& m_CommandUI;
};
