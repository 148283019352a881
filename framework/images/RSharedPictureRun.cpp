/*
 * Nested runs are counted per thread, and the bitmaps they share sit in one list ordered by last
 * use. FindOrMake searches that list by pixel stamp, makes and appends a bitmap when none matches,
 * then drops entries from the front while the byte total is over the limit. The destructor that
 * brings the depth back to 0 deletes what is left.
 */
#include "framework/images/RSharedPictureRun.h"

#include "framework/images/RBitmapImage.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
struct RKeptPicture
{
    std::uint64_t stamp = 0;
    HBITMAP bitmap;
    std::size_t bytes = 0;
};

struct ROpenRun
{
    int depth = 0;
    // Least recently drawn first.
    std::vector<RKeptPicture> kept;
    std::size_t bytes = 0;
};

// Per thread: a run opened by the printing thread never hands its bitmaps to
// another thread's drawing.
ROpenRun& Run()
{
    thread_local ROpenRun run;
    return run;
}

std::size_t PlatformBytes(const RBitmapImage& image)
{
    const std::size_t width = image.GetWidthInPixels();
    const std::size_t height = image.GetHeightInPixels();
    // Rows of 1-bit images round up to 16-bit words: 17 pixels take (17 + 15) / 16 * 2 = 4 bytes.
    // Other depths count as four bytes a pixel.
    return image.GetBitDepth() == 1 ? (width + 15) / 16 * 2 * height : width * height * 4;
}
} // namespace

RSharedPictureRun::RSharedPictureRun()
{
    ++Run().depth;
}

RSharedPictureRun::~RSharedPictureRun()
{
    ROpenRun& run = Run();
    if (--run.depth > 0)
        return;
    for (const RKeptPicture& picture : run.kept)
        DeleteObject(picture.bitmap);
    run.kept.clear();
    run.bytes = 0;
}

HBITMAP RSharedPictureRun::FindOrMake(const RBitmapImage& image)
{
    ROpenRun& run = Run();
    const std::uint64_t stamp = image.GetPixelStamp();
    if (run.depth <= 0 || stamp == 0)
        return HBITMAP();
    const auto found = std::find_if(run.kept.begin(), run.kept.end(),
                                    [stamp](const RKeptPicture& picture) { return picture.stamp == stamp; });
    if (found != run.kept.end())
    {
        std::rotate(found, found + 1, run.kept.end());
        return run.kept.back().bitmap;
    }
    const HBITMAP bitmap = image.CreatePlatformBitmap();
    if (!bitmap)
        return HBITMAP();
    run.kept.push_back({stamp, bitmap, PlatformBytes(image)});
    run.bytes += run.kept.back().bytes;
    // The new bitmap is at the back and the last one is never dropped, so the handle returned here
    // is still alive. A handle from an earlier call may be deleted by this one.
    while (run.bytes > kKeptBytes && run.kept.size() > 1)
    {
        run.bytes -= run.kept.front().bytes;
        DeleteObject(run.kept.front().bitmap);
        run.kept.erase(run.kept.begin());
    }
    return bitmap;
}
