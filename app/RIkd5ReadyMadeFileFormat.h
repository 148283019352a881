// The project file saved as a ready-made: REDY in front of the native
// chunks, and a one-line index file beside it. Offered in authoring mode.
#pragma once

#include "app/RIkd5FileFormat.h"
#include "collections/RReadyMadeInfo.h"

class RIkd5ReadyMadeFileFormat : public RIkd5FileFormat
{
public:
    static constexpr std::uint32_t kDescriptionStringId = 7629;
    static constexpr std::uint32_t kExtensionsStringId = 7630;

    explicit RIkd5ReadyMadeFileFormat(RStandaloneDocument* document);

    void GetLoadFileTypes(RFileTypeCollection& collection) const override;
    bool CheckFile(const RMBCString& path) const override;
    // Reads the REDY record first: a file without one fails with
    // kRequiredDataMissing before the document is touched.
    void Read(RStandaloneDocument& document, const RMBCString& path) override;
    // Asks for name and category; Cancel writes nothing.
    void Write(const RStandaloneDocument& document, const RMBCString& path) override;
    using RIkd5FileFormat::Write;
    // The conversion of templates: saves with the pre-filled information,
    // asking only when it names no category, and saves even when that
    // question is cancelled.
    void SaveReadyMade(const RMBCString& path);

    const RReadyMadeInfo& GetReadyMadeInfo() const { return m_Info; }

protected:
    void WriteData(const RStandaloneDocument& document, RChunkStorage& storage, EWriteReason reason) override;

private:
    // The native save with the ready-made thumbnail, then the index file.
    void SaveWithInfo(const RMBCString& path);

    RReadyMadeInfo m_Info;
};
