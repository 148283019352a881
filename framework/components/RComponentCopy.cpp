/*
 * Duplicates a component by writing it to a memory buffer as one chunk, then reading that chunk
 * into a new document of the type it names.
 */
#include "framework/components/RComponentCopy.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/core/ErrorCodes.h"
#include "framework/documents/RDocument.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"

#include <vector>

std::unique_ptr<RComponentDocument> CopyComponent(const RComponentDocument& original)
{
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        ThrowException(kUnknownError);
    RBufferStream written;
    {
        // The inner scope ends this storage before the buffer is copied out below.
        RChunkStorage storage(written, 1);
        storage.AddChunk(kComponentTag);
        original.Write(storage, kWriteFile);
        storage.SelectParentChunk();
        storage.Close();
    }
    const std::vector<std::uint8_t> bytes(written.GetBuffer(), written.GetBuffer() + written.GetSize());
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RChunkStorage storage(stream, 0);
    if (storage.Start(kComponentTag, 0).End())
        ThrowException(kDataFormatInvalid);
    // Read refuses a chunk whose type differs from the document's own, so the name is peeked first
    // and the document made to match it.
    std::unique_ptr<RComponentDocument> copy =
        manager->CreateComponentForReading(RComponentDocument::PeekComponentType(storage));
    copy->Read(storage, kReadQuiet);
    return copy;
}
