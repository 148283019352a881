// The flat functions of the network library that stand without the engine:
// the connection record and the e-mail address check.
#pragma once

#include "netlib/NetConnectionConfig.h"

#include <cstdint>

std::uint16_t netGetConfig(NetConnectionConfig* config);
// Copies the four numbers and four strings in, each string cut and
// terminated inside its field, then corrects the values.
std::uint16_t netSetConfig(const NetConnectionConfig* config);
std::uint16_t netLoadConfig(const char* location, HKEY root);
std::uint16_t netSaveConfig(const char* location, HKEY root);
std::uint16_t netIsValidEmailAddress(const char* text);
