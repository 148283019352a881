// Where the status bar's picture buttons stand: the three panel buttons
// with the middle one centred in the bar, pushed left when they would run
// into the zoom button at the right end of pane 1; pane 0 ends before them.
#pragma once

#include "platform/WinTypes.h"

struct RStatusBarLayoutInput
{
    RECT client;
    RECT pane0;
    RECT pane1;
    int gap = 0;
    int widthA = 0;
    int widthB = 0;
    int widthC = 0;
    int widthZoom = 0;
};

struct RStatusBarLayout
{
    int xA = 0;
    int xB = 0;
    int xC = 0;
    int xZoom = 0;
    int pane0Width = 0;
};

RStatusBarLayout ComputeStatusBarLayout(const RStatusBarLayoutInput& input);
