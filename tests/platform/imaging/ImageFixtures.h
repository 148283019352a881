// Images and damaged image data made by code for the codec tests.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace imaging_test
{

// A gradient with a few hard edges, so scaling and lossy codecs show.
inline QImage MakePicture(int width, int height, bool withAlpha = false)
{
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int red = x * 255 / std::max(1, width - 1);
            const int green = y * 255 / std::max(1, height - 1);
            const int blue = (x / 8 + y / 8) % 2 ? 200 : 40;
            const int alpha = withAlpha ? (x * 7 + y * 3) % 256 : 255;
            image.setPixel(x, y, qRgba(red, green, blue, alpha));
        }
    }
    return image;
}

// Soft gradients only, as lossy codecs are made for.
inline QImage MakeSmoothPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            image.setPixel(x, y,
                           qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 128));
        }
    }
    return image;
}

inline std::uint32_t Crc32(const char* data, int size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (int i = 0; i < size; ++i)
    {
        crc ^= static_cast<std::uint8_t>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

inline void PutBigEndian(QByteArray& data, int offset, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        data[offset + i] = static_cast<char>((value >> (8 * (bytes - 1 - i))) & 0xFF);
    }
}

inline void PutLittleEndian(QByteArray& data, int offset, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        data[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// PNG data whose header claims another size; the header's CRC is made good.
inline QByteArray PngClaimingSize(QByteArray png, std::uint32_t width, std::uint32_t height)
{
    constexpr int kIhdrType = 12;
    PutBigEndian(png, kIhdrType + 4, width, 4);
    PutBigEndian(png, kIhdrType + 8, height, 4);
    PutBigEndian(png, kIhdrType + 17, Crc32(png.constData() + kIhdrType, 17), 4);
    return png;
}

// JPEG data whose frame header claims another size.
inline QByteArray JpegClaimingSize(QByteArray jpeg, std::uint16_t width, std::uint16_t height)
{
    for (int i = 2; i + 9 < jpeg.size(); ++i)
    {
        const auto marker = static_cast<std::uint8_t>(jpeg[i + 1]);
        if (static_cast<std::uint8_t>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2))
        {
            PutBigEndian(jpeg, i + 5, height, 2);
            PutBigEndian(jpeg, i + 7, width, 2);
            break;
        }
    }
    return jpeg;
}

inline QByteArray BmpClaimingSize(QByteArray bmp, std::uint32_t width, std::uint32_t height)
{
    PutLittleEndian(bmp, 18, width, 4);
    PutLittleEndian(bmp, 22, height, 4);
    return bmp;
}

// A GIF of 4 x 2 pixels over a four-colour table. Every pixel is a literal
// LZW code with a clear code after each pair, so the codes stay 3 bits wide.
inline QByteArray SmallGif(std::uint16_t screenWidth = 4, std::uint16_t screenHeight = 2)
{
    QByteArray gif("GIF89a");
    gif.append(char(screenWidth & 0xFF)).append(char(screenWidth >> 8));
    gif.append(char(screenHeight & 0xFF)).append(char(screenHeight >> 8));
    gif.append(char(0x81)).append(char(0)).append(char(0)); // global table of 4 entries
    const char table[] = {char(255), 0, 0, 0, char(255), 0, 0, 0, char(255), char(255), char(255), char(255)};
    gif.append(table, sizeof table);
    gif.append(',');
    gif.append(QByteArray(4, 0)); // left, top
    gif.append(char(4)).append(char(0)).append(char(2)).append(char(0)).append(char(0));
    const int pixels[] = {0, 1, 2, 3, 3, 2, 1, 0};
    constexpr int kClear = 4, kEnd = 5;
    std::uint32_t bits = 0;
    int bitCount = 0;
    QByteArray codes;
    auto putCode = [&](int code)
    {
        bits |= std::uint32_t(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8)
        {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (int i = 0; i < 8; i += 2)
    {
        putCode(kClear);
        putCode(pixels[i]);
        putCode(pixels[i + 1]);
    }
    putCode(kEnd);
    if (bitCount > 0)
    {
        codes.append(char(bits & 0xFF));
    }
    gif.append(char(2)); // minimum code size
    gif.append(char(codes.size())).append(codes).append(char(0));
    gif.append(';');
    return gif;
}

} // namespace imaging_test
