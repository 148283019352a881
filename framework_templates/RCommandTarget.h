// Objects that take menu, toolbar and button commands through the static
// per-class command maps, and the interface those maps present.
#pragma once

#include <cstdint>

// Command ids are unsigned and compare as unsigned numbers.
using YCommandId = std::uint32_t;

class RCommandMapBase;
class RCommandUI;

class RCommandTarget
{
public:
    virtual ~RCommandTarget() = default;

    // The map of the object's class. A bare target takes no commands.
    virtual const RCommandMapBase* GetRCommandMap() const { return nullptr; }
};

// One class's command map. A caller asks the target for its map, gives up on
// none, and passes the same object as the target (never null).
//
// Exceptions thrown by a handler, an updater or a route pass straight through
// both dispatch operations: the maps hold nothing that needs undoing. Every
// entry point from the event loop must therefore catch and report them.
class RCommandMapBase
{
public:
    // True when a handler took the command or, with execute false, when one
    // would: the existence query runs nothing.
    virtual bool DispatchCommand(YCommandId id, RCommandTarget* target, bool execute) const = 0;

    // True when an updater ran. Unanswered, the command-UI object is untouched.
    virtual bool DispatchUpdate(RCommandUI& commandUI, RCommandTarget* target) const = 0;

protected:
    // Maps are static objects, never deleted through this interface.
    ~RCommandMapBase() = default;
};
