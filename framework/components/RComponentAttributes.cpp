/*
 * Chooses a component's starting attributes from its type name and stores them as two u32 values,
 * flags first and then the unique id. Both operators must keep that order for stored data to stay
 * readable.
 */
#include "framework/components/RComponentAttributes.h"

#include "framework/storage/RArchive.h"

#include <string_view>

RComponentAttributes RComponentAttributes::GetDefaultComponentAttributes(const RMBCString& componentType)
{
    // Starts with everything allowed; the branches below only take permissions away, so an
    // unlisted name keeps them all.
    RComponentAttributes attributes;
    const std::string_view type = componentType.ToStdString();
    const auto isAnyOf = [&](std::initializer_list<std::string_view> names)
    {
        for (std::string_view name : names)
            if (type == name)
                return true;
        return false;
    };
    if (isAnyOf({"Backdrop", "Backgrounds"}))
    {
        attributes.SetMovable(false);
        // Backdrops lose rotation too, but can still be resized, deleted and edited.
        attributes.SetRotatable(false);
        attributes.SetShadowable(false);
        attributes.SetVignetteable(false);
    }
    else if (isAnyOf({"HorizontalLine", "VerticalLine", "Border", "MiniBorder", "Page Divider",
                      "Yearly Calendar", "Monthly Calendar", "Weekly Calendar", "Daily Calendar"}))
        attributes.SetVignetteable(false);
    else if (isAnyOf({"Text", "Return Address", "InitCap", "SmartNumber", "Headline", "SpecialHeadline",
                      "VerticalHeadline", "VerticalSpecialHeadline"}))
        attributes.SetVignetteable(false);
    return attributes;
}

RArchive& operator<<(RArchive& archive, const RComponentAttributes& attributes)
{
    archive << attributes.m_Flags << attributes.m_UniqueId;
    return archive;
}

RArchive& operator>>(RArchive& archive, RComponentAttributes& attributes)
{
    std::uint32_t flags = 0;
    std::uint32_t uniqueId = 0;
    archive >> flags >> uniqueId;
    // The known flags fill bits 0 to 10, so a value with bit 11 set, 0x800, is refused. The check
    // precedes both assignments, leaving attributes unchanged on failure.
    if ((flags & ~RComponentAttributes::kKnownFlags) != 0)
        ThrowException(kDataFormatInvalid);
    attributes.m_Flags = flags;
    attributes.m_UniqueId = uniqueId;
    return archive;
}
