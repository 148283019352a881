// The image objects of a PDF file as its dictionaries give them, so tests can
// tell vector pages from pictures without a PDF library. The writer keeps
// object dictionaries as plain text; only the streams are compressed.
#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

struct RPdfImage
{
    int width = 0;
    int height = 0;
    std::string filter; // "FlateDecode", "DCTDecode", or empty for none
};

// Named apart from the platform's ReadWholeFile: the same name and parameters
// would make two different functions one symbol.
inline std::string ReadPdfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<RPdfImage> ListPdfImages(const std::string& pdf)
{
    std::vector<RPdfImage> images;
    const std::regex subtype("/Subtype\\s*/Image");
    for (auto match = std::sregex_iterator(pdf.begin(), pdf.end(), subtype); match != std::sregex_iterator();
         ++match)
    {
        const std::size_t at = std::size_t(match->position());
        const std::size_t begin = pdf.rfind(" obj", at);
        const std::size_t end = pdf.find("stream", at);
        const std::string dictionary =
            pdf.substr(begin == std::string::npos ? 0 : begin, end == std::string::npos ? 400 : end - begin);
        RPdfImage image;
        std::smatch field;
        if (std::regex_search(dictionary, field, std::regex("/Width\\s+([0-9]+)")))
            image.width = std::stoi(field[1]);
        if (std::regex_search(dictionary, field, std::regex("/Height\\s+([0-9]+)")))
            image.height = std::stoi(field[1]);
        if (std::regex_search(dictionary, field, std::regex("/Filter\\s*/([A-Za-z]+)")))
            image.filter = field[1];
        images.push_back(image);
    }
    return images;
}
