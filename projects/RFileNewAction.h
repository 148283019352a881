// The action that makes a new project document: it carries the project's
// params, so a recorded script makes the same document again.
#pragma once

#include "app/RProjectParams.h"
#include "framework/actions/RAction.h"

class RScript;

class RFileNewAction : public RAction
{
public:
    static const RMBCString kActionName;

    explicit RFileNewAction(const RProjectParams& params);
    // Reads the params from the script's open entry; a damaged entry throws
    // the archive's failure code, params that are not valid kDataFormatInvalid.
    explicit RFileNewAction(RScript& script);

    // Replaying a script: a new project document of the params through the
    // application, with its initial update; false when no document was made
    // or anything was thrown.
    bool Do() override;
    bool WriteScript(RScript& script) const override;

    const RProjectParams& GetProjectParams() const { return m_Params; }

private:
    RProjectParams m_Params;
};
