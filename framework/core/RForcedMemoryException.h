// Thrown where memory ran out (or a caller forces the out-of-memory path);
// reported as the memory failure code.
#pragma once

#include "framework/core/ErrorCodes.h"

class RForcedMemoryException
{
public:
    YException GetCode() const { return kMemory; }
};
