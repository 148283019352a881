/*
 * Builds ids and upper-cased string names and orders them, so that lookups and sorted storage need
 * no case handling of their own.
 */
#include "platform/resources/ResourceName.h"

ResourceName ResourceName::FromId(WORD id)
{
    ResourceName name;
    name.id_ = id;
    return name;
}

ResourceName ResourceName::FromText(std::string_view text)
{
    ResourceName name;
    name.isId_ = false;
    name.text_.reserve(text.size());
    // Only ASCII letters change, whatever the locale; the bytes of other UTF-8 characters stay as
    // they are.
    for (char c : text)
        name.text_.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return name;
}

std::optional<ResourceName> ResourceName::FromWin(LPCSTR name)
{
    // Tested before anything is read through the pointer, since an id is no address. Null lands
    // here as id 0.
    if (IS_INTRESOURCE(name))
    {
        const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
        if (id == 0)
            return std::nullopt;
        return FromId(id);
    }
    if (*name == '\0')
        return std::nullopt;
    return FromText(name);
}

std::strong_ordering operator<=>(const ResourceName& left, const ResourceName& right)
{
    if (left.isId_ != right.isId_)
        return left.isId_ ? std::strong_ordering::greater : std::strong_ordering::less;
    if (left.isId_)
        return left.id_ <=> right.id_;
    return left.text_.compare(right.text_) <=> 0;
}
