/*
 * Turns a search hit into a component with its picture loaded. CreateComponent reads the item's
 * record, derives type name and size from it, has the component manager make an empty component,
 * and fills that through its graphic interface or, failing that, its image interface. An image
 * comes from the preview, from data within the collection, or from a file whose name the
 * collection holds; only the last goes through FindImageFolder and LoadReferencedImage. Failures
 * to find or load that file are reported and leave the component without its picture, while giving
 * up the disc yields null.
 */
#include "collections/SearchResult.h"

#include "collections/CollectionNotices.h"
#include "collections/CollectionStreamReader.h"
#include "collections/CollectionTags.h"
#include "collections/ComponentTypes.h"
#include "collections/ItemDataRecord.h"
#include "collections/ReferencedImage.h"
#include "framework/application/RCursor.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RGraphicInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/storage/RFileStream.h"

#include <string>

namespace
{
const RMBCString kBackdropType("Backdrop");

// Image storage kinds of collections whose images are files named by the
// collection.
constexpr std::uint16_t kReferencedImages = 8;
constexpr std::uint16_t kReferencedImagesOnDisc = 9;
// Reaches just past the two-byte storage kind at offset 14.
constexpr std::uint32_t kHeaderBytesRead = 16;

std::uint16_t ReadImageStorageKind(RChunkStorage& collection)
{
    RChunkCursor cursor(collection);
    // A shorter chunk is refused, since it could not fill the header read below.
    if (!cursor.Find(kTagCLHD) || cursor.GetCurrentChunkSize() < kHeaderBytesRead)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    std::uint8_t header[kHeaderBytesRead];
    cursor.Read(sizeof header, header);
    // Low byte first: 8 at offset 14 and 0 at 15 give 8.
    return LoadLittleU16(header + 14);
}

enum class EImageFolder
{
    kFound,
    kNotFound, // the search failed; reported already
    kGivenUp,  // the user refused to insert the disc
};

// Asks the collection manager for the image folder, and the user for the
// disc until it is there or the user gives up.
EImageFolder FindImageFolder(RChunkStorage* pCollection, RMBCString& prefix)
{
    try
    {
        RCollectionManager& manager = RCollectionManager::TheCollectionManager();
        for (;;)
        {
            // Updated on each round ahead of the query, so that a change of disc can take effect;
            // any answer but cancel comes back here.
            manager.UpdateImageByReferencePathPrefix(pCollection);
            if (manager.GetImageByReferencePathPrefix(pCollection, prefix))
            {
                return EImageFolder::kFound;
            }
            if (GetCollectionNotices().AskUserForCdSwap() == kCdSwapCancel)
            {
                return EImageFolder::kGivenUp;
            }
        }
    }
    catch (...)
    {
        // Going on would resolve the name against the current folder.
        GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
        return EImageFolder::kNotFound;
    }
}

// For these collections the item's main data is a file name, not a picture; mainLength is the
// length of that name.
void LoadReferencedImage(RImageInterface& image, RChunkStorage& collection, const RItemDataRecord& record,
                         std::uint32_t position, const RMBCString& prefix)
{
    // Checked before the buffer is made: 255 bytes pass, 256 do not.
    if (record.mainLength >= kMaxReferencedNameLength)
    {
        GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
        return;
    }
    std::string name(record.mainLength, '\0');
    RChunkCursor cursor(collection);
    cursor.ReadStreamAt(GetMainDataPosition(record, position), record.mainLength, name.data());
    const std::optional<std::string> path = JoinReferencedImagePath(prefix.c_str(), name);
    if (!path)
    {
        GetCollectionNotices().AlertUser(kAlertImageNotLoaded);
        return;
    }
    try
    {
        // Opening is inside the try as well, so an exception from it ends in the alert and not
        // with the caller.
        RFileStream file(RMBCString(*path), 0);
        const RMBCString fileName(*path);
        std::uint32_t format = 0;
        image.LoadFromStorage(file, file.GetSize(), &format, &fileName);
    }
    catch (...)
    {
        GetCollectionNotices().AlertUser(kAlertImageNotLoaded);
    }
}
} // namespace

std::unique_ptr<RComponentDocument> SearchResult::CreateComponent(IComponentInfo* info,
                                                                  std::uint8_t fThumbnail,
                                                                  std::uint8_t subtype,
                                                                  const RSize<float>& defaultSize) const
{
    RChunkCursor cursor(*collection);
    const RItemDataRecord record = ReadItemDataRecord(cursor, dataPosition);
    // The type is an unsigned 16-bit code in the table's terms.
    const std::uint32_t itemType = static_cast<std::uint16_t>(record.itemType);
    const RMBCString& typeName = GetComponentTypeName(itemType, subtype);

    const bool fDefaultSizedBackdrop =
        typeName == kBackdropType && IsDefaultSizedBackdropKind(record.itemKind);
    // Stays at its default for other types and for default-sized backdrops, whose natural size is
    // not read.
    RSize<float> naturalSize;
    if (typeName == kBackdropType && !fDefaultSizedBackdrop)
    {
        naturalSize = ReadBackdropNaturalSize(cursor, dataPosition);
    }
    const RSize<float> startSize =
        info != nullptr && !fDefaultSizedBackdrop ? info->GetDefaultObjectSize(typeName) : defaultSize;
    const RSize<float> size =
        ComputeComponentSize(typeName, record.itemKind, fThumbnail != 0, startSize, naturalSize);
    const RComponentAttributes attributes =
        info != nullptr ? info->GetDefaultObjectAttributes(typeName) : RComponentAttributes();

    RComponentManager* pManager = RComponentManager::GetComponentManager();
    if (pManager == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component = pManager->CreateNewComponent(
        typeName, nullptr, nullptr, attributes, RRealVectorRect(RRealRect(0, 0, size.width, size.height)), 0);
    if (!component)
    {
        return nullptr;
    }

    // Tried first: a component with this interface never reaches the image code, so fThumbnail
    // affects only its size.
    if (std::unique_ptr<RInterface> graphic = component->GetInterface(kGraphicInterfaceId))
    {
        // The graphic component tiles a kind-7 backdrop itself as it loads.
        RCollectionStreamReader reader(*collection, dataPosition);
        static_cast<RGraphicInterface&>(*graphic).LoadGraphic(reader,
                                                              GetGraphicKind(itemType, record.itemKind));
        return component;
    }
    std::unique_ptr<RInterface> imageInterface = component->GetInterface(kImageInterfaceId);
    // A type with neither interface has nothing to load and is handed back as made.
    if (!imageInterface)
    {
        return component;
    }
    // Refers into imageInterface, which must stay alive until loading is done.
    RImageInterface& image = static_cast<RImageInterface&>(*imageInterface);
    // Comes before the image reads, because these lengths are taken from the collection and decide
    // how much is read below.
    CheckImageDataLengths(record, dataPosition, collection->GetDataParent()->GetSize());
    std::uint32_t format = 0;
    // An item without a preview falls through to its full picture.
    if (fThumbnail != 0 && record.previewLength != 0)
    {
        RCollectionStreamReader reader(*collection, GetPreviewPosition(dataPosition));
        image.LoadFromStorage(reader, record.previewLength, &format, nullptr);
        return component;
    }
    // Read only now: graphics and previews have returned by here and need no header.
    const std::uint16_t storageKind = ReadImageStorageKind(*collection);
    if (storageKind != kReferencedImages && storageKind != kReferencedImagesOnDisc)
    {
        RCollectionStreamReader reader(*collection, GetMainDataPosition(record, dataPosition));
        image.LoadFromStorage(reader, record.mainLength, &format, nullptr);
        return component;
    }
    // Lasts until the return, so it covers both the folder search and the loading of the file.
    RWaitCursor wait;
    RMBCString prefix;
    switch (FindImageFolder(collection, prefix))
    {
    case EImageFolder::kGivenUp:
        // The component made above is destroyed here with its owning pointer.
        return nullptr;
    case EImageFolder::kNotFound:
        return component;
    case EImageFolder::kFound:
        LoadReferencedImage(image, *collection, record, dataPosition, prefix);
        return component;
    }
    return component;
}
