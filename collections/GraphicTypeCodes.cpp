/*
 * Finds a component type's code by comparing names row by row; "IKD Photo" and "Image" share code
 * 2.
 */
#include "collections/GraphicTypeCodes.h"

const std::array<RGraphicTypeCode, 5> kGraphicTypeCodes{{
    {RMBCString("SquareGraphic"), 1},
    {RMBCString("RowGraphic"), 4},
    {RMBCString("ColumnGraphic"), 5},
    {RMBCString("IKD Photo"), 2},
    {RMBCString("Image"), 2},
}};

std::int32_t GetGraphicTypeCode(const RMBCString& componentType)
{
    for (const RGraphicTypeCode& row : kGraphicTypeCodes)
        if (row.componentType == componentType)
            return row.code;
    // "Border", for one, has no row and ends here.
    return 0;
}
