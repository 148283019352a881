// String ids of the undo and redo texts of the framework's own actions, in
// the program's resource library.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t kUndoNewComponentStringId = 10208;
inline constexpr std::uint16_t kUndoEditComponentStringId = 10258;
inline constexpr std::uint16_t kUndoPasteStringId = 10260;
inline constexpr std::uint16_t kRedoPasteStringId = 10261;
inline constexpr std::uint16_t kUndoDeleteStringId = 10262;
inline constexpr std::uint16_t kRedoDeleteStringId = 10263;
inline constexpr std::uint16_t kUndoBackgroundColorStringId = 10264;
inline constexpr std::uint16_t kRedoBackgroundColorStringId = 10265;
inline constexpr std::uint16_t kUndoEffectStringId = 10266;
inline constexpr std::uint16_t kRedoEffectStringId = 10267;
inline constexpr std::uint16_t kUndoImageStringId = 5808;
