// A change to a document, performed by the document it is sent to. An
// action that cannot be undone is deleted once performed.
#pragma once

#include "framework/text/RMBCString.h"

class RScript;

class RAction
{
public:
    explicit RAction(const RMBCString& actionName) : m_Name(actionName) {}
    virtual ~RAction() = default;
    RAction(const RAction&) = delete;
    RAction& operator=(const RAction&) = delete;

    const RMBCString& GetActionName() const { return m_Name; }

    // Performs the action; false when it failed, leaving the document as it
    // was before.
    virtual bool Do() = 0;
    virtual bool IsUndoable() const { return false; }
    // A transparent action changes nothing a file keeps (the selection, the
    // active component): it does not mark the document modified.
    virtual bool IsTransparent() const { return false; }
    // Writes what replaying needs into the script's open entry; false when
    // the action cannot be recorded.
    virtual bool WriteScript(RScript& /*script*/) const { return false; }

private:
    RMBCString m_Name;
};
