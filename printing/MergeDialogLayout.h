// Building blocks of the merge list dialogs' templates, which are laid out
// here in code rather than read from the resource library.
#pragma once

#include "platform/resources/DialogTemplate.h"

// The id of a control that nothing addresses, such as a label.
inline constexpr WORD kNoControlId = 0xFFFF;

// A modal frame with a caption, in dialog units.
DialogTemplate MergeDialogFrame(const char* caption, SHORT cx, SHORT cy);
