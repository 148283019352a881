// Opening documents and web addresses the way the desktop does, through
// xdg-open with the target as its one argument. Answers follow the
// platform: a value above 32 on success, an error number otherwise.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

inline constexpr UINT SE_ERR_FNF = 2;
inline constexpr UINT SE_ERR_PNF = 3;
inline constexpr UINT SE_ERR_ACCESSDENIED = 5;
inline constexpr UINT SE_ERR_OOM = 8;
inline constexpr UINT SE_ERR_NOASSOC = 31;

// The answer's id on success.
inline constexpr UINT kShellSuccess = 42;

// The verb is "open" (or null, its default). file is an http or https
// address, or a local file (relative ones under folder, else the current
// folder), handed over as an absolute path. Other verbs and schemes, and
// addresses holding blanks or control characters, are refused with
// SE_ERR_NOASSOC; a missing file answers SE_ERR_FNF. parameters and
// showCommand do not apply to documents.
HINSTANCE ShellExecute(HWND parent, const char* verb, const char* file, const char* parameters,
                       const char* folder, INT showCommand);

// The program that opens a local file: the path of xdg-open into result
// (MAX_PATH characters), SE_ERR_FNF for a missing file, SE_ERR_NOASSOC when
// xdg-open is not installed or xdg-mime names no default application for
// the file's type.
HINSTANCE FindExecutable(const char* file, const char* folder, char* result);

// What xdg-mime (found on the path, started directly, never as a recorded
// process) writes for the arguments, blanks trimmed; empty when it fails.
std::string AskXdgMime(const std::vector<std::string>& arguments);
