// The components of one pane of a document (a panel, a page) in a document
// of their own, so each pane's view shows only its own. Actions, undo and
// the sizing queries go to the owning document above it.
#pragma once

#include "framework/documents/RDocument.h"

class RPaneDocument : public RDocument
{
public:
    explicit RPaneDocument(RDocument* owner) : m_pOwner(owner) {}

    RDocument* GetParentDocument() const override { return m_pOwner; }

    // Reading in two steps, so the caller can read more before it commits:
    // the COMP children of the selected chunk (throws on damage, changing
    // nothing), then taking them in place of the present ones.
    RComponentCollection ReadPaneComponents(RChunkStorage& storage, EReadReason reason)
    {
        return ReadComponents(storage, reason);
    }
    void TakePaneComponents(RComponentCollection components) { TakeComponents(std::move(components)); }

private:
    RDocument* m_pOwner;
};
