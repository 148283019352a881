/*
 * Checks the lookups that turn menu command ids into component types, project types and paper
 * sizes, and component types into undo and menu text ids. Known pairs are compared one by one, and
 * each lookup is also given a key it has no entry for, to fix its fallback. The project type table
 * is walked over its whole id range as well.
 */
#include "app/ViewCommandTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
TEST(ViewCommandTablesTest, CommandsCreateTheirTypesAndUnknownOnesSquareGraphics)
{
    // Several commands may share a type, as 8351 and 40288 do. Id 1 is the unknown one.
    const struct
    {
        YCommandId id;
        const char* type;
    } cases[] = {{8352, "Text"},          {8369, "Return Address"}, {8351, "Headline"},
                 {8350, "SquareGraphic"}, {8360, "SquareGraphic"},  {8963, "MiniBorder"},
                 {8965, "VerticalLine"},  {8374, "IKD Photo"},      {8386, "Image"},
                 {40288, "Headline"},     {1, "SquareGraphic"}};
    for (const auto& c : cases)
        EXPECT_EQ(CommandToComponentType(c.id), RMBCString(c.type)) << c.id;
}

TEST(ViewCommandTablesTest, UndoAndMenuTextsOfTypesWithDefaultsForOthers)
{
    const struct
    {
        const char* type;
        // edit and created are what the two functions return; text is read from the row, where
        // Monthly Calendar has 0.
        std::uint16_t edit, created, text;
    } cases[] = {{"Monthly Calendar", 10258, 10208, 0},    {"SquareGraphic", 13000, 5700, 19512},
                 {"IKD Photo", 5802, 5702, 19512},         {"MiniBorder", 5812, 5712, 19513},
                 {"VerticalHeadline", 14000, 5706, 19517}, {"Text", 10258, 5704, 19520},
                 {"Photo Frame", 5834, 5732, 19532}};
    for (const auto& c : cases)
    {
        const RComponentCommandInfo* row = FindComponentCommandInfo(RMBCString(c.type));
        ASSERT_NE(row, nullptr) << c.type;
        EXPECT_EQ(row->editCommandTextId, c.text) << c.type;
        EXPECT_EQ(GetEditUndoStringId(RMBCString(c.type)), c.edit) << c.type;
        EXPECT_EQ(GetNewComponentUndoStringId(RMBCString(c.type)), c.created) << c.type;
    }
    // Without a row the pointer is null, but both functions still answer, with 10258 and 10208.
    EXPECT_EQ(FindComponentCommandInfo(RMBCString("Return Address")), nullptr);
    EXPECT_EQ(GetEditUndoStringId(RMBCString("Return Address")), 10258);
    EXPECT_EQ(GetNewComponentUndoStringId(RMBCString("Return Address")), 10208);
}

TEST(ViewCommandTablesTest, EveryProjectTypeCommandMapsToItsOwnType)
{
    std::set<std::int32_t> types;
    for (YCommandId id = kFirstProjectTypeCommand; id <= kLastProjectTypeCommand; ++id)
    {
        const auto row = std::find_if(kProjectTypeCommands.begin(), kProjectTypeCommands.end(),
                                      [&](const RProjectTypeCommand& r) { return r.commandId == id; });
        // Has to end the test on failure, as row is dereferenced next.
        ASSERT_NE(row, kProjectTypeCommands.end()) << id;
        // insert reports false for a type already in the set, so two commands sharing one fail
        // here.
        EXPECT_TRUE(types.insert(row->projectType).second) << "type given twice by " << id;
        EXPECT_GE(row->projectType, 0);
        EXPECT_LT(row->projectType, 163);
    }
    // Types do not follow the ids: 40138 gives 2 and 40140 gives 0, so no fixed offset would do.
    const std::pair<YCommandId, std::int32_t> samples[] = {
        {40138, 2},  {40139, 12},  {40140, 0},   {40141, 1},   {40159, 26},  {40163, 27},
        {40209, 73}, {40219, 83},  {40223, 74},  {40229, 101}, {40258, 132}, {40264, 107},
        {40274, 82}, {40280, 162}, {40281, 150}, {40282, 151}};
    for (const auto& [id, type] : samples)
        EXPECT_EQ(GetProjectTypeForCommand(id), type) << id;
    // Ids outside the range give 0, which is also the real type of 40140; the result alone does
    // not tell them apart.
    EXPECT_EQ(GetProjectTypeForCommand(40137), 0);
    EXPECT_EQ(GetProjectTypeForCommand(40283), 0);
}

TEST(ViewCommandTablesTest, PaperCommandsInMenuOrder)
{
    // Ids do not follow the sizes: 40134 gives 3 and 40135 gives 1. The neighbours 40131 and 40138
    // give -1, which is no paper size.
    const std::pair<YCommandId, std::int32_t> cases[] = {{40132, 0}, {40133, 2}, {40134, 3},  {40135, 1},
                                                         {40136, 4}, {40137, 5}, {40131, -1}, {40138, -1}};
    for (const auto& [id, paper] : cases)
        EXPECT_EQ(GetPaperSizeForCommand(id), paper) << id;
}
} // namespace
