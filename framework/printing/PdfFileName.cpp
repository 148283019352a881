/*
 * Builds the PDF printer's output paths from a document title: the title is first reduced to a
 * usable base name, then joined to a folder and a number.
 */
#include "framework/printing/PdfFileName.h"

namespace
{

constexpr std::size_t kLongestBaseName = 200; // leaves room for "-NNNN.pdf" within a file name's 255 bytes

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string PdfBaseName(const std::string& title)
{
    std::string name;
    for (const char byte : title)
    {
        const unsigned char code = static_cast<unsigned char>(byte);
        if (byte == '/' || byte == '\\' || code < 0x20 || code == 0x7F)
            continue;
        if (name.empty() && (byte == '.' || byte == ' '))
            continue; // no hidden files, no names that look like "." or ".."
        name += byte;
    }
    if (name.size() > kLongestBaseName)
    {
        std::size_t cut = kLongestBaseName;
        // name[cut] is the first byte to go. If a two-byte character fills bytes 199 and 200, the
        // cut moves back to 199 and drops it whole.
        while (cut > 0 && IsContinuationByte(name[cut]))
            --cut;
        name.resize(cut);
    }
    // Trimmed after the cut, which can itself leave a space at the end.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name.empty() ? std::string("Untitled") : name;
}

std::string PdfFilePath(const std::string& folder, const std::string& baseName, int number)
{
    std::string path = folder + baseName;
    if (number > 1)
        path += "-" + std::to_string(number);
    return path + ".pdf";
}
