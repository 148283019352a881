/*
 * Turns a block of colour words into PNG bytes by way of a QImage and the shared encoder. A bad
 * size and a failed encode both answer an empty vector, so callers cannot tell them apart.
 */
#include "platform/imaging/PngPixels.h"

#include "platform/imaging/ImageCodec.h"

std::vector<std::uint8_t> EncodePngPixels(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // The top byte is forced to 0xFF, so whatever the caller left there is ignored.
            image.setPixel(x, y, 0xFF000000u | pixels[static_cast<std::size_t>(y) * width + x]);
        }
    }
    const REncodedImage encoded = EncodeImage(image, EImageFormat::kPng);
    if (encoded.status != EImageStatus::kOk)
    {
        return {};
    }
    return {encoded.data.begin(), encoded.data.end()};
}
