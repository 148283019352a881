// The project saved as a web page: write only, through the document's
// WriteHTML under a wait cursor.
#pragma once

#include "framework/fileformats/RFileFormat.h"

class RCorvaneDocument;

class RHTMLFileFormat : public RFileFormat
{
public:
    static constexpr std::uint32_t kDescriptionStringId = 7633;
    static constexpr std::uint32_t kExtensionsStringId = 7634;

    explicit RHTMLFileFormat(RCorvaneDocument* document);

    bool CanRead() const override { return false; }
    bool CheckFile(const RMBCString&) const override { return false; }
    // A page is never opened: kUnknownFormat.
    void Read(RStandaloneDocument& document, const RMBCString& path) override;
    void Write(const RStandaloneDocument& document, const RMBCString& path) override;

private:
    RCorvaneDocument* m_pDocument;
};
