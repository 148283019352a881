/*
 * Keeps one path as a component, stores it after the framework's own data and draws it as an
 * outline. The path has a size of its own, independent of the component's frame: RenderContent
 * scales from one to the other, and ResetToPathSize makes the frame match the path. Read and Write
 * must keep the same order, base data first and then the path chunk.
 */
#include "editors/RPathDocument.h"

#include "framework/graphics/RSolidColor.h"
#include "framework/surfaces/RDrawingSurface.h"

RPathDocument::RPathDocument(RApplication* application, const RComponentAttributes& attributes,
                             const RMBCString& componentType, std::uint8_t flag)
    : RComponentDocument(application, attributes, componentType, flag)
{
}

void RPathDocument::Read(RChunkStorage& storage, EReadReason reason)
{
    RComponentDocument::Read(storage, reason);
    RChunkStorage::RChunkSearcher found = storage.Start(kPathChunkTag, 0);
    if (found.End())
        return; // older data: the path stays as it was
    // Read into a local path, so that data breaking off halfway leaves the present path unchanged.
    RPath path;
    try
    {
        storage.SeekAbsolute(0);
        storage >> path;
    }
    catch (...)
    {
        // The parent chunk is selected on failure as well, so whoever catches the exception finds
        // the storage at the level it had before the search.
        storage.SelectParentChunk();
        throw;
    }
    storage.SelectParentChunk();
    m_Path = std::move(path);
}

void RPathDocument::Write(RChunkStorage& storage, EWriteReason reason) const
{
    RComponentDocument::Write(storage, reason);
    storage.AddChunk(kPathChunkTag);
    storage << m_Path;
    storage.SelectParentChunk();
}

void RPathDocument::SetPath(const RPath& source, const R2dTransform& transform, bool resize)
{
    // Built aside and then moved in: the source may be this component's own path, and an exception
    // leaves the old one in place.
    RPath path;
    path.Append(source, transform);
    m_Path = std::move(path);
    if (resize)
        ResetToPathSize();
}

void RPathDocument::ResetToPathSize()
{
    RRealVectorRect frame = GetFrame();
    const RIntSize size = m_Path.GetPathSize();
    // Only the size changes, one path unit to one frame unit; the rest of the frame is kept. The
    // bounding rectangle is derived from the size and has to be updated before the frame is set.
    frame.m_Size = RRealSize(static_cast<float>(size.width), static_cast<float>(size.height));
    frame.UpdateBoundingRect();
    SetFrame(frame);
}

void RPathDocument::RenderContent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                                  const RRealSize& size) const
{
    if (!m_Path.IsDefined())
        return;
    // The path is drawn in its own size, fitted to the component's.
    R2dTransform toSize;
    const RIntSize pathSize = m_Path.GetPathSize();
    // A path of 200 by 100 in a component of 400 by 50 is scaled by 2 across and 0.5 down. A path
    // without width or height is left unscaled, which avoids a division by zero.
    if (pathSize.width > 0 && pathSize.height > 0)
        toSize.PostScale(size.width / static_cast<float>(pathSize.width),
                         size.height / static_cast<float>(pathSize.height));
    const R2dTransform t = toSize * transform;

    // The surface is shared with other drawing, so its pen and mode are saved here and put back at
    // the end.
    const RColor oldPen = surface.GetPenColor();
    const int oldMode = surface.GetForegroundMode();
    const int oldStyle = surface.GetPenStyle();
    surface.SetPenColor(RColor(kColorBlack));
    surface.FramePath(m_Path, t);
    // The dotted second pass shows inverted on the black line, so the
    // outline stays visible on light and dark pictures.
    surface.SetForegroundMode(kNotXorMode);
    surface.SetPenStyle(2);
    surface.FramePath(m_Path, t);
    surface.SetPenStyle(oldStyle);
    surface.SetForegroundMode(oldMode);
    surface.SetPenColor(oldPen);
}

RRealRect PathViewClipRect(const RRealRect& useableArea, const RIntSize& dpi)
{
    RRealRect rect = useableArea;
    // At 96 dpi one pixel is 1440 / 96 = 15 units. A resolution of zero leaves that edge where it
    // was.
    if (dpi.width > 0)
        rect.right += 1440.0f / static_cast<float>(dpi.width);
    if (dpi.height > 0)
        rect.bottom += 1440.0f / static_cast<float>(dpi.height);
    return rect;
}
