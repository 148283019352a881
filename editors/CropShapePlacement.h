// Placing one of the crop shapes over the image editor's picture, and
// taking away the clipping path the user gave it before.
#pragma once

#include "framework/graphics/RClippingPath.h"

class RComponentDocument;
class REditCropDocument;
class REditCropView;

inline constexpr unsigned kUndoCropShapeStringId = 5700;

// The shape's path (1/200 inch) becomes a "Path" component over the
// picture: in place of the shape shown, in one step, or else added with
// the outline cleared and a crop of the user's removed, in one step.
// Answers whether a shape was placed.
bool PlaceCropShape(REditCropDocument& document, REditCropView& view, RComponentDocument* working,
                    const RClippingPath& path);
// Sends the step that removes the picture's clipping path, when it is one
// of the user's making (one that came with the file stays).
void RemoveUserClipPath(REditCropDocument& document, REditCropView& view, RComponentDocument* working);
