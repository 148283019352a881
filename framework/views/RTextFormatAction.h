// Sets one text format (bold, italic, underline or the justification)
// through interfaces 51 and 52 on every selected component that answers
// them, as one undo step; undo gives each component its own old value.
#pragma once

#include "framework/actions/RUndoableAction.h"

#include <vector>

class RComponentDocument;

inline constexpr std::uint16_t kUndoTextFormatStringId = 10274;
inline constexpr std::uint16_t kRedoTextFormatStringId = 10275;

class RTextFormatAction : public RUndoableAction
{
public:
    // What is set: 0 bold, 1 italic, 2 underline, 3 justification.
    enum EFormat : int
    {
        kBold = 0,
        kItalic = 1,
        kUnderline = 2,
        kJustification = 3,
    };

    // Components without the format's interface are left out; value is
    // the state (0 or 1) or an EJustification.
    RTextFormatAction(const std::vector<RComponentDocument*>& components, EFormat format, int value);
    // False when no component answers the interface.
    bool Do() override;
    void Undo() override;

    // The format's present value of a component, or -1 when it has none.
    static int GetValue(RComponentDocument& component, EFormat format);
    static bool SetValue(RComponentDocument& component, EFormat format, int value);

private:
    std::vector<RComponentDocument*> m_Components;
    std::vector<int> m_OldValues;
    EFormat m_Format;
    int m_Value;
};
