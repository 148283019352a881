// The image editor's crop view: the working picture fitted into the
// control, the outline the user draws point by point, and crop shapes kept
// inside the picture while they are moved, sized and turned.
#pragma once

#include "editors/RCropOutline.h"
#include "editors/REditCropActions.h"
#include "editors/RScrollControlView.h"

#include <memory>

class RBitmapImage;
class RComponentDocument;

class REditCropView : public RScrollControlView, public ICropOutlineView
{
public:
    REditCropView(CDialog* dialog, int controlId, RControlDocument* document);
    ~REditCropView() override;

    static constexpr YResourceId kOutlineCursorId = 13100;

    // The picture being edited and the bitmap drawn pale behind it (both
    // owned by the editor); null, null before the picture goes. The bitmap
    // is never changed: the view tints a copy of its own.
    void SetImage(RComponentDocument* image, RBitmapImage* tintBitmap);
    RComponentDocument* GetImage() const { return m_pImage; }
    // Lays the picture out, centred; fitToView also scales it to fit.
    void FitImage(bool fitToView);
    float GetImageScale() const { return m_ImageScale; }
    // The picture's rectangle in local units.
    RRealRect GetImageBounds() const;

    void SetMode(ECropEditMode mode) { m_Outline.SetMode(mode); }
    ECropEditMode GetMode() const { return m_Outline.GetMode(); }
    int GetPointCount() const { return m_Outline.GetPointCount(); }
    // An undoable clearing of the outline; nothing when there is none.
    void ClearPath();
    bool MakeClipPath(RPath& path, bool clear) { return m_Outline.MakeClipPath(path, clear); }
    // The picture has a clipping path of the user's making.
    bool HasEditableClipPath() const;
    // The tinted copy of the tint bitmap exists (made at the first paint
    // that needs it after SetImage).
    bool IsTinted() const { return m_pTintCopy != nullptr; }

    // ICropOutlineView
    RCropOutline& GetOutline() override { return m_Outline; }
    void InvalidateOutline() override { Invalidate(true); }

    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    // The outline cursor over the picture while an outline is started or
    // drawn; the framework's cursor otherwise.
    void OnXSetCursor(const RRealPoint& point, unsigned flags) override;
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip) override;
    // Behind a picture cropped by the user, the whole picture pale, so the
    // parts cut away stay visible.
    void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                          const RIntRect& clip) override;
    std::unique_ptr<RMouseTracker> GetResizeTracker() override;
    std::unique_ptr<RMouseTracker> GetRotateTracker() override;
    std::unique_ptr<RMouseTracker> GetDragTracker() override;

private:
    void UpdateHandleUnits();

    RCropOutline m_Outline;
    RComponentDocument* m_pImage = nullptr;
    RBitmapImage* m_pTintBitmap = nullptr;
    std::unique_ptr<RBitmapImage> m_pTintCopy;
    float m_ImageScale = 1.0f;
    RRealRect m_PictureBounds; // the whole picture, uncropped, as laid out
};
