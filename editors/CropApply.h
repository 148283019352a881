// Applying the crop of the image editor's crop page: the crop shape lying
// over the picture, or else the closed outline, becomes the picture's
// clipping path in one undo step.
#pragma once

class RComponentDocument;
class REditCropDocument;
class REditCropView;

enum class ECropApply
{
    kNothing,  // no shape and no closed outline: nothing to apply
    kApplied,  // one undo step applied the path
    kTooSmall, // alert 13023 shown, shape or outline removed
    kFailed,   // the step failed; nothing changed
};

inline constexpr unsigned kCropTooSmallAlertId = 13023;

ECropApply ApplyCrop(REditCropDocument& document, REditCropView& view, RComponentDocument* working);
// Takes the crop shape away (undoably), or else clears the outline.
void RemoveCropShape(REditCropDocument& document, REditCropView& view);
