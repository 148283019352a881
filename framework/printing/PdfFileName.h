// The file names the PDF printer writes: the document's title made safe as a
// file name, in the PDF folder, numbered from the second on so no file is
// ever replaced: "<title>.pdf", "<title>-2.pdf", ...
#pragma once

#include <string>

// The title without path separators or control characters, without leading
// dots or spaces, at most 200 bytes; "Untitled" when nothing is left.
std::string PdfBaseName(const std::string& title);
// The number-th name in folder (ending with "/"), counting from 1.
std::string PdfFilePath(const std::string& folder, const std::string& baseName, int number);
