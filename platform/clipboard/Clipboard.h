// The system clipboard for the program's private formats: bytes under a
// format name, carried as a private MIME type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The MIME type a format name travels as.
std::string ClipboardMimeType(const char* formatName);
// Replaces the clipboard's contents by the bytes in that one format.
bool SetClipboardBytes(const char* formatName, const std::vector<std::uint8_t>& bytes);
bool IsClipboardFormatAvailable(const char* formatName);
// Empty when the clipboard holds nothing in the format.
std::vector<std::uint8_t> GetClipboardBytes(const char* formatName);

// Plain text (UTF-8): false when the clipboard holds none.
bool GetClipboardText(std::string& text);
bool SetClipboardText(const std::string& text);
// Empties the clipboard.
void ClearClipboard();
