/*
 * Reads and writes native documents through a chunk storage, and searches a collection for a
 * format that fits a path. The path overloads of Read and Write open the storage and end in
 * ReadData and WriteData, which a derived format can override to change what is stored. The
 * collection's searches walk the formats in the order they were added, so the earlier of two
 * matching formats wins.
 */
#include "framework/fileformats/RFileFormat.h"

#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RChunkStorage.h"

bool RNativeFileFormat::CheckFile(const RMBCString& path) const
{
    try
    {
        // Opening is the whole test: whatever the constructor throws becomes false, which keeps
        // CheckFile from throwing.
        RChunkStorage storage(path, 0);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void RNativeFileFormat::Read(RStandaloneDocument& document, const RMBCString& path)
{
    RChunkStorage storage(path, 0);
    Read(document, storage, kReadFile);
}

void RNativeFileFormat::Read(RStandaloneDocument& document, RChunkStorage& storage, EReadReason reason)
{
    ReadData(document, storage, reason);
}

void RNativeFileFormat::Write(const RStandaloneDocument& document, const RMBCString& path)
{
    Write(document, path, kWriteFile);
}

void RNativeFileFormat::Write(const RStandaloneDocument& document, const RMBCString& path,
                              EWriteReason reason)
{
    RChunkStorage storage(path, 1);
    WriteData(document, storage, reason);
    // Reached only when WriteData returns normally; an exception leaves the storage to its
    // destructor instead.
    storage.Close();
}

void RNativeFileFormat::WriteData(const RStandaloneDocument& document, RChunkStorage& storage,
                                  EWriteReason reason)
{
    document.Write(storage, reason);
}

void RNativeFileFormat::ReadData(RStandaloneDocument& document, RChunkStorage& storage, EReadReason reason)
{
    document.Read(storage, reason);
}

RFileFormat* RFileFormatCollection::FindReader(const RMBCString& path) const
{
    for (const auto& format : m_Formats)
        if (format->CanRead() && format->GetFileType().MatchesPath(path))
            return format.get();
    return nullptr;
}

RFileFormat* RFileFormatCollection::FindWriter(const RMBCString& path) const
{
    for (const auto& format : m_Formats)
        if (format->CanWrite() && format->GetFileType().MatchesPath(path))
            return format.get();
    return nullptr;
}

std::unique_ptr<RBitmapImage> RFileFormat::GetThumbnail(const RMBCString&) const
{
    return nullptr;
}

RFileFormat* RFileFormatCollection::FindFormatForFile(const RMBCString& path) const
{
    // Asks CheckFile rather than the file type, so a format that overrides it, as the native one
    // does, is not chosen by extension.
    for (const auto& format : m_Formats)
        if (format->CanRead() && format->CheckFile(path))
            return format.get();
    return nullptr;
}

RFileTypeCollection RFileFormatCollection::GetFileTypes() const
{
    RFileTypeCollection types;
    for (const auto& format : m_Formats)
        format->GetLoadFileTypes(types);
    return types;
}
