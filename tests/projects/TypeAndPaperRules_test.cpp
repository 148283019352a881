// The twin and paper-class rules of the project types.
#include "framework/printing/RPrinter.h"
#include "projects/TypeAndPaperRules.h"

#include <gtest/gtest.h>

namespace
{
constexpr std::int32_t kLetter = RPrinter::kLetter;
constexpr std::int32_t kLegal = RPrinter::kLegal;
constexpr std::int32_t kA4 = RPrinter::kA4;
constexpr std::int32_t kB5 = RPrinter::kB5;
constexpr std::int32_t kTabloid = RPrinter::kTabloid;
constexpr std::int32_t kA3 = RPrinter::kA3;

// One table row: the type and paper passed in, then the values both must have after the call.
struct RCase
{
    EProjType type;
    std::int32_t paper;
    EProjType expectedType;
    std::int32_t expectedPaper;
};

// The type is exchanged for its twin, but the paper follows the class of the type that came in.
// Type 22 with A4 becomes 83, yet the paper turns to Letter because 22 belongs to the Letter
// class.
TEST(TypeAndPaperRules, EveryTwinRowThenThePaperOfTheIncomingTypesClass)
{
    // The twins are not all pairs: 81 and 106 both lead to 20, while 20 leads back to 81 only.
    const RCase cases[] = {
        // Letter asked of an A4 form: its Letter twin; the paper is the incoming type's class.
        {81, kLetter, 20, kA4},
        {82, kLetter, 76, kA4}, // the two-panel post card keeps its address side
        {83, kLetter, 22, kA4},
        {96, kLetter, 30, kA4},
        {102, kLetter, 77, kA4},
        {103, kLetter, 78, kA4},
        {104, kLetter, 79, kA4},
        {105, kLetter, 80, kA4},
        {106, kLetter, 20, kA4},
        // A4 asked of a Letter form.
        {20, kA4, 81, kA4}, // 20 has no class: A4 stays
        {22, kA4, 83, kLetter},
        {30, kA4, 96, kLetter},
        {76, kA4, 82, kLetter},
        {77, kA4, 102, kLetter},
        {78, kA4, 103, kLetter},
        {79, kA4, 104, kLetter},
        {80, kA4, 105, kLetter},
        // Other papers have no twins.
        {81, kB5, 81, kA4},
        {20, kB5, 20, kB5},
        {22, kLegal, 22, kLetter},
    };
    for (const RCase& c : cases)
    {
        // ValidateTypeAndPaper changes both arguments in place, so it works on copies and the row
        // stays available for the messages.
        EProjType type = c.type;
        std::int32_t paper = c.paper;
        ValidateTypeAndPaper(type, paper);
        EXPECT_EQ(type, c.expectedType) << c.type << " on " << c.paper;
        EXPECT_EQ(paper, c.expectedPaper) << c.type << " on " << c.paper;
    }
}

TEST(TypeAndPaperRules, EachClassRangeSetsItsPaperAtBothEnds)
{
    // Rows sit on both sides of the range limits: 21 keeps its paper, 22 and 26 turn to Letter, 27
    // keeps its paper again. Types with a class start from a paper other than their own, so the
    // change shows. Types with a twin avoid the paper that would trigger it: 81 is given B5, since
    // Letter would turn it into 20.
    const RCase cases[] = {
        {-1, kB5, -1, kB5},          {0, kA3, 0, kA3},           {21, kLegal, 21, kLegal},
        {22, kB5, 22, kLetter},      {26, kA4, 26, kLetter},     {27, kB5, 27, kB5},
        {29, kB5, 29, kB5},          {30, kB5, 30, kLetter},     {31, kLetter, 31, kTabloid},
        {42, kA4, 42, kTabloid},     {43, kA4, 43, kLetter},     {44, kA4, 44, kLetter},
        {59, kA4, 59, kLetter},      {60, kLetter, 60, kA4},     {73, kLetter, 73, kA4},
        {74, kA4, 74, kLetter},      {75, kA3, 75, kA3},         {76, kB5, 76, kLetter},
        {80, kB5, 80, kLetter},      {81, kB5, 81, kA4},         {98, kLetter, 98, kA4},
        {99, kLetter, 99, kA3},      {100, kLetter, 100, kA4},   {106, kB5, 106, kA4},
        {107, kA4, 107, kLetter},    {137, kA4, 137, kLetter},   {138, kA4, 138, kA4},
        {143, kB5, 143, kB5},        {144, kA4, 144, kLetter},   {147, kA4, 147, kLetter},
        {148, kA3, 148, kA3},        {149, kA4, 149, kLetter},   {150, kLetter, 150, kA4},
        {162, kLetter, 162, kA4},    {163, kB5, 163, kB5},       {200, kTabloid, 200, kTabloid},
    };
    for (const RCase& c : cases)
    {
        EProjType type = c.type;
        std::int32_t paper = c.paper;
        ValidateTypeAndPaper(type, paper);
        EXPECT_EQ(type, c.expectedType) << c.type;
        EXPECT_EQ(paper, c.expectedPaper) << c.type;
    }
}

TEST(TypeAndPaperRules, ANewProjectKeepsItsTypeAndGetsThePaperOfItsClass)
{
    EXPECT_EQ(GetPaperForProjectType(60, kLetter), kA4); // Label7160 without a paper keyword
    EXPECT_EQ(GetPaperForProjectType(20, kA4), kA4);
    // Only the paper comes back here, so 22 with A4 gives Letter and no twin is involved.
    EXPECT_EQ(GetPaperForProjectType(22, kA4), kLetter);
    EXPECT_EQ(GetPaperForProjectType(31, kLetter), kTabloid);
    // Type 0 has no class, so the given paper is returned unchanged, as for 20 above.
    EXPECT_EQ(GetPaperForProjectType(0, kLegal), kLegal);
    EXPECT_EQ(GetPaperForProjectType(170, kA4), kA4); // a custom label keeps what it is given
}
} // namespace
