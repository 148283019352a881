// Turning a file the user chose into the command line that runs it.
#pragma once

#include <string>

// An executable file is the command itself; another file is opened by the
// desktop's opener when a default application handles its type. Without
// one, command is emptied and the answer is false.
bool MakeCommandFromFile(const std::string& file, std::string& command);
