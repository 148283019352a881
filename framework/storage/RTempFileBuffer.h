// A file stream on a new, uniquely named file in the temporary folder, for
// data that another program or a later step reads by path.
#pragma once

#include "framework/storage/RFileStream.h"

class RTempFileBuffer : public RFileStream
{
public:
    // With fDeleteOnDestruction false the file stays on disk for its reader,
    // who deletes it when done.
    explicit RTempFileBuffer(bool fDeleteOnDestruction);
    ~RTempFileBuffer() override;

private:
    bool m_fDeleteOnDestruction;
};
