// The custom label files of a folder: every regular file named *.lbl (in
// any case) whose stored project params are valid, in name order.
#pragma once

#include "app/RProjInfo.h"

#include <string>
#include <vector>

// Files that cannot be read or hold invalid params are skipped silently.
std::vector<RProjInfo> ReadCustomLabelFiles(const std::string& folder);
