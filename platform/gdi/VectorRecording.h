// A recording of drawing kept as vector operations: a context records into
// it, it plays back onto any context scaled to any rectangle, and it writes
// itself as an SVG document.
#pragma once

#include "platform/gdi/DeviceFacts.h"
#include "platform/gdi/GdiDefs.h"

#include <cstddef>
#include <memory>
#include <vector>

class RVectorRecording
{
public:
    RVectorRecording();
    ~RVectorRecording();
    RVectorRecording(const RVectorRecording& other);
    RVectorRecording& operator=(const RVectorRecording& other);

    // A context whose drawing replaces the recording until DeleteDC. Its frame
    // is (0, 0, facts.width, facts.height) in its device pixels. Null while
    // another recording context is open on this recording.
    HDC CreateRecordingDC(const RDeviceFacts& facts);

    bool IsEmpty() const;
    int FrameWidth() const;
    int FrameHeight() const;

    // Draws the recording with its frame scaled onto the destination rectangle:
    // as vectors on printer, PDF and SVG pages, as pixels on raster targets.
    BOOL Play(HDC dc, const RECT& destination) const;

    // An SVG document of width x height pixels showing the frame scaled to it.
    std::vector<std::byte> WriteSvg(int width, int height) const;

private:
    struct RData;
    std::unique_ptr<RData> m_pData;
};
