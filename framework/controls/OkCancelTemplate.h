// A small modal dialog template in memory: a caption, one line of text and
// OK and Cancel, for dialogs whose own controls are not laid out yet.
#pragma once

#include "platform/resources/DialogTemplate.h"

DialogTemplate OkCancelTemplate(const char* caption, const char* text);
