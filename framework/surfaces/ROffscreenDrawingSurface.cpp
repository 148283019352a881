/*
 * Draws into an image through a memory device context. SetImage builds the context to suit the
 * kind of image, and ReleaseImage takes it apart after writing back what was drawn. Meanwhile a
 * bitmap image exists twice, as its own rows and as a platform bitmap: m_fImageChanged marks the
 * rows as newer, m_fDrawn the bitmap. PrepareForDrawing and BringImageUpToDate copy in the
 * direction needed.
 */
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include "framework/ScreenResolution.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RDeviceDependentBitmapImage.h"
#include "framework/images/RVectorImage.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/VectorRecording.h"

#include <cmath>

ROffscreenDrawingSurface::ROffscreenDrawingSurface(bool isPrinting, RDrawingSurface* reference)
    : RDcDrawingSurface(isPrinting)
{
    if (reference)
        m_DPI = reference->GetDPI();
    else
    {
        const SIZE screen = GetScreenResolution();
        m_DPI = RIntSize(screen.cx, screen.cy);
    }
}

ROffscreenDrawingSurface::~ROffscreenDrawingSurface()
{
    ReleaseImage();
}

void ROffscreenDrawingSurface::SetImage(RImage* image)
{
    ReleaseImage();
    if (!image)
        return;
    RDeviceFacts facts = GetScreenFacts();
    facts.dpiX = m_DPI.width;
    facts.dpiY = m_DPI.height;
    if (auto* bitmapImage = dynamic_cast<RBitmapImage*>(image))
    {
        if (bitmapImage->IsEmpty())
            return;
        // Another surface may hold this image; making it let go writes its drawing into the rows
        // before they are copied below.
        if (bitmapImage->m_pSurface)
            bitmapImage->m_pSurface->ReleaseImage();
        m_hBitmap = bitmapImage->CreatePlatformBitmap();
        m_hMemoryDC = CreateCompatibleDC(HDC());
        m_hPreviousBitmap = SelectObject(m_hMemoryDC, m_hBitmap);
        bitmapImage->m_pSurface = this;
        m_pBitmapImage = bitmapImage;
    }
    else if (auto* deviceImage = dynamic_cast<RDeviceDependentBitmapImage*>(image))
    {
        if (!deviceImage->GetBitmap())
            return;
        // The image's own bitmap is drawn on directly. m_hBitmap stays null, so ReleaseImage does
        // not delete it.
        m_hMemoryDC = CreateCompatibleDC(HDC());
        m_hPreviousBitmap = SelectObject(m_hMemoryDC, deviceImage->GetBitmap());
    }
    else if (auto* vectorImage = dynamic_cast<RVectorImage*>(image))
    {
        const RRealSize size = vectorImage->GetSizeInLogicalUnits();
        // At 96 dpi a width of 2 * kLogicalUnitsPerInch gives 192 pixels.
        facts.width = int(std::lround(size.width * float(m_DPI.width) / float(kLogicalUnitsPerInch)));
        facts.height = int(std::lround(size.height * float(m_DPI.height) / float(kLogicalUnitsPerInch)));
        m_hMemoryDC = vectorImage->GetRecording().CreateRecordingDC(facts);
        if (!m_hMemoryDC)
            return;
        m_pVectorImage = vectorImage;
    }
    else
        return;
    m_pImage = image;
    m_fImageChanged = false;
    m_fDrawn = false;
    Initialize(m_hMemoryDC);
}

RImage* ROffscreenDrawingSurface::ReleaseImage()
{
    RImage* image = m_pImage;
    if (!image)
        return nullptr;
    // Order matters here: the clip is put back while the context exists, the pixels are read
    // before the bitmap goes, and the bitmap is deselected before it is deleted, since GDI does
    // not delete a selected one.
    DetachDCs();
    if (m_pBitmapImage)
    {
        BringImageUpToDate();
        m_pBitmapImage->m_pSurface = nullptr;
    }
    if (m_hPreviousBitmap)
        SelectObject(m_hMemoryDC, m_hPreviousBitmap);
    DeleteDC(m_hMemoryDC); // ends a vector image's recording
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hMemoryDC = HDC();
    m_hBitmap = HBITMAP();
    m_hPreviousBitmap = HGDIOBJ();
    m_pImage = nullptr;
    m_pBitmapImage = nullptr;
    m_pVectorImage = nullptr;
    return image;
}

void ROffscreenDrawingSurface::PrepareForDrawing()
{
    if (!m_pBitmapImage)
        return;
    if (m_fImageChanged)
    {
        // The rows are the truth: rebuild the bitmap from them.
        const HBITMAP fresh = m_pBitmapImage->CreatePlatformBitmap();
        // The fresh bitmap takes the old one's place in the context first, which leaves the old
        // one free to be deleted.
        SelectObject(m_hMemoryDC, fresh);
        DeleteObject(m_hBitmap);
        m_hBitmap = fresh;
        m_fImageChanged = false;
    }
    m_fDrawn = true;
}

void ROffscreenDrawingSurface::BringImageUpToDate()
{
    if (!m_pBitmapImage || !m_fDrawn)
        return;
    m_fDrawn = false;
    m_pBitmapImage->ReadPlatformBitmap(m_hBitmap);
}
