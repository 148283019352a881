// The project of note pads: one design repeated down the sheet.
#pragma once

#include "projects/RProject.h"

class RNotepadProject : public RProject
{
public:
    RNotepadProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}
};
