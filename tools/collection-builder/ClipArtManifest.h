// The graphics collection manifest of a clip-art folder tree of SVG files:
// the top folders and their subfolders become categories with readable
// names, every distinct file an item named by its title (else its file
// name, made readable) with its subjects as keywords. Files are read in parallel; the same
// tree gives the same manifest.
#pragma once

#include "tools/collection-builder/Manifest.h"

#include <cstddef>
#include <string>
#include <vector>

struct RClipArtReport
{
    std::size_t files = 0;      // SVG files found, links included
    std::size_t duplicates = 0; // links and second copies of a file
    std::size_t rejected = 0;   // files the SVG renderer refuses
    std::size_t empty = 0;      // files that paint nothing
    std::size_t tooComplex = 0; // more figures than a graphic holds
    std::size_t items = 0;
    std::size_t categories = 0;
    std::vector<std::string> leftOut; // "<file>: <reason>", in path order
};

// "signs_and_symbols" gives "Signs and Symbols", "CD_Player" "CD Player".
std::string ReadableName(const std::string& fileOrFolder);

// An item's name: its title, made readable where it is written as a file name
// ("sierra_leone" gives "Sierra Leone"); its file name, made readable, where it
// has no title, where the title only credits its maker ("Clipart by ..."), or
// where filesWithTitle (the files carrying that title) shows the title to be
// their set's and the file name does not hold it.
std::string ItemName(const std::string& title, std::size_t filesWithTitle, const std::string& fileName);

// Throws std::runtime_error when the folder cannot be read.
RManifest BuildClipArtManifest(const std::string& folder, RClipArtReport& report);
