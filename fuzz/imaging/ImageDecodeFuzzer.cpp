// Feeds arbitrary bytes to the image decoder, at full and at preview size.
#include "platform/imaging/ImageCodec.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Image format plug-ins are found through the application object.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    DecodeImage(bytes);
    DecodeImage(bytes, {QSize(64, 64), EKeepAspect::kYes});
    ReadImageTexts(bytes);
    return 0;
}
