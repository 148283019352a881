// The project of online greetings: a card that is sent rather than printed.
// Its own map keeps the item of 8551 disabled before the project's commands.
#pragma once

#include "projects/RProject.h"

class REGreetingProject : public RProject
{
public:
    static constexpr YCommandId kAlwaysDisabledCommand = 8551;

    REGreetingProject(RCorvaneDocument* document, const RProjectParams& params);

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    void OnUpdateAlwaysDisabled(RCommandUI& commandUI);

    using YCommandMap = RCommandMap<REGreetingProject, RProject>;
    static const YCommandMap m_CommandMap;
};
