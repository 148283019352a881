// Splitting a command line into an argument vector by the platform's rules,
// so a stored command line can be started without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program name ends at the next quote when it starts with one, else at
// the first blank. After it, blanks outside quotes separate arguments; 2n
// backslashes before a quote give n backslashes and the quote opens or
// closes quoting, 2n + 1 give n backslashes and a literal quote; other
// backslashes are literal; within a run of quotes every third one is
// literal (so a doubled quote inside quotes gives one). An empty or blank
// line gives no arguments.
std::vector<std::string> CommandLineToArgv(std::string_view commandLine);

// The value as one element of a command line: as it stands when it holds no
// blank, tab or quote, else quoted so that CommandLineToArgv gives it back.
std::string QuoteCommandLineArgument(std::string_view value);
