// The mouse events a view receives, with their codes.
#pragma once

enum EMouseMessages : int
{
    kLeftButtonDown = 0,
    kLeftButtonDoubleClick = 1,
    kLeftButtonUp = 2,
    kMiddleButtonDown = 3,
    kMiddleButtonDoubleClick = 4,
    kMiddleButtonUp = 5,
    kRightButtonDown = 6,
    kRightButtonDoubleClick = 7,
    kRightButtonUp = 8,
    kMouseMove = 9,
    kContextMenuRequest = 10,
    kPointerUpdate = 11, // after painting
};

// How an edit began.
enum EActivationMethod : int
{
    kActivateByDoubleClick = 0,
    kActivateByCommand = 1,
    kActivateByKey = 2,
    kActivateByCreation = 3,
};
