// Creating every missing folder on the way to a file, so that a settings
// file can be written there. Errors are answered as system error codes:
// 0 success; 3 (path not found) for an empty or relative path or one with
// no file name; 267 (not a directory) when a name on the way is a file;
// otherwise the creation's errno mapped: EACCES and EPERM 5 (access
// denied), ENOENT 3, ENOSPC 112 (disk full), EROFS 19 (write protected),
// ENAMETOOLONG 206 (name too long), anything else 31 (general failure).
#pragma once

// The folder of filePath and its parents; the file itself is not made.
int CreateDirectoryPath(const char* filePath);
// The folder and its parents.
int CreateDirectories(const char* folderPath);
// drive + folder, its parents first where missing; drive may be null.
int CreateDirectoryRecursive(const char* drive, const char* folder);
