// The benchmarks' photo: 4000 x 3000 pixels of smooth colour with some
// detail, and the same as the JPEG (quality 85) a camera would give.
#pragma once

#include "framework/images/RImageLibrary.h"

inline RBitmapImage TwelveMegapixelPicture()
{
    RBitmapImage picture;
    picture.Initialize(4000, 3000, 24);
    std::uint8_t* data = picture.GetImageData();
    for (std::uint32_t y = 0; y < 3000; ++y)
    {
        std::uint8_t* row = data + std::size_t(y) * picture.GetBytesPerRow();
        for (std::uint32_t x = 0; x < 4000; ++x)
        {
            row[x * 3] = std::uint8_t(x / 16);
            row[x * 3 + 1] = std::uint8_t(y / 12);
            row[x * 3 + 2] = std::uint8_t((x ^ y) & 0xFF);
        }
    }
    return picture;
}

inline const RBuffer& TwelveMegapixelJpeg()
{
    static const RBuffer jpeg = []
    {
        RBuffer buffer;
        RImageLibrary().ExportImage(TwelveMegapixelPicture(), buffer, RImageLibrary::kImageFormatJpeg);
        return buffer;
    }();
    return jpeg;
}
