// Reading and writing pictures, and the changes the editors make to bitmap
// images. Import goes by the data's content, export by format number. Every
// call first sets the last exception to kNoError and leaves there the code
// of the failure it answers, so the code always agrees with the answer.
#pragma once

#include "framework/core/ErrorCodes.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RBuffer.h"
#include "framework/text/RMBCString.h"

#include <cstdint>
#include <memory>

class RImageLibrary
{
public:
    // Export formats by number.
    enum EImageFormat : int
    {
        kImageFormatBmp = 1,
        kImageFormatPngBuffer = 3, // thumbnails and buffers
        kImageFormatJpeg = 4,      // quality 85
        kImageFormatTiff = 5,      // when the machine has a writer
        kImageFormatPng = 6,
        kImageFormatWebp = 7, // when the machine has a writer
        kImageFormatSvg = 10, // vector images only
    };

    // Import options.
    enum EImportOptions : std::uint32_t
    {
        kImportPixelsOnly = 0,
        kImportClipPath = 1, // a PNG's "ClipPath" entry becomes the clipping path
    };

    static constexpr int kJpegQuality = 85;

    YException GetLastException() const { return m_LastException; }

    bool IsFormatSupported(int format);
    // Whether the file's content is a picture of a format that can be read.
    bool IsFileSupported(const RMBCString& path);

    // A new 24-bit image (the caller owns it), or null with the failure
    // code: kUnknownFormat, kUnsupportedVariant, kDataFormatInvalid,
    // kImageTooLarge, kNotFound, kCannotOpenOrWrite.
    std::unique_ptr<RBitmapImage> ImportImage(const RBuffer& buffer, std::uint32_t options = kImportClipPath);
    // maxSize, when not empty, asks for a reduced decode fitting inside it
    // (JPEG decodes such a size directly, at a fraction of the work).
    std::unique_ptr<RBitmapImage> ImportImage(const RBuffer& buffer, const RIntSize& maxSize,
                                              std::uint32_t options = kImportClipPath);
    std::unique_ptr<RBitmapImage> ImportImage(const RMBCString& path, const RIntSize& maxSize = RIntSize(),
                                              std::uint32_t options = kImportClipPath);

    // A bitmap image as BMP, PNG, JPEG, TIFF or WebP (a clipping path rides
    // along in PNG), a vector image as SVG. A format the image cannot take
    // is kUnsupportedVariant; an unknown number kUnknownFormat.
    bool ExportImage(const RImage& image, RBuffer& buffer, int format);
    bool ExportImage(const RImage& image, const RMBCString& path, int format);

    // To 1 (black and white at half grey), 8 (grey) or 24 bits.
    bool ChangeBitDepth(RBitmapImage& image, std::uint32_t bitDepth);

    // Turns source by angle radians (positive turns the x axis towards the y
    // axis) into destination, at the source's depth; mask becomes a 1-bit
    // image of the same size, white where the turned picture lies. Multiples
    // of a quarter turn move pixels exactly, so turns that add up to none
    // give back every pixel; other angles sample the nearest pixel, white
    // outside the picture.
    bool Rotate(const RBitmapImage& source, RBitmapImage& destination, RBitmapImage& mask, float angle);

    // Pales the picture towards white: percent 100 keeps it, 0 makes it
    // white. 1-bit images cannot be tinted (kUnsupportedVariant).
    bool Tint(RBitmapImage& image, std::uint32_t percent);
    // Each channel through its 256-entry table; grey images take the grey
    // level of the three tables' results.
    bool ApplyLUTsRGB(RBitmapImage& image, const std::uint8_t* red, const std::uint8_t* green,
                      const std::uint8_t* blue);
    // Every pixel becomes its grey level, at the image's depth.
    bool MakeGrayscale(RBitmapImage& image);

    // Artistic effects on 24-bit pictures (kUnsupportedVariant otherwise):
    // 0 emboss; 1 dark edges on white, lines p pixels wide; 2 posterize to p
    // levels a channel; 3 sepia mixed in by 1/p; 4 solarize above level p;
    // 5 mosaic of p x p blocks; 6 soften, a box blur of radius p; 7 pastel,
    // blended with white by 1/p. Pixel sizes are for a picture 500 pixels on
    // its longer side and scale with the picture, so a small preview shows
    // what the full picture gets. Other effects are kUnsupportedVariant.
    bool ArtisticEffects(RBitmapImage& image, int effect, int parameter);
    // strength > 0 sharpens (an unsharp mask), < 0 blurs with a box of
    // radius -strength (scaled as the effects are), 0 leaves the picture.
    bool Sharpen(RBitmapImage& image, int strength);

    // The picture's colours as a GIMP palette: the palette of 1- and 8-bit
    // images, the 256 most frequent colours of a 24-bit one.
    bool WritePlttData(const RBitmapImage& image, const RMBCString& path);

private:
    bool Fail(YException code)
    {
        m_LastException = code;
        return false;
    }
    void Reset() { m_LastException = kNoError; }
    std::unique_ptr<RBitmapImage> Decode(const RBuffer& buffer, const RIntSize& maxSize,
                                         std::uint32_t options);

    YException m_LastException = kNoError;
};
