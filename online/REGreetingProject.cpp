#include "online/REGreetingProject.h"

#include "framework_templates/RCommandUI.h"

const REGreetingProject::YCommandMap REGreetingProject::m_CommandMap{
    YCommandMap::UpdateCommand(kAlwaysDisabledCommand, &REGreetingProject::OnUpdateAlwaysDisabled),
};

REGreetingProject::REGreetingProject(RCorvaneDocument* document, const RProjectParams& params)
    : RProject(document, params)
{
}

void REGreetingProject::OnUpdateAlwaysDisabled(RCommandUI& commandUI)
{
    commandUI.Disable();
}
