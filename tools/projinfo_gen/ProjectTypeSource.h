// Reads the readable table of project types (resources/projinfo/
// project_types.txt) into project-info records and checks it whole.
//
// The table is a list of blocks. A family block "[Name]" or "[Name : Parent]"
// holds values that other blocks inherit; a type block "[43] Label5160" or
// "[43] Label5160 : Parent" is the record of one project type. Each block
// holds "key = value" lines that replace what its parent gives; "#" starts a
// comment. Lengths are inches, or millimetres and points with the suffixes
// "mm" and "pt". After inheritance every record must give every key.
#pragma once

#include "app/RProjInfo.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A fault in the table, with the line it was found on when there is one.
class YProjectTypeSourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct YProjectTypeEntry
{
    std::string label; // the block's name, e.g. "Label5160"
    RProjInfo record;
};

// The records in type order, one for every type from 0 to typeCount - 1.
// Throws YProjectTypeSourceError for a syntax fault, an unknown or missing
// key, a bad value, an unknown or circular parent, a type given twice, a
// type missing or out of range, a record that is not valid, and a record of
// the category that has no project class.
std::vector<YProjectTypeEntry> ParseProjectTypeSource(std::string_view text, int typeCount);
