#include "projects/TypeAndPaperRules.h"

#include "framework/printing/RPrinter.h"

#include <optional>

namespace
{
struct RTwin
{
    std::int32_t paper; // the paper asked for
    EProjType from;
    EProjType to; // the form of the type made for that paper
};

// The Letter and A4 forms of the same project. 82 on Letter is the
// two-panel post card 76, its own twin, not the one-panel 20: the address
// side is kept.
constexpr RTwin kTwins[] = {
    {RPrinter::kLetter, 81, 20},  {RPrinter::kLetter, 82, 76},  {RPrinter::kLetter, 83, 22},
    {RPrinter::kLetter, 96, 30},  {RPrinter::kLetter, 102, 77}, {RPrinter::kLetter, 103, 78},
    {RPrinter::kLetter, 104, 79}, {RPrinter::kLetter, 105, 80}, {RPrinter::kLetter, 106, 20},
    {RPrinter::kA4, 20, 81},      {RPrinter::kA4, 22, 83},      {RPrinter::kA4, 30, 96},
    {RPrinter::kA4, 76, 82},      {RPrinter::kA4, 77, 102},     {RPrinter::kA4, 78, 103},
    {RPrinter::kA4, 79, 104},     {RPrinter::kA4, 80, 105},
};

struct RPaperClass
{
    EProjType first;
    EProjType last;
    std::int32_t paper;
};

// The types made on one paper; every other type keeps the paper it is given.
constexpr RPaperClass kPaperClasses[] = {
    {22, 26, RPrinter::kLetter},   {30, 30, RPrinter::kLetter},   {31, 42, RPrinter::kTabloid},
    {43, 59, RPrinter::kLetter},   {60, 73, RPrinter::kA4},       {74, 74, RPrinter::kLetter},
    {76, 80, RPrinter::kLetter},   {81, 98, RPrinter::kA4},       {99, 99, RPrinter::kA3},
    {100, 106, RPrinter::kA4},     {107, 137, RPrinter::kLetter}, {144, 147, RPrinter::kLetter},
    {149, 149, RPrinter::kLetter}, {150, 162, RPrinter::kA4},
};

std::optional<std::int32_t> ClassPaper(EProjType type)
{
    for (const RPaperClass& row : kPaperClasses)
        if (type >= row.first && type <= row.last)
            return row.paper;
    return std::nullopt;
}
} // namespace

void ValidateTypeAndPaper(EProjType& type, std::int32_t& paper)
{
    const EProjType incoming = type;
    for (const RTwin& twin : kTwins)
        if (twin.paper == paper && twin.from == incoming)
        {
            type = twin.to;
            break;
        }
    paper = ClassPaper(incoming).value_or(paper);
}

std::int32_t GetPaperForProjectType(EProjType type, std::int32_t paper)
{
    ValidateTypeAndPaper(type, paper);
    return paper;
}

int GetPaperSizeRank(std::int32_t paper)
{
    switch (paper)
    {
    case RPrinter::kB5:
        return 1;
    case RPrinter::kLetter:
        return 2;
    case RPrinter::kA4:
        return 3;
    case RPrinter::kLegal:
        return 4;
    case RPrinter::kA3:
        return 5;
    case RPrinter::kTabloid:
        return 6;
    default:
        return 0;
    }
}

bool IsSmallerPaper(std::int32_t paper, std::int32_t than)
{
    return GetPaperSizeRank(paper) < GetPaperSizeRank(than);
}
