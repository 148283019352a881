// A drawing surface over an image: a bitmap image or a device-dependent
// bitmap is selected into a memory context; a vector image is drawn into a
// recording. The surface keeps a bitmap image and its pixels in step, both
// ways, until the image is released.
#pragma once

#include "framework/surfaces/RDcDrawingSurface.h"

class RImage;
class RBitmapImage;
class RDeviceDependentBitmapImage;
class RVectorImage;

class ROffscreenDrawingSurface : public RDcDrawingSurface
{
public:
    // The surface takes the resolution of the reference when one is given,
    // else the screen's.
    explicit ROffscreenDrawingSurface(bool isPrinting = false, RDrawingSurface* reference = nullptr);
    ~ROffscreenDrawingSurface() override;

    // Releases any image held, then draws on this one. An image of no known
    // kind, or an empty one, leaves the surface without an image.
    void SetImage(RImage* image);
    // The image the surface drew on, now up to date and free; null when none.
    RImage* ReleaseImage();
    RImage* GetImage() const { return m_pImage; }

    RIntSize GetDPI() override { return m_DPI; }

protected:
    void PrepareForDrawing() override;

private:
    friend class RBitmapImage;
    // The bitmap image's rows were changed: the bitmap takes them before the
    // next drawing.
    void ImageChanged() { m_fImageChanged = true; }
    // The surface drew since the bitmap image's rows were last filled: fill them.
    void BringImageUpToDate();

    RIntSize m_DPI;
    RImage* m_pImage = nullptr;
    RBitmapImage* m_pBitmapImage = nullptr;
    RVectorImage* m_pVectorImage = nullptr;
    HDC m_hMemoryDC;
    HBITMAP m_hBitmap; // made for a bitmap image; a device-dependent one keeps its own
    HGDIOBJ m_hPreviousBitmap;
    bool m_fImageChanged = false;
    bool m_fDrawn = false;
};
