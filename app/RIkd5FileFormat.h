// The native project file as a file format: File Open reads it, Save writes
// it, and previews take its thumbnail. A file with a ready-made chunk is
// the ready-made format's, not this one's.
#pragma once

#include "framework/fileformats/RFileFormat.h"

#include <cstdint>
#include <memory>

class RBitmapImage;

class RIkd5FileFormat : public RNativeFileFormat
{
public:
    static constexpr std::uint32_t kAllProjectsStringId = 10500;
    static constexpr std::uint32_t kAllProjectsFilterStringId = 10501;

    // document may be null for a format that only reads thumbnails or loads
    // from a storage.
    explicit RIkd5FileFormat(RStandaloneDocument* document);

    void GetLoadFileTypes(RFileTypeCollection& collection) const override;
    // A chunk file that holds IKD5 and no REDY.
    bool CheckFile(const RMBCString& path) const override;
    // An ordinary open; the file goes to the recent-file list.
    void Read(RStandaloneDocument& document, const RMBCString& path) override;
    using RNativeFileFormat::Read;
    // Opens a project held in an open storage (a collection's) with the read mode.
    void LoadFromStorage(RStandaloneDocument& document, RChunkStorage& storage, std::uint32_t readMode);

    // The thumbnail of a file or an open storage (TMBN is left selected);
    // null without one, for a picture that is not a bitmap, or on any failure.
    std::unique_ptr<RBitmapImage> GetThumbnail(const RMBCString& path) const override;
    std::unique_ptr<RBitmapImage> GetThumbnail(RChunkStorage& storage) const;

protected:
    RIkd5FileFormat(RStandaloneDocument* document, const RFileType& type);
    void ReadData(RStandaloneDocument& document, RChunkStorage& storage, EReadReason reason) override;

    RStandaloneDocument* m_pDocument;
    std::uint32_t m_ReadMode = 0;
};

// Whether the file is a chunk file that holds REDY; false on any failure.
bool IsReadyMadeFile(const RMBCString& path);
