/*
 * Records drawing in a QPicture and plays it back, scaled from its frame to a target rectangle.
 * CreateRecordingDC starts a fresh picture and returns a context that paints into it. Play draws
 * the picture as vectors on painter contexts and goes through a bitmap and mask for other
 * contexts, while WriteSvg sends it to an SVG generator. Both scale through DrawScaled, which
 * needs a frame with sides above zero.
 */
#include "platform/gdi/VectorRecording.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTable.h"

#include <QBuffer>
#include <QPicture>
#include <QSvgGenerator>

using namespace gdi_detail;

struct RVectorRecording::RData
{
    QPicture picture;
    int width = 0;
    int height = 0;
    bool recording = false;
    // The id of the context created last, or 0 before the first. It is not cleared when that
    // context is deleted; CreateRecordingDC looks it up in the table to learn whether it is still
    // open.
    std::uint32_t recordingDc = 0;
};

RVectorRecording::RVectorRecording() : m_pData(std::make_unique<RData>())
{
}
RVectorRecording::~RVectorRecording() = default;

RVectorRecording::RVectorRecording(const RVectorRecording& other) : m_pData(std::make_unique<RData>())
{
    *this = other;
}

RVectorRecording& RVectorRecording::operator=(const RVectorRecording& other)
{
    if (this != &other)
    {
        // The id of the recording context is not copied, because that context paints into the
        // other object's picture and not into this one.
        m_pData->picture = other.m_pData->picture;
        m_pData->width = other.m_pData->width;
        m_pData->height = other.m_pData->height;
    }
    return *this;
}

HDC RVectorRecording::CreateRecordingDC(const RDeviceFacts& facts)
{
    // Frame sides are divisors in DrawScaled, so zero or negative sizes are refused here.
    if (facts.width <= 0 || facts.height <= 0)
        return HDC();
    // A context left open from before has ended once DeleteDC forgot it.
    if (m_pData->recordingDc != 0)
    {
        RLock lock(Mutex());
        if (Table().FindContext(m_pData->recordingDc))
            return HDC();
    }
    // The old drawing is discarded once a new context is allowed, even if nothing is drawn
    // afterwards.
    m_pData->picture = QPicture();
    m_pData->width = facts.width;
    m_pData->height = facts.height;
    RDeviceFacts recorded = facts;
    recorded.technology = DT_METAFILE;
    // The context is given the address of the picture held here, so the recording must outlive it.
    const HDC dc = CreatePaintDeviceDC(&m_pData->picture, recorded);
    m_pData->recordingDc = dc.id;
    return dc;
}

bool RVectorRecording::IsEmpty() const
{
    return m_pData->picture.isNull() || m_pData->width <= 0 || m_pData->height <= 0;
}

int RVectorRecording::FrameWidth() const
{
    return m_pData->width;
}

int RVectorRecording::FrameHeight() const
{
    return m_pData->height;
}

namespace
{
void DrawScaled(QPainter& painter, const QPicture& picture, int frameWidth, int frameHeight,
                const QRectF& target)
{
    painter.save();
    painter.translate(target.topLeft());
    // A frame 200 wide shown on a target 100 wide is scaled by 0.5. The two axes scale separately,
    // so the shape can be stretched.
    painter.scale(target.width() / frameWidth, target.height() / frameHeight);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}
} // namespace

BOOL RVectorRecording::Play(HDC handle, const RECT& destination) const
{
    if (IsEmpty())
        return FALSE;
    const int width = destination.right - destination.left;
    const int height = destination.bottom - destination.top;
    // Reversed rectangles are refused along with empty ones; playback does not mirror.
    if (width <= 0 || height <= 0)
        return FALSE;
    {
        // The lock covers only the lookup and the vector branch. It is released before the bitmap
        // calls below, which take the handle again.
        RLock lock(Mutex());
        RDeviceContext* dc = Table().FindContext(handle.id);
        if (!dc)
            return FALSE;
        if (dc->kind == EDcKind::Painter)
        {
            RPainterScope scope(*dc);
            const QPoint topLeft = ToDevice(*dc, destination.left, destination.top);
            DrawScaled(scope.Painter(), m_pData->picture, m_pData->width, m_pData->height,
                       QRectF(topLeft, QSizeF(width, height)));
            return TRUE;
        }
    }
    // Raster targets take the drawing as pixels, blended by its coverage.
    QImage drawn(width, height, QImage::Format_ARGB32);
    // Pixels the picture never touches keep alpha 0 and so drop out of the mask. The colours are
    // not premultiplied, so the mask alone applies the coverage.
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        DrawScaled(painter, m_pData->picture, m_pData->width, m_pData->height, QRectF(0, 0, width, height));
    }
    QImage coverage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        const auto* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(coverage.scanLine(y));
        for (int x = 0; x < width; ++x)
        {
            const int alpha = qAlpha(in[x]);
            // The alpha is written as a grey level: 128 becomes (128, 128, 128), about half
            // coverage.
            out[x] = qRgb(alpha, alpha, alpha);
        }
    }
    const HBITMAP image = CreateBitmapFromImage(drawn.convertToFormat(QImage::Format_RGB32));
    const HBITMAP mask = CreateBitmapFromImage(coverage);
    const BOOL done = DrawMaskedBitmap(handle, destination.left, destination.top, width, height, image, 0, 0,
                                       width, height, mask);
    // The result is already held in done, so both temporary bitmaps can go whether the drawing
    // succeeded or not.
    DeleteObject(image);
    DeleteObject(mask);
    return done;
}

std::vector<std::byte> RVectorRecording::WriteSvg(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    // At the recording's own resolution: drawing a picture rescales it from
    // its resolution to the target's, which would shrink it to 72 / 96.
    generator.setResolution(m_pData->picture.logicalDpiX());
    {
        QPainter painter(&generator);
        // An empty recording still gives a document of the requested size, with no drawing in it.
        if (!IsEmpty())
            DrawScaled(painter, m_pData->picture, m_pData->width, m_pData->height,
                       QRectF(0, 0, width, height));
    }
    // The painter's block has ended by now, which completes the document in the buffer. Reading it
    // earlier could give an unfinished one.
    const QByteArray& data = buffer.data();
    const auto* bytes = reinterpret_cast<const std::byte*>(data.constData());
    return std::vector<std::byte>(bytes, bytes + data.size());
}
