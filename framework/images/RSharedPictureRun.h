// While one is open on a thread (a print run), a bitmap image drawn whole
// goes to the surface as one platform bitmap of its pixels, made at its first
// draw and kept until the outermost run closes: a sheet of many cells of one
// photo converts the photo once, and a PDF page stores it once. Images are
// told apart by their pixel stamps, so an image whose pixels changed, or a
// copy that was altered, never draws another's bitmap.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

class RBitmapImage;

class RSharedPictureRun
{
public:
    // Past this many bytes of kept bitmaps the least recently drawn go, so a
    // long job of many photos holds few at once; the last one drawn stays.
    static constexpr std::size_t kKeptBytes = 128u * 1024 * 1024;

    RSharedPictureRun();
    ~RSharedPictureRun();
    RSharedPictureRun(const RSharedPictureRun&) = delete;
    RSharedPictureRun& operator=(const RSharedPictureRun&) = delete;

    // The open run's bitmap of all of image's pixels, made now if it has
    // none; null with no run open on this thread or for an image without a
    // pixel stamp. The run owns it: the caller draws it and lets it be.
    static HBITMAP FindOrMake(const RBitmapImage& image);
};
