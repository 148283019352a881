// The whole drawing interface in one include.
#pragma once

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceFacts.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
