// Undoable actions that set one soft effect on every selected component:
// shadow, glow, vignette, edge outline and special edge (alpha mask). Each
// keeps every component's old setting, so undo restores each exactly.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework/components/REffectSettings.h"

#include <vector>

class IComponentSelection;
class RComponentDocument;

// One effect record of type TSettings, read and written through the
// component's accessors.
template <class TSettings>
class RComponentEffectAction : public RUndoableAction
{
public:
    bool Do() override;
    void Undo() override;

protected:
    using YGetter = TSettings (*)(const RComponentDocument&);
    using YSetter = void (*)(RComponentDocument&, const TSettings&);
    RComponentEffectAction(const RMBCString& name, IComponentSelection* selection, const TSettings& settings,
                           YGetter get, YSetter set);

private:
    std::vector<RComponentDocument*> m_Components;
    std::vector<TSettings> m_OldSettings;
    TSettings m_NewSettings;
    YGetter m_Get;
    YSetter m_Set;
};

class RComponentShadowSelectionAction : public RComponentEffectAction<RSoftShadowSettings>
{
public:
    RComponentShadowSelectionAction(IComponentSelection* selection, const RSoftShadowSettings& settings);
};

class RComponentGlowSelectionAction : public RComponentEffectAction<RSoftGlowSettings>
{
public:
    RComponentGlowSelectionAction(IComponentSelection* selection, const RSoftGlowSettings& settings);
};

class RComponentVignetteSelectionAction : public RComponentEffectAction<RSoftVignetteSettings>
{
public:
    RComponentVignetteSelectionAction(IComponentSelection* selection, const RSoftVignetteSettings& settings);
};

class RComponentEdgeOutlineSelectionAction : public RComponentEffectAction<REdgeOutlineSettings>
{
public:
    RComponentEdgeOutlineSelectionAction(IComponentSelection* selection,
                                         const REdgeOutlineSettings& settings);
};

// A record without a mask image removes the mask.
class RComponentSpecialEdgeAction : public RComponentEffectAction<RSpecialEdgeSettings>
{
public:
    RComponentSpecialEdgeAction(IComponentSelection* selection, const RSpecialEdgeSettings& settings);
};
