// Writes a packed library as C++ source that, linked into a program, makes
// it the program's own resources before main runs.
#pragma once

#include <cstddef>
#include <span>
#include <string>

std::string WriteEmbeddedSource(std::span<const std::byte> library);
