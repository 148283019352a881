// The framework's command-UI object lives with the views' message dispatch;
// this name is kept for the frame's and the application's includes.
#pragma once

#include "framework/views/RMFCCommandUI.h"
