// Which paper a project type is made on, and which type is the Letter or
// A4 form of another: the one table that new projects and type or paper
// changes share.
#pragma once

#include "app/RProjInfo.h"

#include <cstdint>

// The twin step, then the class step, on the incoming values: type becomes
// its twin for the paper asked for, paper becomes the one the incoming type's
// class is made on (kept for a type of no class).
void ValidateTypeAndPaper(EProjType& type, std::int32_t& paper);

// The paper a project of the type is set on when paper is asked for: the
// type is what the user chose, the paper follows its class.
std::int32_t GetPaperForProjectType(EProjType type, std::int32_t paper);

// Papers by size: B5 1, Letter 2, A4 3, Legal 4, A3 5, Tabloid 6, any
// other code 0.
int GetPaperSizeRank(std::int32_t paper);
bool IsSmallerPaper(std::int32_t paper, std::int32_t than);
