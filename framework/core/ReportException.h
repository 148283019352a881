// Shows a failure to the user: the text of the string whose id is the failure
// code, or a text with the code in hex when there is none. A cancel by the
// user (kUserCancelled) and a cancelled print job (kPrintingCancelled) are
// shown as nothing.
#pragma once

#include "framework/core/ErrorCodes.h"

#include <exception>

void ReportException(YException code);

// The reporter for what an event-loop entry caught: a failure code as itself,
// an RForcedMemoryException or std::bad_alloc as kMemory, anything else as
// kUnknownError. A null pointer reports nothing.
void ReportCaughtException(std::exception_ptr caught);
// The code ReportCaughtException shows for a caught exception (not null).
YException CaughtExceptionCode(std::exception_ptr caught);
