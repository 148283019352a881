// The new-file action of scripts: performing it makes one new document.
// It is recorded when the user makes a document and performed only when a
// script is replayed.
#pragma once

#include "framework/actions/RAction.h"

class RStandaloneApplication;

inline constexpr const char kFileNewActionName[] = "RFileNewAction";

class RFileNewAction : public RAction
{
public:
    explicit RFileNewAction(RStandaloneApplication* application)
        : RAction(kFileNewActionName), m_pApplication(application)
    {
    }
    bool Do() override;
    // Nothing but the name needs keeping.
    bool WriteScript(RScript& /*script*/) const override { return true; }

private:
    RStandaloneApplication* m_pApplication;
};
