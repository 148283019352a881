// The print document record and the answers of the document and page calls,
// without Qt, so the framework can drive printing through PrintChannel.h.
#pragma once

#include <string>

// The print document record: its title, and for the PDF printer the file it writes.
struct RDocumentRecord
{
    std::string title;
    std::string output;
};

enum class EPrintStatus
{
    kOk,
    kOutOfOrder,   // no document or page open, one already open, or the page still being painted
    kNoOutputFile, // the PDF printer was given no file name
    kFileExists,   // the PDF printer never replaces a file
    kOutputFailed, // the file or the queue could not take the document
};

enum class EPrintCall
{
    kStartDoc,
    kStartPage,
    kEndPage,
    kEndDoc,
    kAbortDoc,
};

// One call a recording printer took, with its answer.
struct RRecordedCall
{
    EPrintCall call;
    EPrintStatus status;
    std::string title; // the document's title, for StartDoc
    friend bool operator==(const RRecordedCall&, const RRecordedCall&) = default;
};
