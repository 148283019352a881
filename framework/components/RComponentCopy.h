// A component of its own made from what the original writes: what undo
// steps and editors work on while the original stays as it is.
#pragma once

#include <memory>

class RComponentDocument;

// Throws kUnknownError without a component manager and kDataFormatInvalid
// when the written data do not read back.
std::unique_ptr<RComponentDocument> CopyComponent(const RComponentDocument& original);
