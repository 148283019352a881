/*
 * Changes either the face or the size of one component's font through its font settings interface,
 * as chosen by the constructor used. Do saves the current settings and hands the new ones to
 * Apply, which Undo calls again with the saved ones.
 */
#include "framework/actions/RFontSettingsAction.h"

#include "framework/components/RComponentDocument.h"

RFontSettingsAction::RFontSettingsAction(RComponentDocument* component, const RMBCString& face)
    : RUndoableAction("RFontSettingsAction", 0, 0), m_pComponent(component), m_fFace(true)
{
    m_New.face = face;
}

RFontSettingsAction::RFontSettingsAction(RComponentDocument* component, int size)
    : RUndoableAction("RFontSettingsAction", 0, 0), m_pComponent(component), m_fFace(false)
{
    m_New.size = size;
}

// Writes only the field m_fFace selects, so undoing a face change leaves the size alone. The
// interface object is fetched anew on each call and released on return.
bool RFontSettingsAction::Apply(const RFontSettings& settings)
{
    const std::unique_ptr<RInterface> object =
        m_pComponent != nullptr ? m_pComponent->GetInterface(kFontSettingsInterfaceId) : nullptr;
    auto* font = dynamic_cast<RFontSettingsInterface*>(object.get());
    // Also reached with a null component, since dynamic_cast of a null pointer gives null.
    if (font == nullptr)
        return false;
    if (m_fFace)
        font->SetFontName(settings.face);
    else
        font->SetFontSize(settings.size);
    m_pComponent->InvalidateAllViews(false);
    return true;
}

bool RFontSettingsAction::Do()
{
    const std::unique_ptr<RInterface> object =
        m_pComponent != nullptr ? m_pComponent->GetInterface(kFontSettingsInterfaceId) : nullptr;
    auto* font = dynamic_cast<RFontSettingsInterface*>(object.get());
    if (font == nullptr)
        return false;
    m_Old = font->GetFontSettings();
    if (!Apply(m_New))
        return false;
    // The base is called last, so a failed change is not marked as done.
    return RUndoableAction::Do();
}

void RFontSettingsAction::Undo()
{
    Apply(m_Old);
    RUndoableAction::Undo();
}
