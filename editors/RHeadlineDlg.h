// The headline editor: edits a headline's text and look, or makes a new one.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <memory>

class RComponentDocument;
class RDocument;

class RHeadlineDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 14100;

    // edited: null for a new headline.
    explicit RHeadlineDlg(RComponentDocument* edited);

    // After OK: the new headline for the document, or null when nothing was
    // made.
    std::unique_ptr<RComponentDocument> CreateComponent(RDocument* document);

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }

private:
    RComponentDocument* m_pEdited;
};
