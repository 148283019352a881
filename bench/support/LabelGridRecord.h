// The benchmarks' large label sheets: columns x rows labels of 0.08 x 0.1 in,
// edge to edge, from a quarter inch in. Each benchmark adds what its project
// kind needs (category, item mode, item count).
#pragma once

#include "app/RProjInfo.h"

inline RProjInfo LabelGridRecord(int columns, int rows)
{
    RProjInfo record;
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_Layout.m_Columns = columns;
    record.m_Layout.m_Rows = rows;
    record.m_Layout.m_PanelSize = {0.08f, 0.1f};
    record.m_Layout.m_CardSize = {0.08f, 0.1f};
    record.m_Layout.m_Pitch = {0.08f, 0.1f};
    record.m_Layout.m_Margins = {0.25f, 0.5f};
    return record;
}
