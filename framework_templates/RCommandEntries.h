// The entries of a command map: handlers that carry a command out, updaters
// that set its state, and routes that pass both on to another target. Each
// entry answers true when it claims the command, which ends the map's walk.
#pragma once

#include "framework_templates/RCommandTarget.h"
#include "framework_templates/RCommandUI.h"

#include <concepts>
#include <functional>

// Offers commands and updates to a routed target's map. Routes must not form
// a cycle; one that does is cut at a fixed depth, and once cut every route
// answers false until the outermost dispatch returns, so a cycle through
// several routes costs no more than one through a single route.
class RCommandRouting
{
public:
    static constexpr int kMaxDepth = 32;

    static bool DispatchCommand(RCommandTarget* routed, YCommandId id, bool execute)
    {
        const RCommandMapBase* map = routed ? routed->GetRCommandMap() : nullptr;
        if (!map)
            return false;
        const YDepthGuard guard;
        return guard.Entered() && map->DispatchCommand(id, routed, execute);
    }

    static bool DispatchUpdate(RCommandTarget* routed, RCommandUI& commandUI)
    {
        const RCommandMapBase* map = routed ? routed->GetRCommandMap() : nullptr;
        if (!map)
            return false;
        const YDepthGuard guard;
        return guard.Entered() && map->DispatchUpdate(commandUI, routed);
    }

private:
    // Counts nested routes; restored on the way out, exceptions included.
    class YDepthGuard
    {
    public:
        YDepthGuard() : m_Entered(!s_Cut && s_Depth < kMaxDepth)
        {
            if (m_Entered)
                ++s_Depth;
            else
                s_Cut = true;
        }
        ~YDepthGuard()
        {
            if (m_Entered && --s_Depth == 0)
                s_Cut = false;
        }
        YDepthGuard(const YDepthGuard&) = delete;
        YDepthGuard& operator=(const YDepthGuard&) = delete;

        bool Entered() const { return m_Entered; }

    private:
        bool m_Entered;
    };

    static inline thread_local int s_Depth = 0;
    static inline thread_local bool s_Cut = false;
};

template <class T>
class RHandleCommand
{
public:
    using YHandler = void (T::*)();

    RHandleCommand(YCommandId id, YHandler handler) : m_Id(id), m_Handler(handler) {}

    bool DispatchCommand(YCommandId id, T& target, bool execute) const
    {
        if (id != m_Id)
            return false;
        if (execute)
            (target.*m_Handler)();
        return true;
    }

private:
    YCommandId m_Id;
    YHandler m_Handler;
};

template <class T>
class RUpdateCommand
{
public:
    using YUpdater = void (T::*)(RCommandUI&);

    RUpdateCommand(YCommandId id, YUpdater updater) : m_Id(id), m_Updater(updater) {}

    bool DispatchUpdate(RCommandUI& commandUI, T& target) const
    {
        if (commandUI.GetCommandId() != m_Id)
            return false;
        (target.*m_Updater)(commandUI);
        return true;
    }

private:
    YCommandId m_Id;
    YUpdater m_Updater;
};

// Both bounds are inclusive; a range whose first id is above its last is empty.
template <class T>
class RHandleCommandRange
{
public:
    using YHandler = void (T::*)(YCommandId);

    RHandleCommandRange(YCommandId firstId, YCommandId lastId, YHandler handler)
        : m_FirstId(firstId), m_LastId(lastId), m_Handler(handler)
    {
    }

    bool DispatchCommand(YCommandId id, T& target, bool execute) const
    {
        if (id < m_FirstId || id > m_LastId)
            return false;
        if (execute)
            (target.*m_Handler)(id);
        return true;
    }

private:
    YCommandId m_FirstId;
    YCommandId m_LastId;
    YHandler m_Handler;
};

template <class T>
class RUpdateCommandRange
{
public:
    using YUpdater = void (T::*)(RCommandUI&);

    RUpdateCommandRange(YCommandId firstId, YCommandId lastId, YUpdater updater)
        : m_FirstId(firstId), m_LastId(lastId), m_Updater(updater)
    {
    }

    bool DispatchUpdate(RCommandUI& commandUI, T& target) const
    {
        const YCommandId id = commandUI.GetCommandId();
        if (id < m_FirstId || id > m_LastId)
            return false;
        (target.*m_Updater)(commandUI);
        return true;
    }

private:
    YCommandId m_FirstId;
    YCommandId m_LastId;
    YUpdater m_Updater;
};

// A member function of T (or of one of its bases), const or not, taking no
// arguments and answering a pointer to a command target of any kind.
template <class TFunction, class T>
concept CommandRouteFunction = std::is_member_function_pointer_v<TFunction> &&
    requires(T& target, TFunction function)
{
    {
        (target.*function)()
        } -> std::convertible_to<RCommandTarget*>;
};

// A data member of T (or of one of its bases) holding a pointer to a command
// target of any kind.
template <class TMember, class T>
concept CommandRouteMember = std::is_member_object_pointer_v<TMember> && requires(T& target, TMember member)
{
    {
        target.*member
        } -> std::convertible_to<RCommandTarget*>;
};

// Where a route entry finds its target: through a route function or by
// reading a data member.
template <class T>
class RCommandRoute
{
public:
    template <CommandRouteFunction<T> TFunction>
    explicit RCommandRoute(TFunction function)
        : m_Resolve([function](T& target) -> RCommandTarget* { return (target.*function)(); })
    {
    }
    template <CommandRouteMember<T> TMember>
    explicit RCommandRoute(TMember member)
        : m_Resolve([member](T& target) -> RCommandTarget* { return target.*member; })
    {
    }

    RCommandTarget* Resolve(T& target) const { return m_Resolve(target); }

private:
    std::function<RCommandTarget*(T&)> m_Resolve;
};

// A route answers what the routed target's map answers; no target, or one
// without a map, lets the walk go on.
template <class T>
class RRouteFunctionHandler
{
public:
    template <CommandRouteFunction<T> TFunction>
    explicit RRouteFunctionHandler(TFunction function) : m_Route(function)
    {
    }

    bool DispatchCommand(YCommandId id, T& target, bool execute) const
    {
        return RCommandRouting::DispatchCommand(m_Route.Resolve(target), id, execute);
    }

private:
    RCommandRoute<T> m_Route;
};

template <class T>
class RRouteFunctionUpdater
{
public:
    template <CommandRouteFunction<T> TFunction>
    explicit RRouteFunctionUpdater(TFunction function) : m_Route(function)
    {
    }

    bool DispatchUpdate(RCommandUI& commandUI, T& target) const
    {
        return RCommandRouting::DispatchUpdate(m_Route.Resolve(target), commandUI);
    }

private:
    RCommandRoute<T> m_Route;
};

template <class T>
class RRoutePointerHandler
{
public:
    template <CommandRouteMember<T> TMember>
    explicit RRoutePointerHandler(TMember member) : m_Route(member)
    {
    }

    bool DispatchCommand(YCommandId id, T& target, bool execute) const
    {
        return RCommandRouting::DispatchCommand(m_Route.Resolve(target), id, execute);
    }

private:
    RCommandRoute<T> m_Route;
};

template <class T>
class RRoutePointerUpdater
{
public:
    template <CommandRouteMember<T> TMember>
    explicit RRoutePointerUpdater(TMember member) : m_Route(member)
    {
    }

    bool DispatchUpdate(RCommandUI& commandUI, T& target) const
    {
        return RCommandRouting::DispatchUpdate(m_Route.Resolve(target), commandUI);
    }

private:
    RCommandRoute<T> m_Route;
};
