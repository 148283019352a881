// How one panel's contents move and scale when the panel changes size: the
// record kept per panel across a change of paper or printer.
#pragma once

#include "app/RSheetLayout.h"
#include "framework_templates/RList.h"

struct RPanelPrintableAreaScale
{
    RPanelPrintableAreaScale() = default;
    RPanelPrintableAreaScale(const YFloatPair& translation_, const YFloatPair& scale_,
                             const YFloatPair& unused_)
        : translation(translation_), scale(scale_), unused(unused_)
    {
    }

    YFloatPair translation;
    YFloatPair scale;
    YFloatPair unused;
};

// One record per panel, in panel order.
using YPanelPrintableAreaScaleCollection = RList<RPanelPrintableAreaScale>;
