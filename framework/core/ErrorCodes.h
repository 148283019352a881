// The failure codes the framework and the program throw. A failure is thrown
// as the bare 32-bit code (catch (YException code)), so every handler can pass
// it on to the reporter unchanged.
#pragma once

#include <cstdint>

using YException = std::uint32_t;

inline constexpr YException kNoError = 0xF000;
inline constexpr YException kNotFound = 0xF002;
inline constexpr YException kCannotOpenOrWrite = 0xF003;
inline constexpr YException kUnknownFormat = 0xF006;
inline constexpr YException kDataFormatInvalid = 0xF008; // damaged, truncated, or a short read
inline constexpr YException kCollectionIndexUnreadable = 0xF009;
inline constexpr YException kUnsupportedVariant = 0xF00B;
inline constexpr YException kObjectNotCreated = 0xF00D;
inline constexpr YException kUnknownError = 0xF00E; // a failure that carries no code of its own
inline constexpr YException kRequiredDataMissing = 0xF00F;
inline constexpr YException kOldPanelChunk = 0xF010;
inline constexpr YException kMemory = 0xF011;
inline constexpr YException kImageTooLarge = 0xF018;
inline constexpr YException kUserCancelled = 0xF019;
inline constexpr YException kSendFailedShown = 0xF01D;
inline constexpr YException kPrintingCancelled = 0xF01E;

[[noreturn]] inline void ThrowException(YException code)
{
    throw code;
}
