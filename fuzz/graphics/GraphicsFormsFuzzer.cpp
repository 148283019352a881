// Feeds arbitrary bytes to the colour and path readers; a path that reads is
// also flattened, bounded and hit-tested, as drawing and cropping use it.
#include "framework/graphics/RColor.h"
#include "framework/graphics/RPath.h"
#include "framework/storage/RBufferStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 24)
        return 0;
    try
    {
        RBufferStream stream(data, static_cast<std::uint32_t>(size));
        RColor color;
        stream >> color;
        color.GetSolidColor(0.5f);
    }
    catch (YException)
    {
    }
    try
    {
        RBufferStream stream(data, static_cast<std::uint32_t>(size));
        RPath path;
        stream >> path;
        path.GetBoundingRect();
        path.PointInPath(RRealPoint(0.5f, 0.5f));
        RBufferStream out;
        out << path;
    }
    catch (YException)
    {
    }
    return 0;
}
