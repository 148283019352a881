// Where the framework finds the texts of its string ids. The resource manager
// installs its string loader here at start-up; until then no id has a text.
#pragma once

#include "framework/text/RMBCString.h"

#include <cstdint>
#include <functional>
#include <optional>

using YResourceId = std::uint32_t;

// Answers the text of a string id, or nothing when the id has none.
using RStringSource = std::function<std::optional<RMBCString>(YResourceId id)>;

// Installs the source and answers the one it replaces; an empty source stands
// for one that knows no id.
RStringSource SetStringSource(RStringSource source);

std::optional<RMBCString> FindFrameworkString(YResourceId id);

// The text of the id, empty when it has none.
RMBCString LoadFrameworkString(YResourceId id);
