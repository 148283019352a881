/*
 * Sets one effect record on a fixed list of components and puts the earlier records back on undo.
 * The template holds all the logic, and the classes after it only pass a name, a getter and a
 * setter for one settings type. The components are taken from the selection once, at construction.
 * Do saves each component's record before it overwrites it, and Undo pairs records and components
 * by index, so it relies on a Do that succeeded.
 */
#include "framework/actions/REffectActions.h"

#include "framework/actions/ActionStringIds.h"
#include "framework/actions/IComponentSelection.h"
#include "framework/components/RComponentDocument.h"

template <class TSettings>
RComponentEffectAction<TSettings>::RComponentEffectAction(const RMBCString& name,
                                                          IComponentSelection* selection,
                                                          const TSettings& settings, YGetter get, YSetter set)
    : RUndoableAction(name, kUndoEffectStringId, kRedoEffectStringId), m_NewSettings(settings), m_Get(get),
      m_Set(set)
{
    // A null selection leaves the list empty, which makes Do answer false. Later changes of the
    // selection do not alter which components undo and redo touch.
    if (selection != nullptr)
        m_Components = selection->GetSelectedComponents();
}

template <class TSettings>
bool RComponentEffectAction<TSettings>::Do()
{
    // Answered before the base Do runs, so an action with nothing to change is not marked as done.
    if (m_Components.empty())
        return false;
    RUndoableAction::Do();
    // Redo calls Do again. Without the clear, a second run over 2 components would leave 4
    // records, and Undo would read the 2 from the first run.
    m_OldSettings.clear();
    for (RComponentDocument* component : m_Components)
    {
        m_OldSettings.push_back(m_Get(*component));
        // The whole record is replaced, not single fields, and every component gets the same one.
        // The old record has to be read first.
        m_Set(*component, m_NewSettings);
    }
    return true;
}

template <class TSettings>
void RComponentEffectAction<TSettings>::Undo()
{
    RUndoableAction::Undo();
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        m_Set(*m_Components[i], m_OldSettings[i]);
}

// The template's bodies are in this file and not in the header, so these lines generate them for
// each settings type. An action for another type needs its own line here.
template class RComponentEffectAction<RSoftShadowSettings>;
template class RComponentEffectAction<RSoftGlowSettings>;
template class RComponentEffectAction<RSoftVignetteSettings>;
template class RComponentEffectAction<REdgeOutlineSettings>;
template class RComponentEffectAction<RSpecialEdgeSettings>;

// The lambdas capture nothing, which lets them convert to the plain function pointers YGetter and
// YSetter; one with a capture would not compile here.
RComponentShadowSelectionAction::RComponentShadowSelectionAction(IComponentSelection* selection,
                                                                 const RSoftShadowSettings& settings)
    : RComponentEffectAction(
          "RComponentShadowSelectionAction", selection, settings,
          [](const RComponentDocument& c) { return c.GetShadowSettings(); },
          [](RComponentDocument& c, const RSoftShadowSettings& s) { c.SetShadowSettings(s); })
{
}

RComponentGlowSelectionAction::RComponentGlowSelectionAction(IComponentSelection* selection,
                                                             const RSoftGlowSettings& settings)
    : RComponentEffectAction(
          "RComponentGlowSelectionAction", selection, settings,
          [](const RComponentDocument& c) { return c.GetGlowSettings(); },
          [](RComponentDocument& c, const RSoftGlowSettings& s) { c.SetGlowSettings(s); })
{
}

RComponentVignetteSelectionAction::RComponentVignetteSelectionAction(IComponentSelection* selection,
                                                                     const RSoftVignetteSettings& settings)
    : RComponentEffectAction(
          "RComponentVignetteSelectionAction", selection, settings,
          [](const RComponentDocument& c) { return c.GetVignetteSettings(); },
          [](RComponentDocument& c, const RSoftVignetteSettings& s) { c.SetVignetteSettings(s); })
{
}

RComponentEdgeOutlineSelectionAction::RComponentEdgeOutlineSelectionAction(
    IComponentSelection* selection, const REdgeOutlineSettings& settings)
    : RComponentEffectAction(
          "RComponentEdgeOutlineSelectionAction", selection, settings,
          [](const RComponentDocument& c) { return c.GetEdgeOutlineSettings(); },
          [](RComponentDocument& c, const REdgeOutlineSettings& s) { c.SetEdgeOutlineSettings(s); })
{
}

RComponentSpecialEdgeAction::RComponentSpecialEdgeAction(IComponentSelection* selection,
                                                         const RSpecialEdgeSettings& settings)
    : RComponentEffectAction(
          "RComponentSpecialEdgeAction", selection, settings,
          [](const RComponentDocument& c) { return c.GetSpecialEdgeSettings(); },
          [](RComponentDocument& c, const RSpecialEdgeSettings& s) { c.SetSpecialEdgeSettings(s); })
{
}
