// Endpoint results and sockets error codes as the library's statuses.
#pragma once

#include "netlib/NetStatus.h"

#include <cstdint>
#include <functional>

// An unmapped sockets code (10000 to 11999) is reported as 12017 with the
// code and -1 before it is answered.
using NetReporter = std::function<NetStatus(NetStatus code, std::uint32_t p1, std::uint32_t p2)>;
NetStatus mapError(std::uint32_t result, const NetReporter& report);
