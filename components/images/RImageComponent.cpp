/*
 * Holds one decoded picture and draws it through a crop and an optional clipping path, either
 * stretched to the frame or repeated across it. Pictures come from an archive stream, a file
 * preview, a ready bitmap or the saved form, and pass through TakeImage, which sets the pixels and
 * the ready flag while its callers keep the path, full size and reference in step. PrepareImage
 * later replaces a reduced picture with the whole file the reference names. Two thin adapters
 * expose the component as interfaces; they hold a plain reference to it, so it must outlive them.
 */
#include "components/images/RImageComponent.h"

#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RBuffer.h"
#include "framework/storage/RBufferStream.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Read accepts this number alone, and Read and Write must keep the same field order under it.
constexpr std::uint32_t kFormVersion = 1;
// A background tile is never smaller than this part of the frame.
constexpr float kMinTilePart = 1.0f / 64;

// The format number of encoded picture data, 0 when it is none we know.
std::uint32_t SniffFormat(const std::uint8_t* bytes, std::uint32_t size)
{
    // The length test comes before memcmp, so data shorter than the magic is never read past its
    // end.
    auto starts = [&](const char* magic, std::uint32_t at = 0)
    {
        const std::size_t length = std::strlen(magic);
        return size >= at + length && std::memcmp(bytes + at, magic, length) == 0;
    };
    if (starts("\x89PNG"))
        return RImageLibrary::kImageFormatPng;
    if (starts("\xFF\xD8"))
        return RImageLibrary::kImageFormatJpeg;
    if (starts("BM"))
        return RImageLibrary::kImageFormatBmp;
    // The big-endian mark contains a zero byte, where strlen would stop after two letters, so it
    // is compared with an explicit length of 4.
    if (starts("II*") || (size >= 4 && std::memcmp(bytes, "MM\0*", 4) == 0))
        return RImageLibrary::kImageFormatTiff;
    // RIFF is a general container that also holds sound and video, so the tag at offset 8 must
    // match too.
    if (starts("RIFF") && starts("WEBP", 8))
        return RImageLibrary::kImageFormatWebp;
    return 0;
}

// NaN and both infinities become 0; std::clamp alone would hand a NaN back.
float Clamp01(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// Stored crops are refused when out of range, not repaired as in SetCropSettings. The small
// tolerance is there because adding two valid float fractions can round just past 1.
bool IsValidCrop(const RCropSettings& crop)
{
    const float values[] = {crop.left, crop.top, crop.width, crop.height};
    for (float value : values)
        if (!std::isfinite(value) || value < 0.0f || value > 1.0f)
            return false;
    return crop.width > 0.0f && crop.height > 0.0f && crop.left + crop.width <= 1.0f + 1e-6f &&
           crop.top + crop.height <= 1.0f + 1e-6f;
}

// Taking the extremes of the corners keeps left <= right and top <= bottom for turned or mirrored
// frames. For a slanted frame the result is the enclosing upright box, which is larger than the
// frame.
RIntRect DeviceBounds(const RRealRect& rect, const R2dTransform& transform)
{
    const std::vector<RIntPoint> corners = TransformedCorners(rect, transform);
    RIntRect bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const RIntPoint& corner : corners)
    {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.top = std::min(bounds.top, corner.y);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::max(bounds.bottom, corner.y);
    }
    return bounds;
}

// Clockwise quarter turns (1 to 3) that carry the frame's axes onto the
// device's, 0 when it lies upright or at another angle.
int QuarterTurns(const RRealSize& size, const R2dTransform& transform)
{
    const std::vector<RIntPoint> corners = TransformedCorners(RRealRect(size), transform);
    const RIntPoint across(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    const RIntPoint down(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    // Only a turn the axes follow to within a fiftieth of their length.
    const auto along = [](LONG major, LONG minor) { return std::abs(minor) * 50 <= std::abs(major) && major != 0; };
    // With device y growing downwards, a width edge running down and a height edge running left
    // make one clockwise turn: across (0, 200) with down (-100, 0) gives 1, and (0, -200) with
    // (100, 0) gives 3. A mirrored frame matches neither pair and ends up as 0.
    if (along(across.y, across.x) && along(down.x, down.y))
    {
        if (across.y > 0 && down.x < 0)
            return 1;
        if (across.y < 0 && down.x > 0)
            return 3;
    }
    // Both edges must be reversed; a single reversed edge is a mirror image. As for the tolerance,
    // across (-500, 10) still passes because 10 * 50 = 500, while (-500, 11) does not.
    if (along(across.x, across.y) && along(down.y, down.x) && across.x < 0 && down.y < 0)
        return 2;
    return 0;
}

class RImageAccess : public RImageInterface
{
public:
    explicit RImageAccess(RImageComponent& image) : m_Image(image) {}
    RImage* GetImage() override { return m_Image.GetImage(); }
    bool IsImageReady() const override { return m_Image.IsImageReady(); }
    bool PrepareImage() override { return m_Image.PrepareImage(); }
    void LoadFromStorage(RArchive& storage, std::uint32_t byteCount, std::uint32_t* pResult,
                         const RMBCString* pFileName) override
    {
        m_Image.LoadFromStorage(storage, byteCount, pResult, pFileName);
    }
    std::unique_ptr<RBitmapImage> CopyImage() const override { return m_Image.CopyImage(); }
    void SetImage(const RBitmapImage& image) override { m_Image.SetImage(image); }
    bool LoadPreview(const RMBCString& path, const RIntSize& maxSize, YException* error) override
    {
        return m_Image.LoadPreview(path, maxSize, error);
    }
    RMBCString GetFilePath() const override { return m_Image.GetFilePath(); }

private:
    RImageComponent& m_Image;
};

// The getters return copies, so a changed crop or path reaches the component only through the
// setters.
class REditImage : public REditImageInterface
{
public:
    explicit REditImage(RImageComponent& image) : m_Image(image) {}
    std::optional<RClippingPath> GetClipPath() const override { return m_Image.GetClipPath(); }
    void SetClipPath(const std::optional<RClippingPath>& path) override { m_Image.SetClipPath(path); }
    RCropSettings GetCropSettings() const override { return m_Image.GetCropSettings(); }
    void SetCropSettings(const RCropSettings& settings) override { m_Image.SetCropSettings(settings); }

private:
    RImageComponent& m_Image;
};
} // namespace

void RImageComponent::TakeImage(const RBitmapImage& image, bool fReady)
{
    m_Image = image;
    // The path is kept in m_ClipPath alone, so the bitmap cannot carry an outdated one after
    // SetClipPath; CopyImage attaches the current path again.
    m_Image.SetRPath(nullptr);
    m_fHasImage = true;
    m_fReady = fReady;
}

// The decode and its checks come before the first member is changed, so a throw leaves the old
// picture in place, though after a failed decode the stream has already moved on by byteCount. The
// crop is kept from the previous picture.
void RImageComponent::LoadFromStorage(RArchive& storage, std::uint32_t byteCount, std::uint32_t* pResult,
                                      const RMBCString* pFileName)
{
    // Checked before the buffer is sized, so a damaged count cannot request a huge allocation.
    if (byteCount > storage.GetBytesLeft())
        ThrowException(kDataFormatInvalid);
    RBuffer buffer;
    buffer.Resize(byteCount);
    storage.Read(byteCount, buffer.GetBuffer());
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> image = library.ImportImage(buffer);
    if (image == nullptr)
    {
        // The library's code tells a damaged or too large picture from one
        // of no known kind.
        const YException code = library.GetLastException();
        ThrowException(code != kNoError ? code : kUnknownFormat);
    }
    // Judged from the raw bytes, not by the decoder, so a picture the library can import but whose
    // signature is not listed reports 0.
    if (pResult != nullptr)
        *pResult = SniffFormat(buffer.GetBuffer(), byteCount);
    m_ClipPath.reset();
    if (const RClippingPath* path = image->GetClippingPath())
        m_ClipPath = *path;
    m_FullWidth = image->GetWidthInPixels();
    m_FullHeight = image->GetHeightInPixels();
    // An empty reference makes Write store the full pixels, as there is no file to load them from
    // again.
    m_Reference = pFileName != nullptr ? *pFileName : RMBCString();
    m_fFilePreview = false;
    TakeImage(*image, true);
}

// Failure returns false and changes nothing. After success the reduced pixels are shown, but the
// image stays not ready until PrepareImage loads the path stored here.
bool RImageComponent::LoadPreview(const RMBCString& path, const RIntSize& maxSize, YException* error)
{
    // An empty size would ask the library for the whole picture.
    const RIntSize fit(std::max<LONG>(maxSize.width, 1), std::max<LONG>(maxSize.height, 1));
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> preview =
        library.ImportImage(path, fit, RImageLibrary::kImportPixelsOnly);
    if (preview == nullptr)
    {
        if (error != nullptr)
            *error = library.GetLastException();
        return false;
    }
    // The full size and the path come with the whole file.
    m_ClipPath.reset();
    // Zero means the full size is unknown; RenderPicture then leaves out the clipping path, which
    // could not be scaled without it.
    m_FullWidth = 0;
    m_FullHeight = 0;
    m_Reference = path;
    m_fFilePreview = true;
    TakeImage(*preview, false);
    return true;
}

std::unique_ptr<RBitmapImage> RImageComponent::CopyImage() const
{
    if (!m_fHasImage)
        return nullptr;
    auto copy = std::make_unique<RBitmapImage>(m_Image);
    copy->SetRPath(m_ClipPath ? &*m_ClipPath : nullptr);
    return copy;
}

void RImageComponent::SetImage(const RBitmapImage& image)
{
    // If the caller passes the very bitmap held here, TakeImage strips its path, so the path is
    // copied out first.
    std::optional<RClippingPath> path;
    if (const RClippingPath* own = image.GetClippingPath())
        path = *own;
    TakeImage(image, true);
    m_ClipPath = std::move(path);
    m_FullWidth = image.GetWidthInPixels();
    m_FullHeight = image.GetHeightInPixels();
    m_Reference = RMBCString();
    m_fFilePreview = false;
}

// Returns at once when the picture is ready. Without a reference, or when the file cannot be
// decoded, it returns false with the state untouched, so a later call can try again.
bool RImageComponent::PrepareImage()
{
    if (m_fReady)
        return true;
    if (m_Reference.IsEmpty())
        return false;
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> image = library.ImportImage(m_Reference);
    if (image == nullptr)
        return false;
    if (m_fFilePreview)
    {
        // A stored picture keeps the path it was saved with; a preview has
        // none of its own yet.
        m_ClipPath.reset();
        if (const RClippingPath* path = image->GetClippingPath())
            m_ClipPath = *path;
        m_fFilePreview = false;
    }
    m_FullWidth = image->GetWidthInPixels();
    m_FullHeight = image->GetHeightInPixels();
    TakeImage(*image, true);
    return true;
}

// A path that is present but undefined is stored as none, so drawing does not clip by it.
void RImageComponent::SetClipPath(const std::optional<RClippingPath>& path)
{
    if (path && path->IsDefined())
        m_ClipPath = path;
    else
        m_ClipPath.reset();
}

void RImageComponent::SetCropSettings(const RCropSettings& settings)
{
    RCropSettings crop = settings;
    crop.left = Clamp01(crop.left);
    crop.top = Clamp01(crop.top);
    // Left and top must be clamped first, because they limit what remains: left 0.75 with width
    // 0.5 leaves a width of 0.25.
    crop.width = std::min(Clamp01(crop.width), 1.0f - crop.left);
    crop.height = std::min(Clamp01(crop.height), 1.0f - crop.top);
    // A crop with nothing left, such as left 1 or width 0, falls back to the whole picture.
    // RenderPicture divides by these two sizes, so neither may be zero.
    if (crop.width <= 0.0f || crop.height <= 0.0f)
    {
        crop.left = crop.top = 0.0f;
        crop.width = crop.height = 1.0f;
    }
    m_Crop = crop;
}

// Everything is read into locals and checked before the members change, so a throw leaves the
// component as it was.
void RImageComponent::Read(RArchive& data)
{
    std::uint32_t version = 0;
    bool hasImage = false;
    RMBCString reference;
    std::uint32_t fullWidth = 0;
    std::uint32_t fullHeight = 0;
    RCropSettings crop;
    bool hasClip = false;
    data >> version >> hasImage >> reference >> fullWidth >> fullHeight;
    data >> crop.shape >> crop.flags >> crop.reserved >> crop.left >> crop.top >> crop.width >> crop.height;
    data >> hasClip;
    if (version != kFormVersion || !IsValidCrop(crop))
        ThrowException(kDataFormatInvalid);
    std::optional<RClippingPath> clip;
    if (hasClip)
    {
        RClippingPath path;
        data >> static_cast<RPath&>(path);
        clip = path;
    }
    std::uint32_t byteCount = 0;
    data >> byteCount;
    // The count must fit the rest of the stream and be non-zero exactly when a picture was
    // announced.
    if (byteCount > data.GetBytesLeft() || (byteCount != 0) != hasImage)
        ThrowException(kDataFormatInvalid);
    std::unique_ptr<RBitmapImage> image;
    if (hasImage)
    {
        RBuffer buffer;
        buffer.Resize(byteCount);
        data.Read(byteCount, buffer.GetBuffer());
        RImageLibrary library;
        // The clipping path was read from the record above, so only the pixels are wanted here.
        image = library.ImportImage(buffer, RImageLibrary::kImportPixelsOnly);
        if (image == nullptr)
            ThrowException(kDataFormatInvalid);
    }
    m_Reference = reference;
    m_fFilePreview = false;
    m_FullWidth = fullWidth;
    m_FullHeight = fullHeight;
    m_Crop = crop;
    m_ClipPath = clip;
    if (image != nullptr)
        // A referenced picture was written as its preview.
        TakeImage(*image, reference.IsEmpty());
    else
    {
        // A reference read without pixels is kept, so PrepareImage can still load the file.
        m_Image = RBitmapImage();
        m_fHasImage = false;
        m_fReady = false;
    }
}

void RImageComponent::Write(RArchive& data) const
{
    // The full size is written even if the pixels are reduced below, because the clipping path is
    // scaled by it when drawn.
    data << kFormVersion << m_fHasImage << m_Reference << m_FullWidth << m_FullHeight;
    data << m_Crop.shape << m_Crop.flags << m_Crop.reserved << m_Crop.left << m_Crop.top << m_Crop.width
         << m_Crop.height;
    data << m_ClipPath.has_value();
    if (m_ClipPath)
        data << static_cast<const RPath&>(*m_ClipPath);
    RBuffer encoded;
    // The byte count written at the end must be zero exactly when m_fHasImage is false, or Read
    // refuses the record.
    if (m_fHasImage)
    {
        RImageLibrary library;
        if (!library.ExportImage(m_Image, encoded, RImageLibrary::kImageFormatPngBuffer))
            ThrowException(library.GetLastException());
        const std::uint32_t longer = std::max(m_Image.GetWidthInPixels(), m_Image.GetHeightInPixels());
        // Only a picture that can be loaded again from its file is reduced: at 1024 by 512 it is
        // made to fit a 256 square, at 200 by 100 it is stored as it is.
        if (!m_Reference.IsEmpty() && longer > kPreviewSide)
        {
            // The reduction decodes the PNG just made at a smaller size; the second export then
            // replaces the large data in the same buffer.
            const std::unique_ptr<RBitmapImage> preview = library.ImportImage(
                encoded, RIntSize(LONG(kPreviewSide), LONG(kPreviewSide)), RImageLibrary::kImportPixelsOnly);
            if (preview == nullptr ||
                !library.ExportImage(*preview, encoded, RImageLibrary::kImageFormatPngBuffer))
                ThrowException(library.GetLastException());
        }
    }
    data << encoded.GetBufferSize();
    data.Write(encoded.GetBufferSize(), encoded.GetBuffer());
}

void RImageComponent::RenderPicture(RDrawingSurface& surface, const R2dTransform& transform,
                                    const RRealSize& size) const
{
    const float width = static_cast<float>(m_Image.GetWidthInPixels());
    const float height = static_cast<float>(m_Image.GetHeightInPixels());
    // The fractions apply to the bitmap held, whatever its resolution: on 400 pixels of width,
    // left 0.25 and width 0.5 select 100 to 300, and on a 200 pixel preview 50 to 150.
    const RIntRect source(LONG(std::lround(m_Crop.left * width)), LONG(std::lround(m_Crop.top * height)),
                          LONG(std::lround((m_Crop.left + m_Crop.width) * width)),
                          LONG(std::lround((m_Crop.top + m_Crop.height) * height)));
    surface.Save();
    // This clip is needed because the picture is drawn into upright device boxes, which overrun a
    // slanted frame, and because the last tiles can reach past the frame's edge.
    surface.IntersectClipRect(RRealRect(size), transform);
    if (m_ClipPath && m_FullWidth > 0 && m_FullHeight > 0)
    {
        // Full-picture pixels onto the frame, through the crop.
        R2dTransform pixels;
        // The order matters, since the crop offset is a fraction and fits only between the two
        // scalings. With a full width of 1000, left 0.25, width 0.5 and a frame 200 wide, pixel
        // 500 becomes 0.5, then 0.25, then 0.25 * 400 = 100, the middle of the frame.
        pixels.PostScale(1.0f / float(m_FullWidth), 1.0f / float(m_FullHeight));
        pixels.PostTranslate(-m_Crop.left, -m_Crop.top);
        pixels.PostScale(size.width / m_Crop.width, size.height / m_Crop.height);
        surface.IntersectClipPath(*m_ClipPath, pixels * transform);
    }
    if (!m_fTiled)
    {
        // A turned frame draws a turned copy of the part it shows; the copy
        // is this draw's own, so it goes straight to the surface.
        if (const int turns = QuarterTurns(size, transform); turns != 0)
        {
            const RBitmapImage turned = m_Image.TurnedPart(source, turns);
            // Without a handle this draw shows no picture, but control still reaches Restore. A
            // handle received belongs to this block and is deleted after drawing.
            if (const HBITMAP bitmap = turned.CreatePlatformBitmap())
            {
                surface.DrawBitmap(bitmap,
                                   RIntRect(0, 0, LONG(turned.GetWidthInPixels()), LONG(turned.GetHeightInPixels())),
                                   DeviceBounds(RRealRect(size), transform));
                DeleteObject(bitmap);
            }
        }
        else
            m_Image.Render(surface, source, DeviceBounds(RRealRect(size), transform));
    }
    else
    {
        const RRealSize natural = m_Image.GetSizeInLogicalUnits();
        // A tile is the cropped part at its natural size. The lower limit keeps the loop steps
        // above zero for a tiny or empty natural size and holds the work to about 64 by 64 draws:
        // a frame 640 wide has tiles at least 10 wide.
        const float tileWidth = std::max(natural.width * m_Crop.width, size.width * kMinTilePart);
        const float tileHeight = std::max(natural.height * m_Crop.height, size.height * kMinTilePart);
        // Tiling starts at the frame's own origin: a width of 250 with tiles of 100 puts them at
        // 0, 100 and 200, and the clip cuts the last one.
        for (float y = 0; y < size.height; y += tileHeight)
            for (float x = 0; x < size.width; x += tileWidth)
                m_Image.Render(surface, source,
                               DeviceBounds(RRealRect(x, y, x + tileWidth, y + tileHeight), transform));
    }
    surface.Restore();
}

void RImageComponent::Render(RDrawingSurface& surface, const R2dTransform& transform,
                             const RIntRect& /*clip*/, const RRealSize& size) const
{
    // A bitmap without pixels gets the placeholder too, even though the flag is set.
    if (m_fHasImage && !m_Image.IsEmpty())
    {
        RenderPicture(surface, transform, size);
        return;
    }
    // No picture yet: a grey placeholder with its diagonals.
    surface.Save();
    surface.ResetPen();
    surface.SetFillColor(RColor(RSolidColor(224, 224, 224)));
    surface.SetPenColor(RColor(RSolidColor(128, 128, 128)));
    surface.FillRectangle(RRealRect(size), transform);
    surface.FrameRectangle(RRealRect(size), transform);
    // The diagonals join transformed corners, 0 with 2 and 1 with 3, so they follow a turned
    // frame.
    const std::vector<RIntPoint> corners = TransformedCorners(RRealRect(size), transform);
    surface.MoveTo(corners[0]);
    surface.LineTo(corners[2]);
    surface.MoveTo(corners[1]);
    surface.LineTo(corners[3]);
    surface.Restore();
}

// Each call hands the caller a new adapter; an id other than these two gives null.
std::unique_ptr<RInterface> RImageComponent::GetInterface(YInterfaceId id, RComponentDocument& /*owner*/)
{
    switch (id)
    {
    case kImageInterfaceId:
        return std::make_unique<RImageAccess>(*this);
    case kEditImageInterfaceId:
        return std::make_unique<REditImage>(*this);
    default:
        return nullptr;
    }
}

std::unique_ptr<RComponentImplementation> RImageComponent::Clone() const
{
    // The copy includes the reference and the ready flag, so the clone of an unready picture needs
    // its own PrepareImage.
    return std::make_unique<RImageComponent>(*this);
}
