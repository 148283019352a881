// The label sheet a custom label definition file (*.LBL) holds: the
// type-43 label record, tall on Letter, with the new-label dialog's name,
// size, grid, pitch and margins.
#pragma once

#include "app/RProjectParams.h"

class RNewLabelDlg;

inline constexpr EProjType kCustomLabelProjectType = 43;

// Throws the project-info table's error when it has no type-43 record.
RProjectParams MakeCustomLabelParams(const RNewLabelDlg& dialog);
