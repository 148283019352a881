// The static command map of a class T: handlers, updaters and routes in
// registration order, then the map of B, the class whose map is asked next
// (T's base in the command hierarchy, RCommandTarget at the end of the chain).
//
// A class declares its map and answers it:
//
//     class RPanel : public RCommandTarget
//     {
//     public:
//         const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }
//     private:
//         using YCommandMap = RCommandMap<RPanel, RCommandTarget>;
//         static const YCommandMap m_CommandMap;
//     };
//
// and defines it from the registration calls; the initialiser is in class
// scope, so private handlers can be named:
//
//     const RPanel::YCommandMap RPanel::m_CommandMap{
//         YCommandMap::HandleAndUpdateCommand(kSomeCommand, &RPanel::OnSome, &RPanel::OnUpdateSome),
//         YCommandMap::RouteFunction(&RPanel::GetChild),
//     };
#pragma once

#include "framework_templates/RArray.h"
#include "framework_templates/RCommandEntries.h"

#include <cassert>
#include <concepts>
#include <initializer_list>
#include <type_traits>
#include <variant>

// One registration: a handler entry, an updater entry, or both.
template <class T>
class RCommandMapEntry
{
public:
    using YHandlerEntry = std::variant<std::monostate, RHandleCommand<T>, RHandleCommandRange<T>,
                                       RRouteFunctionHandler<T>, RRoutePointerHandler<T>>;
    using YUpdaterEntry = std::variant<std::monostate, RUpdateCommand<T>, RUpdateCommandRange<T>,
                                       RRouteFunctionUpdater<T>, RRoutePointerUpdater<T>>;

    RCommandMapEntry(YHandlerEntry handler, YUpdaterEntry updater) : m_Handler(handler), m_Updater(updater) {}

    bool DispatchCommand(YCommandId id, T& target, bool execute) const
    {
        return std::visit(
            [&](const auto& entry)
            {
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::monostate>)
                    return false;
                else
                    return entry.DispatchCommand(id, target, execute);
            },
            m_Handler);
    }

    bool DispatchUpdate(RCommandUI& commandUI, T& target) const
    {
        return std::visit(
            [&](const auto& entry)
            {
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::monostate>)
                    return false;
                else
                    return entry.DispatchUpdate(commandUI, target);
            },
            m_Updater);
    }

private:
    YHandlerEntry m_Handler;
    YUpdaterEntry m_Updater;
};

template <class T, class B>
class RCommandMap final : public RCommandMapBase
{
public:
    using YEntry = RCommandMapEntry<T>;
    using YHandler = void (T::*)();
    using YRangeHandler = void (T::*)(YCommandId);
    using YUpdater = void (T::*)(RCommandUI&);

    // The entries are copied once, when the static map is built; dispatch
    // allocates nothing.
    RCommandMap(std::initializer_list<YEntry> entries)
    {
        for (const YEntry& entry : entries)
            m_Entries.Append(entry);
        static_assert(std::derived_from<B, RCommandTarget>, "the chain of maps ends at RCommandTarget");
        static_assert(std::derived_from<T, B> && !std::is_same_v<T, B>, "B is a base class of T");
    }
    RCommandMap(const RCommandMap&) = delete;
    RCommandMap& operator=(const RCommandMap&) = delete;

    // Registration calls. Nothing checks for duplicate ids or overlapping
    // ranges: within a map the entry registered first wins.
    static YEntry HandleCommand(YCommandId id, YHandler handler)
    {
        return YEntry(RHandleCommand<T>(id, handler), std::monostate());
    }
    static YEntry UpdateCommand(YCommandId id, YUpdater updater)
    {
        return YEntry(std::monostate(), RUpdateCommand<T>(id, updater));
    }
    static YEntry HandleAndUpdateCommand(YCommandId id, YHandler handler, YUpdater updater)
    {
        return YEntry(RHandleCommand<T>(id, handler), RUpdateCommand<T>(id, updater));
    }
    static YEntry HandleCommandRange(YCommandId firstId, YCommandId lastId, YRangeHandler handler)
    {
        return YEntry(RHandleCommandRange<T>(firstId, lastId, handler), std::monostate());
    }
    static YEntry UpdateCommandRange(YCommandId firstId, YCommandId lastId, YUpdater updater)
    {
        return YEntry(std::monostate(), RUpdateCommandRange<T>(firstId, lastId, updater));
    }
    static YEntry HandleAndUpdateCommandRange(YCommandId firstId, YCommandId lastId, YRangeHandler handler,
                                              YUpdater updater)
    {
        return YEntry(RHandleCommandRange<T>(firstId, lastId, handler),
                      RUpdateCommandRange<T>(firstId, lastId, updater));
    }
    // A route passes both commands and updates on to the target it answers.
    template <CommandRouteFunction<T> TFunction>
    static YEntry RouteFunction(TFunction route)
    {
        return YEntry(RRouteFunctionHandler<T>(route), RRouteFunctionUpdater<T>(route));
    }
    template <CommandRouteMember<T> TMember>
    static YEntry RoutePointer(TMember member)
    {
        return YEntry(RRoutePointerHandler<T>(member), RRoutePointerUpdater<T>(member));
    }

    // Walks this map's handler entries in registration order, then asks B's
    // map. Exceptions from handlers and routes pass through unchanged.
    bool DispatchCommand(YCommandId id, RCommandTarget* target, bool execute) const override
    {
        assert(target);
        T& object = static_cast<T&>(*target);
        for (auto entry = m_Entries.Start(); entry != m_Entries.End(); ++entry)
            if (entry->DispatchCommand(id, object, execute))
                return true;
        const RCommandMapBase* next = BaseMap(object);
        return next && next->DispatchCommand(id, target, execute);
    }

    // Runs the first matching updater only. Exceptions from updaters and
    // routes pass through unchanged.
    bool DispatchUpdate(RCommandUI& commandUI, RCommandTarget* target) const override
    {
        assert(target);
        T& object = static_cast<T&>(*target);
        for (auto entry = m_Entries.Start(); entry != m_Entries.End(); ++entry)
            if (entry->DispatchUpdate(commandUI, object))
                return true;
        const RCommandMapBase* next = BaseMap(object);
        return next && next->DispatchUpdate(commandUI, target);
    }

private:
    // B's own answer, not the object's override: the map of B's class, or of
    // the nearest base of B that has one; none at RCommandTarget.
    static const RCommandMapBase* BaseMap(T& object) { return static_cast<B&>(object).B::GetRCommandMap(); }

    RArray<YEntry> m_Entries;
};
