// The project of envelopes, the address side printed on the sheet.
#pragma once

#include "projects/RProject.h"

class REnvelopeProject : public RProject
{
public:
    REnvelopeProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}
};
