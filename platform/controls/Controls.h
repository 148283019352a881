// The standard and common control classes, registered under their customary
// names. Registering replaces an earlier class of the same name, so these
// take over from any simpler stand-in registered before.
#pragma once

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
