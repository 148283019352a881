// A component of type "Path": one path drawn as a black outline with inverted
// dots, used by the image editor for crop shapes. Its data is the
// framework's component data followed by a 'PATH' chunk holding the path.
#pragma once

#include "framework/components/RComponentDocument.h"
#include "framework/graphics/RPath.h"
#include "framework/storage/RChunkStorage.h"

inline constexpr YChunkTag kPathChunkTag = MakeChunkTag("PATH");
inline const char* const kPathComponentType = "Path";

class RPathDocument : public RComponentDocument
{
public:
    RPathDocument(RApplication* application, const RComponentAttributes& attributes,
                  const RMBCString& componentType, std::uint8_t flag);

    void Read(RChunkStorage& storage, EReadReason reason) override;
    void Write(RChunkStorage& storage, EWriteReason reason) const override;

    // The own path becomes the source mapped through the transform; with
    // resize the component takes the path's stored size.
    void SetPath(const RPath& source, const R2dTransform& transform, bool resize);
    // Gives the component the path's stored size.
    void ResetToPathSize();

    RPath& GetPath() { return m_Path; }
    const RPath& GetPath() const { return m_Path; }

protected:
    void RenderContent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                       const RRealSize& size) const override;

private:
    RPath m_Path;
};

// The clip of a path component's view: its area grown right and down by one
// device pixel, so the outline's right and bottom lines stay visible.
RRealRect PathViewClipRect(const RRealRect& useableArea, const RIntSize& dpi);
