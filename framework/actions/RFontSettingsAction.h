// Sets the font face or the font size of one component through interface
// 53; undo gives it back its own old value. A change over a selection sends
// one per component inside a multi-step undo.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"

class RComponentDocument;

class RFontSettingsAction : public RUndoableAction
{
public:
    // The face only.
    RFontSettingsAction(RComponentDocument* component, const RMBCString& face);
    // The size only, 1/1440 inch.
    RFontSettingsAction(RComponentDocument* component, int size);

    // False when the component has no font settings.
    bool Do() override;
    void Undo() override;

private:
    bool Apply(const RFontSettings& settings);

    RComponentDocument* m_pComponent;
    bool m_fFace;
    RFontSettings m_New;
    RFontSettings m_Old;
};
