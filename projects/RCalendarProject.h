// The project of calendars: yearly, monthly, weekly and daily pages.
#pragma once

#include "projects/RProject.h"

class RCalendarProject : public RProject
{
public:
    RCalendarProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}
};
