// How the collection code speaks to the user: alerts by string id, failure
// reports and the request for the collection disc. The framework's alerts
// serve unless another is installed; tests install a recorder.
#pragma once

#include "framework/core/ErrorCodes.h"

#include <cstdint>

// A collection that cannot be opened, read or searched.
inline constexpr std::uint32_t kAlertCollectionUnreadable = 6511;
// A referenced image file that cannot be loaded.
inline constexpr std::uint32_t kAlertImageNotLoaded = 10351;
// The question that asks for the collection disc.
inline constexpr std::uint32_t kCollectionDiscQuestion = 6514;
// The disc request's answer that gives up.
inline constexpr int kCdSwapCancel = 2;

class ICollectionNotices
{
public:
    virtual ~ICollectionNotices() = default;
    virtual void AlertUser(std::uint32_t stringId) = 0;
    virtual void ReportException(YException code) = 0;
    // Retry answers anything but kCdSwapCancel.
    virtual int AskUserForCdSwap() = 0;
};

// The notices in use; null installs the framework's alerts again.
void SetCollectionNotices(ICollectionNotices* notices);
ICollectionNotices& GetCollectionNotices();
