/*
 * Gives a pane an optional background colour and stores it with the bleed and size in one
 * versioned record. Write and Read go through the fields in the same order, so a change to the
 * layout has to be made in both. Each selects the parent chunk again when done, which lets the
 * caller carry on in its own chunk.
 */
#include "framework/views/RPaneView.h"

#include "framework/core/ErrorCodes.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <cmath>

namespace
{
// Data version of the PVEW record: u8 has-colour, [colour], bleed w h,
// size w h (floats, local units).
constexpr std::uint16_t kPaneViewVersion = 1;
// Larger than any paper the program prints on, in local units.
constexpr float kMaxPaneExtent = 1440.0f * 1000.0f;

float ReadExtent(RChunkStorage& storage)
{
    float value = 0;
    storage >> value;
    // The finite test is needed because NaN would pass both comparisons. Zero and the limit itself
    // are accepted.
    if (!std::isfinite(value) || value < 0 || value > kMaxPaneExtent)
        ThrowException(kDataFormatInvalid);
    return value;
}
} // namespace

RColor RPaneView::GetBackgroundColor() const
{
    return m_BackgroundColor ? *m_BackgroundColor : RView::GetBackgroundColor();
}

void RPaneView::SetBackgroundColor(const RColor& color)
{
    m_BackgroundColor = color;
    Invalidate(true);
}

void RPaneView::RenderRoundBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&)
{
    const RRealSize size = GetSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    // Save and Restore keep the pen and fill set here from leaking into the caller's drawing.
    surface.Save();
    surface.SetPenColor(RColor());
    surface.SetFillColor(GetBackgroundColor());
    surface.FillEllipse(RRealRect(0.0f, 0.0f, size.width, size.height), transform);
    surface.Restore();
}

void RPaneView::Write(RChunkStorage& storage) const
{
    storage.AddChunk(kPaneViewTag);
    storage.SetCurrentChunkMinDataVersion(kPaneViewVersion);
    storage.SetCurrentChunkCurrentDataVersion(kPaneViewVersion);
    // The flag tells the reader whether a colour follows; without one, the four extents come
    // directly after the 0.
    storage << std::uint8_t(m_BackgroundColor ? 1 : 0);
    if (m_BackgroundColor)
        storage << *m_BackgroundColor;
    storage << GetBleed().width << GetBleed().height << GetSize().width << GetSize().height;
    storage.SelectParentChunk();
}

void RPaneView::Read(RChunkStorage& storage)
{
    RChunkStorage::RChunkSearcher found = storage.Start(kPaneViewTag, 0);
    if (found.End())
        ThrowException(kDataFormatInvalid);
    // Values are gathered in locals, so a record that fails halfway leaves the pane as it was.
    std::optional<RColor> color;
    RRealSize bleed, size;
    try
    {
        if (storage.GetCurrentChunkMinDataVersion() > kPaneViewVersion)
            ThrowException(kDataFormatInvalid);
        storage.SeekAbsolute(0);
        std::uint8_t hasColor = 0;
        storage >> hasColor;
        if (hasColor > 1)
            ThrowException(kDataFormatInvalid);
        if (hasColor != 0)
            storage >> color.emplace();
        bleed.width = ReadExtent(storage);
        bleed.height = ReadExtent(storage);
        size.width = ReadExtent(storage);
        size.height = ReadExtent(storage);
    }
    catch (...)
    {
        // The parent is selected on failure too, before the exception goes on to the caller.
        storage.SelectParentChunk();
        throw;
    }
    storage.SelectParentChunk();
    // A record without a colour clears the one the pane had.
    m_BackgroundColor = color;
    SetBleed(bleed);
    SetSize(size);
    Invalidate(true);
}
