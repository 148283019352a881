// The base of every interface a component answers by number. The asker owns
// the object it gets and deletes it after use; what the object hands out
// (an image, a path) belongs to the component and lives as long as it does.
#pragma once

#include <cstdint>
#include <memory>

using YInterfaceId = std::uint32_t;

inline constexpr YInterfaceId kColorInterfaceId = 2;
inline constexpr YInterfaceId kCalendarDateInterfaceId = 5;
inline constexpr YInterfaceId kTextInterfaceId = 50;
inline constexpr YInterfaceId kTextStyleInterfaceId = 51;
inline constexpr YInterfaceId kTextJustificationInterfaceId = 52;
inline constexpr YInterfaceId kFontSettingsInterfaceId = 53;
inline constexpr YInterfaceId kTextDefaultsInterfaceId = 54;
inline constexpr YInterfaceId kContentFitInterfaceId = 55;
inline constexpr YInterfaceId kMergeFieldInterfaceId = 56;
inline constexpr YInterfaceId kGraphicInterfaceId = 60;
inline constexpr YInterfaceId kHeadlineInterfaceId = 70;
inline constexpr YInterfaceId kImageInterfaceId = 80;
inline constexpr YInterfaceId kEditImageInterfaceId = 81;
inline constexpr YInterfaceId kCalendarCellInterfaceId = 100;
inline constexpr YInterfaceId kBorderOptionInterfaceId = 150;

class RInterface
{
public:
    virtual ~RInterface() = default;

protected:
    RInterface() = default;
    RInterface(const RInterface&) = default;
    RInterface& operator=(const RInterface&) = default;
};

// The asker's (a component's or its view's) interface as its own type; null
// when the asker does not answer id with one.
template <class TInterface, class TAsker>
std::unique_ptr<TInterface> GetTypedInterface(TAsker& asker, YInterfaceId id)
{
    std::unique_ptr<RInterface> found = asker.GetInterface(id);
    auto* typed = dynamic_cast<TInterface*>(found.get());
    if (typed != nullptr)
        found.release();
    return std::unique_ptr<TInterface>(typed);
}
