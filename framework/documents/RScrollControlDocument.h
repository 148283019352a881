// The document of a zooming, scrolling control view; the editor pages ask it
// whether anything can be undone.
#pragma once

#include "framework/documents/RControlDocument.h"

class RScrollControlDocument : public RControlDocument
{
public:
    int GetUndoCount() const { return GetUndoManager().CountUndoableActions(); }
};
