// The standard and common control classes, registered under their customary
// names. Registering replaces an earlier class of the same name, so these
// take over from any simpler stand-in registered before.
#pragma once

#include "platform/WinTypes.h"

void RegisterControlClasses();

void RegisterButtonClass();
void RegisterEditClass();
void RegisterStaticClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterTabClass();
void RegisterTreeViewClass();
void RegisterListViewClass();
void RegisterTrackbarClass();
void RegisterUpDownClass();
void RegisterProgressClass();
void RegisterMonthCalClass();
void RegisterAnimateClass();
void RegisterRichEditClasses();

// The control stops showing its Qt widget, so that what a subclass paints
// through WM_PAINT is what shows; its state and messages are unchanged.
void DropControlMirror(HWND window);
