/*
 * Answers questions about commands and component types by walking fixed tables from the top and
 * taking the first matching row. A command id leads to a component type name, and that name is the
 * key to the row with its undo and edit text ids, so the spelling must agree between the two
 * tables. Ids and names that match nothing get a fallback rather than an error. The tables are
 * constant, so the references and pointers handed out stay valid while the program runs.
 */
#include "app/ViewCommandTables.h"

namespace
{
// Kept as an object because CommandToComponentType answers a reference: a temporary built in its
// return statement would be gone before the caller read it.
const RMBCString kSquareGraphic("SquareGraphic");
}

// Several commands may share a type, as 8371, 8388 and 8959 do, but a second row for the same
// command id would never be reached.
const std::array<RCommandComponentType, 19> kCommandComponentTypes{{
    {8371, RMBCString("SquareGraphic")},  {8372, RMBCString("RowGraphic")},
    {8373, RMBCString("ColumnGraphic")},  {8374, RMBCString("IKD Photo")},
    {8388, RMBCString("SquareGraphic")},  {8395, RMBCString("IKD Photo")},
    {8384, RMBCString("HorizontalLine")}, {8959, RMBCString("SquareGraphic")},
    {8960, RMBCString("RowGraphic")},     {8961, RMBCString("ColumnGraphic")},
    {8962, RMBCString("IKD Photo")},      {8963, RMBCString("MiniBorder")},
    {8964, RMBCString("HorizontalLine")}, {8965, RMBCString("VerticalLine")},
    {40288, RMBCString("Headline")},      {8351, RMBCString("Headline")},
    {8352, RMBCString("Text")},           {8386, RMBCString("Image")},
    {8369, RMBCString("Return Address")},
}};

// A row whose undo ids equal the defaults still matters, because FindComponentCommandInfo then
// answers a row instead of null. The last number is 0 for the calendars and for Group.
const std::array<RComponentCommandInfo, 21> kComponentCommandInfo{{
    {RMBCString("Yearly Calendar"), 10258, 10208, 0},
    {RMBCString("Monthly Calendar"), 10258, 10208, 0},
    {RMBCString("Weekly Calendar"), 10258, 10208, 0},
    {RMBCString("Daily Calendar"), 10258, 10208, 0},
    {RMBCString("SquareGraphic"), 13000, 5700, 19512},
    {RMBCString("RowGraphic"), 13000, 5700, 19512},
    {RMBCString("ColumnGraphic"), 13000, 5700, 19512},
    {RMBCString("IKD Photo"), 5802, 5702, 19512},
    {RMBCString("Backdrop"), 5816, 5716, 19512},
    {RMBCString("Border"), 5810, 5710, 19513},
    {RMBCString("MiniBorder"), 5812, 5712, 19513},
    {RMBCString("HorizontalLine"), 5814, 5714, 19514},
    {RMBCString("VerticalLine"), 5814, 5714, 19514},
    {RMBCString("Group"), 10258, 10208, 0},
    {RMBCString("Headline"), 14000, 5706, 19517},
    {RMBCString("SpecialHeadline"), 14000, 5706, 19517},
    {RMBCString("VerticalHeadline"), 14000, 5706, 19517},
    {RMBCString("VerticalSpecialHeadline"), 14000, 5706, 19517},
    {RMBCString("Image"), 5808, 5708, 19519},
    {RMBCString("Text"), 10258, 5704, 19520},
    {RMBCString("Photo Frame"), 5834, 5732, 19532},
}};

// clang-format off
const std::array<RProjectTypeCommand, 145> kProjectTypeCommands{{
    {40138, 2}, {40139, 12}, {40140, 0}, {40141, 1}, {40142, 3}, {40143, 4},
    {40144, 5}, {40145, 6}, {40146, 7}, {40147, 8}, {40148, 9}, {40149, 10},
    {40150, 11}, {40151, 13}, {40152, 14}, {40153, 15}, {40154, 16}, {40155, 17},
    {40156, 18}, {40157, 21}, {40158, 22}, {40159, 26}, {40160, 98}, {40161, 99},
    {40162, 100}, {40163, 27}, {40164, 28}, {40165, 29}, {40166, 30}, {40167, 31},
    {40168, 32}, {40169, 33}, {40170, 34}, {40171, 35}, {40172, 36}, {40173, 37},
    {40174, 38}, {40175, 39}, {40176, 40}, {40177, 41}, {40178, 42}, {40179, 43},
    {40180, 44}, {40181, 45}, {40182, 46}, {40183, 47}, {40184, 48}, {40185, 49},
    {40186, 50}, {40187, 51}, {40188, 52}, {40189, 53}, {40190, 54}, {40191, 55},
    {40192, 56}, {40193, 57}, {40194, 58}, {40195, 59}, {40196, 60}, {40197, 61},
    {40198, 62}, {40199, 63}, {40200, 64}, {40201, 65}, {40202, 66}, {40203, 67},
    {40204, 68}, {40205, 69}, {40206, 70}, {40207, 71}, {40208, 72}, {40209, 73},
    {40210, 84}, {40211, 85}, {40212, 86}, {40213, 87}, {40214, 88}, {40215, 89},
    {40216, 90}, {40217, 91}, {40218, 92}, {40219, 83}, {40220, 94}, {40221, 95},
    {40222, 97}, {40223, 74}, {40224, 76}, {40225, 77}, {40226, 78}, {40227, 79},
    {40228, 80}, {40229, 101}, {40230, 106}, {40231, 133}, {40232, 134}, {40233, 135},
    {40234, 108}, {40235, 109}, {40236, 110}, {40237, 111}, {40238, 112}, {40239, 113},
    {40240, 114}, {40241, 115}, {40242, 116}, {40243, 117}, {40244, 118}, {40245, 119},
    {40246, 120}, {40247, 121}, {40248, 122}, {40249, 123}, {40250, 124}, {40251, 125},
    {40252, 126}, {40253, 127}, {40254, 128}, {40255, 129}, {40256, 130}, {40257, 131},
    {40258, 132}, {40259, 19}, {40260, 20}, {40261, 23}, {40262, 24}, {40263, 25},
    {40264, 107}, {40265, 144}, {40266, 145}, {40267, 146}, {40268, 147}, {40269, 148},
    {40270, 149}, {40271, 152}, {40272, 153}, {40273, 154}, {40274, 82}, {40275, 156},
    {40276, 157}, {40277, 158}, {40278, 159}, {40279, 160}, {40280, 162}, {40281, 150},
    {40282, 151},
}};
// clang-format on

const RMBCString& CommandToComponentType(YCommandId commandId)
{
    for (const RCommandComponentType& row : kCommandComponentTypes)
        if (row.commandId == commandId)
            return row.componentType;
    return kSquareGraphic;
}

const RComponentCommandInfo* FindComponentCommandInfo(const RMBCString& componentType)
{
    for (const RComponentCommandInfo& row : kComponentCommandInfo)
        if (row.componentType == componentType)
            return &row;
    return nullptr;
}

std::uint16_t GetEditUndoStringId(const RMBCString& componentType)
{
    const RComponentCommandInfo* row = FindComponentCommandInfo(componentType);
    // "Return Address", the type of command 8369, has no row, so it gets 10258 here and 10208 from
    // GetNewComponentUndoStringId.
    return row != nullptr ? row->editUndoStringId : kDefaultEditUndoStringId;
}

std::uint16_t GetNewComponentUndoStringId(const RMBCString& componentType)
{
    const RComponentCommandInfo* row = FindComponentCommandInfo(componentType);
    return row != nullptr ? row->newComponentUndoStringId : kDefaultNewComponentUndoStringId;
}

// The ids run without gaps but the project types do not follow them: 40159 gives 26 and 40160
// gives 98, so the type cannot be computed from the id.
std::int32_t GetProjectTypeForCommand(YCommandId commandId)
{
    for (const RProjectTypeCommand& row : kProjectTypeCommands)
        if (row.commandId == commandId)
            return row.projectType;
    // 0 is also the type of command 40140, so a caller that must tell an unknown id apart has to
    // check the range first.
    return 0;
}

std::int32_t GetPaperSizeForCommand(YCommandId commandId)
{
    // Letter, A4, B5, Legal, Tabloid, A3: the menu's order.
    static constexpr std::int32_t kPapers[] = {0, 2, 3, 1, 4, 5};
    // Keeps the index below within the six entries; moving either limit means changing the table
    // with it.
    if (commandId < kFirstPaperSizeCommand || commandId > kLastPaperSizeCommand)
        return -1;
    // 40135 minus 40132 is 3, and entry 3 holds 1, the code for Legal.
    return kPapers[commandId - kFirstPaperSizeCommand];
}
