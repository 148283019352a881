// The picker's dialog and page templates, laid out by code and written in
// the resource source form.
#pragma once

#include <string>

std::string PickerTemplatesSource();
