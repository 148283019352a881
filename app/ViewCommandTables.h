// The tables behind the view's component commands: the component type a
// command creates, the undo and menu texts of each component type, the
// project type of each project-type command and the paper of each paper
// command.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RCommandTarget.h"

#include <array>
#include <cstdint>

struct RCommandComponentType
{
    YCommandId commandId;
    RMBCString componentType;
};

struct RComponentCommandInfo
{
    RMBCString componentType;
    std::uint16_t editUndoStringId;
    std::uint16_t newComponentUndoStringId;
    std::uint16_t editCommandTextId; // 0: the edit command is not offered
};

struct RProjectTypeCommand
{
    YCommandId commandId;
    std::int32_t projectType;
};

// Searched in order.
extern const std::array<RCommandComponentType, 19> kCommandComponentTypes;
extern const std::array<RComponentCommandInfo, 21> kComponentCommandInfo;
// One row for every id from kFirstProjectTypeCommand to kLastProjectTypeCommand.
extern const std::array<RProjectTypeCommand, 145> kProjectTypeCommands;

inline constexpr YCommandId kFirstProjectTypeCommand = 40138;
inline constexpr YCommandId kLastProjectTypeCommand = 40282;
inline constexpr YCommandId kFirstPaperSizeCommand = 40132;
inline constexpr YCommandId kLastPaperSizeCommand = 40137;

// The edit command's text when no component's own text applies.
inline constexpr std::uint16_t kEditComponentTextId = 19509;
// The undo texts of a type that has no row.
inline constexpr std::uint16_t kDefaultEditUndoStringId = 10258;
inline constexpr std::uint16_t kDefaultNewComponentUndoStringId = 10208;

// "SquareGraphic" for a command without a row.
const RMBCString& CommandToComponentType(YCommandId commandId);
// The row of a component type, or null.
const RComponentCommandInfo* FindComponentCommandInfo(const RMBCString& componentType);
std::uint16_t GetEditUndoStringId(const RMBCString& componentType);
std::uint16_t GetNewComponentUndoStringId(const RMBCString& componentType);
// 0 for an id without a row.
std::int32_t GetProjectTypeForCommand(YCommandId commandId);
// The paper size code of a paper command (0 Letter, 1 Legal, 2 A4, 3 B5,
// 4 Tabloid, 5 A3); -1 for another id.
std::int32_t GetPaperSizeForCommand(YCommandId commandId);
