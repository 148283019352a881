/*
 * Applies one text format value to several components as a single undo step. The constructor
 * records the components that support the format together with their present values, Do writes the
 * new value to them and Undo writes the old ones back. GetValue and SetValue choose the interface
 * that serves the format.
 */
#include "framework/views/RTextFormatAction.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "framework/components/interfaces/RTextStyleInterface.h"

RTextFormatAction::RTextFormatAction(const std::vector<RComponentDocument*>& components, EFormat format,
                                     int value)
    : RUndoableAction("RTextFormatAction", kUndoTextFormatStringId, kRedoTextFormatStringId),
      m_Format(format), m_Value(value)
{
    // The pointers are kept without ownership, so the components have to live as long as the
    // action may be done or undone.
    for (RComponentDocument* component : components)
    {
        const int old = GetValue(*component, format);
        // Skipping both lists keeps them in step: if the second of three components lacks the
        // interface, indexes 0 and 1 hold the first and third.
        if (old < 0)
            continue;
        m_Components.push_back(component);
        m_OldValues.push_back(old);
    }
}

int RTextFormatAction::GetValue(RComponentDocument& component, EFormat format)
{
    if (format == kJustification)
    {
        auto object = component.GetInterface(kTextJustificationInterfaceId);
        auto* justification = dynamic_cast<RTextJustificationInterface*>(object.get());
        return justification ? int(justification->GetJustification()) : -1;
    }
    auto object = component.GetInterface(kTextStyleInterfaceId);
    auto* style = dynamic_cast<RTextStyleInterface*>(object.get());
    if (style == nullptr)
        return -1;
    // Justification has returned above, so whatever is neither bold nor italic is read as
    // underline.
    return format == kBold ? style->IsBold() : format == kItalic ? style->IsItalic() : style->IsUnderline();
}

bool RTextFormatAction::SetValue(RComponentDocument& component, EFormat format, int value)
{
    if (format == kJustification)
    {
        auto object = component.GetInterface(kTextJustificationInterfaceId);
        auto* justification = dynamic_cast<RTextJustificationInterface*>(object.get());
        // The range is checked before the cast to the enumeration: 3 is accepted, 4 is refused.
        if (justification == nullptr || value < 0 || value > 3)
            return false;
        justification->SetJustification(EJustification(value));
        return true;
    }
    auto object = component.GetInterface(kTextStyleInterfaceId);
    auto* style = dynamic_cast<RTextStyleInterface*>(object.get());
    if (style == nullptr)
        return false;
    if (format == kBold)
        style->SetBold(value != 0);
    else if (format == kItalic)
        style->SetItalic(value != 0);
    else
        style->SetUnderline(value != 0);
    return true;
}

bool RTextFormatAction::Do()
{
    // Refused before the base class's Do runs.
    if (m_Components.empty())
        return false;
    RUndoableAction::Do();
    for (RComponentDocument* component : m_Components)
        SetValue(*component, m_Format, m_Value);
    return true;
}

void RTextFormatAction::Undo()
{
    RUndoableAction::Undo();
    // With old values 1 and 0, setting bold makes both components bold, and undo leaves only the
    // first so.
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        SetValue(*m_Components[i], m_Format, m_OldValues[i]);
}
