// The bar that label projects show to move between the labels of a sheet;
// its window is made by the project that needs it.
#pragma once

#include "app/frame/RBitmapDialogBar.h"

class RLabelNavigatorDialogBar : public RBitmapDialogBar
{
};
