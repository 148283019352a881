// The undo step of a move, resize or turn: every component's frame before
// and after.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework_templates/RVectorRect.h"

#include <vector>

class RComponentDocument;

inline constexpr std::uint16_t kUndoMoveStringId = 10268;
inline constexpr std::uint16_t kRedoMoveStringId = 10269;
inline constexpr std::uint16_t kUndoResizeStringId = 10270;
inline constexpr std::uint16_t kRedoResizeStringId = 10271;
inline constexpr std::uint16_t kUndoRotateStringId = 10272;
inline constexpr std::uint16_t kRedoRotateStringId = 10273;

class RSetFramesAction : public RUndoableAction
{
public:
    // newFrames holds one frame per component, in the same order.
    RSetFramesAction(const RMBCString& name, std::vector<RComponentDocument*> components,
                     std::vector<RRealVectorRect> newFrames, std::uint16_t undoStringId,
                     std::uint16_t redoStringId);
    // False, changing nothing, when the frames do not match the components.
    bool Do() override;
    void Undo() override;

private:
    // Every view of each component hears that its frame changed.
    void TellViews() const;
    void Invalidate() const;

    std::vector<RComponentDocument*> m_Components;
    std::vector<RRealVectorRect> m_NewFrames;
    std::vector<RRealVectorRect> m_OldFrames;
};
