// The panel choices an active project puts at the end of a menu: a separator
// and one item per panel for two or three panels, the separator alone for
// more. It remembers what it put there, so that exactly those items come out
// again, whatever the project's panel count has become meanwhile.
#pragma once

#include "framework/core/StringSource.h"
#include "framework_templates/RCommandTarget.h"

#include <span>
#include <vector>

class RMenu;

struct RPanelChoice
{
    int panel;
    YCommandId command;
    YResourceId text;
};

class RPanelMenuItems
{
public:
    // In menu order; empty for fewer than two or more than three panels.
    static std::span<const RPanelChoice> GetChoices(int panelCount);

    // Appends nothing for fewer than two panels, or while items are in.
    void Append(RMenu& menu, int panelCount);
    // Takes out what Append put in; the menu's other items stay.
    void Remove(RMenu& menu);
    bool IsAppended() const { return m_SeparatorIndex >= 0; }

private:
    int m_SeparatorIndex = -1;
    std::vector<YCommandId> m_Commands;
};
