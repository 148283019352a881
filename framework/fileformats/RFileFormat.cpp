#include "framework/fileformats/RFileFormat.h"

#include "framework/documents/RStandaloneDocument.h"
#include "framework/storage/RChunkStorage.h"

void RNativeFileFormat::Read(RStandaloneDocument& document, const RMBCString& path)
{
    RChunkStorage storage(path, 0);
    document.Read(storage, kReadFile);
}

void RNativeFileFormat::Write(const RStandaloneDocument& document, const RMBCString& path)
{
    RChunkStorage storage(path, 1);
    document.Write(storage, kWriteFile);
    storage.Close();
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

RFileTypeCollection RFileFormatCollection::GetFileTypes() const
{
    RFileTypeCollection types;
    for (const auto& format : m_Formats)
        types.Add(format->GetFileType());
    return types;
}
