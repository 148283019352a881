/*
 * Keeps what every component has in common (frame, tint, effects, context data, children) and
 * hands type-specific work to the implementation where there is one. Write stores the type name,
 * the framework's fields, the context block and the type's data block, then the children; Read
 * takes them back in that same order, so the two must change together. PeekComponentType relies on
 * the name staying first. Sizing queries go up to the top-level document and fall back to the
 * defaults here.
 */
#include "framework/components/RComponentDocument.h"

#include "framework/components/RComponentServer.h"
#include "framework/storage/RBufferStream.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <cmath>

namespace
{
// Layout version of the framework's part of a COMP chunk.
constexpr std::uint16_t kComponentDataVersion = 1;

// NaN has to be caught here, because later range checks would let it through: NaN < 0 is false.
float ReadFinite(RArchive& archive)
{
    float value = 0;
    archive >> value;
    if (!std::isfinite(value))
        ThrowException(kDataFormatInvalid);
    return value;
}

std::vector<std::uint8_t> ReadBlock(RArchive& archive)
{
    std::uint32_t size = 0;
    archive >> size;
    // The length is checked before the vector is sized, so a corrupt length of four billion throws
    // instead of allocating. A length equal to the bytes left is still accepted.
    if (size > archive.GetBytesLeft())
        ThrowException(kDataFormatInvalid);
    std::vector<std::uint8_t> bytes(size);
    // An empty vector's data() may be null, so a zero-length block skips the call.
    if (size != 0)
        archive.Read(size, bytes.data());
    return bytes;
}

void WriteBlock(RArchive& archive, const std::uint8_t* bytes, std::uint32_t size)
{
    archive << size;
    if (size != 0)
        archive.Write(size, bytes);
}
} // namespace

RRealSize DefaultMaxObjectSize()
{
    // At 1440 units to the inch, 22 inches are 31680 units a side.
    return RRealSize(22.0f * 1440.0f, 22.0f * 1440.0f);
}

RRealSize DefaultMinObjectSize()
{
    return RRealSize(101.0f, 101.0f);
}

RRealSize DefaultObjectSize()
{
    return RRealSize(1440.0f, 1440.0f);
}

RComponentDocument::RComponentDocument(RApplication* /*application*/, const RComponentAttributes& attributes,
                                       const RMBCString& componentType, std::uint8_t /*flag*/)
    : m_Type(componentType), m_Attributes(attributes)
{
}

// The opaque flag tests the member, since the parameter has been moved from by then. This needs
// m_pImplementation to stay declared before m_fOpaque in the class.
RComponentDocument::RComponentDocument(const RComponentAttributes& attributes,
                                       const RMBCString& componentType,
                                       std::unique_ptr<RComponentImplementation> implementation)
    : m_Type(componentType), m_Attributes(attributes), m_pImplementation(std::move(implementation)),
      m_fOpaque(m_pImplementation == nullptr)
{
}

RComponentDocument::~RComponentDocument()
{
    // Children go first: they may refer to this one as their parent.
    FreeDocumentContents();
}

std::size_t RComponentDocument::GetZOrder() const
{
    return m_pParent == nullptr ? RComponentCollection::npos
                                : m_pParent->GetComponentCollection().IndexOf(this);
}

bool RComponentDocument::SetZOrder(std::size_t zOrder)
{
    RDocument* parent = m_pParent;
    if (parent == nullptr)
        return false;
    // Detaching hands over ownership, so self keeps this object alive until it is added again. The
    // new position is applied to the list without this component.
    std::unique_ptr<RComponentDocument> self = parent->DetachComponent(this);
    if (self == nullptr)
        return false;
    parent->AddComponent(std::move(self), zOrder);
    return true;
}

void RComponentDocument::SetTint(YTint tint)
{
    m_Tint = tint > kMaxTint ? kMaxTint : tint;
}

void RComponentDocument::SetFrame(const RRealVectorRect& frame)
{
    // The sizes are compared before m_Frame is overwritten. A pure move or rotation does not make
    // the implementation lay itself out again.
    const bool resized = !(frame.m_Size == m_Frame.m_Size);
    m_Frame = frame;
    if (resized && m_pImplementation != nullptr)
        m_pImplementation->FrameResized(m_Frame.m_Size);
}

void RComponentDocument::Offset(float dx, float dy)
{
    m_Frame.m_Transform.PostTranslate(dx, dy);
    // The bounding rectangle is stored beside the transform, so without this GetBoundingRect would
    // go on answering the old place.
    m_Frame.UpdateBoundingRect();
}

RRealSize RComponentDocument::GetDataSize() const
{
    return m_pImplementation != nullptr ? m_pImplementation->GetDataSize(m_Frame.m_Size) : m_Frame.m_Size;
}

RSpecialEdgeSettings RComponentDocument::GetSpecialEdgeSettings() const
{
    return RSpecialEdgeSettings{m_Effects.mask.image, m_Effects.mask.maskId, m_Effects.mask.kind, 0};
}

void RComponentDocument::SetSpecialEdgeSettings(const RSpecialEdgeSettings& settings)
{
    if (settings.maskImage == nullptr)
        ClearAlphaMask();
    else
        m_Effects.mask = RAlphaMask{settings.maskImage, settings.maskId, settings.kind};
}

std::unique_ptr<RInterface> RComponentDocument::GetInterface(YInterfaceId id)
{
    return m_pImplementation == nullptr ? nullptr : m_pImplementation->GetInterface(id, *this);
}

bool RComponentDocument::HasMergeFields() const
{
    if (m_pImplementation != nullptr && m_pImplementation->HasMergeFields())
        return true;
    for (const auto& child : GetComponentCollection())
        if (child->HasMergeFields())
            return true;
    return false;
}

bool RComponentDocument::Associate(const RMergeEntry* entry)
{
    if (m_pImplementation != nullptr && !m_pImplementation->Associate(entry))
        return false;
    // The first refusal ends the walk: components visited before it already have the new entry,
    // and later ones have not been given it.
    for (const auto& child : GetComponentCollection())
        if (!child->Associate(entry))
            return false;
    return true;
}

void RComponentDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                const RRealSize& size) const
{
    // Full tint needs no surface state. Below 100 the tint stays set until after
    // RDocument::Render, so a group at 50 still has it in force when its children start to draw.
    const bool fTinted = m_Tint < kMaxTint;
    if (fTinted)
    {
        surface.Save();
        surface.SetTint(m_Tint);
    }
    if (m_pImplementation != nullptr)
        m_pImplementation->Render(surface, transform, clip, size);
    else if (m_fOpaque)
        RenderOpaque(surface, transform, size);
    else
        RenderContent(surface, transform, clip, size);
    RDocument::Render(surface, transform, clip, size);
    if (fTinted)
        surface.Restore();
}

void RComponentDocument::RenderContent(RDrawingSurface& /*surface*/, const R2dTransform& /*transform*/,
                                       const RIntRect& /*clip*/, const RRealSize& /*size*/) const
{
}

void RComponentDocument::RenderOpaque(RDrawingSurface& surface, const R2dTransform& transform,
                                      const RRealSize& size) const
{
    const RRealRect box(size);
    // Saved and restored because the children are drawn on the same surface afterwards and should
    // not start with this box's colours and pen.
    surface.Save();
    surface.SetFillColor(RColor(RSolidColor(192, 192, 192)));
    surface.FillRectangle(box, transform);
    surface.SetPenColor(RColor(RSolidColor(kColorBlack)));
    surface.SetPenWidth(1);
    surface.FrameRectangle(box, transform);
    surface.SetTextColor(RSolidColor(kColorBlack));
    surface.PlaceTextInRect(box, m_Type, transform, 0, nullptr);
    surface.Restore();
}

RMBCString RComponentDocument::PeekComponentType(RChunkStorage& storage)
{
    // The position is put back at the end, so the caller can go on reading as if nothing had been
    // read.
    const std::uint32_t position = storage.GetPosition();
    storage.SeekAbsolute(0);
    RMBCString type;
    storage >> type;
    storage.SeekAbsolute(position);
    return type;
}

void RComponentDocument::Read(RChunkStorage& storage, EReadReason reason)
{
    // A chunk that asks for a reader of version 2 or later is refused; the chunk's current version
    // is not looked at.
    if (storage.GetCurrentChunkMinDataVersion() > kComponentDataVersion)
        ThrowException(kDataFormatInvalid);
    storage.SeekAbsolute(0);
    RMBCString type;
    RComponentAttributes attributes;
    storage >> type >> attributes;
    // Reading never changes a document's type, so the caller must have made it with the stored
    // name.
    if (type != m_Type)
        ThrowException(kDataFormatInvalid);
    RRealVectorRect frame;
    frame.m_Size.width = ReadFinite(storage);
    frame.m_Size.height = ReadFinite(storage);
    if (frame.m_Size.width < 0 || frame.m_Size.height < 0)
        ThrowException(kDataFormatInvalid);
    // One statement for each value fixes the order of the reads as a, b, c, d, tx, ty, the order
    // Write uses.
    R2dTransform& t = frame.m_Transform;
    t.a = ReadFinite(storage);
    t.b = ReadFinite(storage);
    t.c = ReadFinite(storage);
    t.d = ReadFinite(storage);
    t.tx = ReadFinite(storage);
    t.ty = ReadFinite(storage);
    // The bounding rectangle is not stored; it is derived from the size and transform just read.
    frame.UpdateBoundingRect();
    std::uint16_t tint = 0;
    storage >> tint;
    // Stricter than SetTint: a stored 101 throws, while SetTint(101) gives 100.
    if (tint > kMaxTint)
        ThrowException(kDataFormatInvalid);
    RColor frameFill;
    RComponentEffects effects;
    storage >> frameFill >> effects;
    std::vector<std::uint8_t> context = ReadBlock(storage);
    std::vector<std::uint8_t> data = ReadBlock(storage);
    // The data block must end the chunk's own data exactly. The children are chunks of their own
    // and are not counted here.
    if (storage.GetBytesLeft() != 0)
        ThrowException(kDataFormatInvalid);
    if (m_pImplementation != nullptr)
    {
        // Read into a copy, so a refused record leaves the component whole.
        std::unique_ptr<RComponentImplementation> read = m_pImplementation->Clone();
        // This stream holds the type's block alone, so the implementation cannot read on into
        // anything else.
        RBufferStream stream(data.data(), static_cast<std::uint32_t>(data.size()));
        read->Read(stream);
        // The type must use up its block: if 12 bytes are stored and it reads 10, the record is
        // refused, as the other two would be missing from the next Write.
        if (stream.GetBytesLeft() != 0)
            ThrowException(kDataFormatInvalid);
        m_pImplementation = std::move(read);
    }
    RComponentCollection children = ReadComponents(storage, reason);

    // These fields are assigned only after the last read from storage, so a throw while reading
    // leaves them as they were.
    m_Attributes = attributes;
    m_Frame = frame;
    m_Tint = tint;
    m_FrameFill = frameFill;
    m_Effects = std::move(effects);
    m_UIContext.SetBytes(std::move(context));
    // Only an opaque component keeps the raw bytes. A program type without an implementation drops
    // them and writes an empty block.
    if (m_fOpaque)
        m_OpaqueData = std::move(data);
    TakeComponents(std::move(children));
    // Called even when the size is unchanged, unlike in SetFrame, because the implementation was
    // just replaced and has not yet been told its frame.
    if (m_pImplementation != nullptr)
        m_pImplementation->FrameResized(m_Frame.m_Size);
}

void RComponentDocument::Write(RChunkStorage& storage, EWriteReason reason) const
{
    storage.SetCurrentChunkMinDataVersion(kComponentDataVersion);
    storage.SetCurrentChunkCurrentDataVersion(kComponentDataVersion);
    storage << m_Type << m_Attributes << m_Frame.m_Size.width << m_Frame.m_Size.height;
    const R2dTransform& t = m_Frame.m_Transform;
    storage << t.a << t.b << t.c << t.d << t.tx << t.ty << m_Tint << m_FrameFill << m_Effects;
    const std::vector<std::uint8_t>& context = m_UIContext.GetBytes();
    WriteBlock(storage, context.data(), static_cast<std::uint32_t>(context.size()));
    if (m_pImplementation != nullptr)
    {
        // The block's length goes before its bytes and is known only when the implementation has
        // finished, so it writes to a stream of its own first.
        RBufferStream stream;
        m_pImplementation->Write(stream);
        WriteBlock(storage, stream.GetBuffer(), stream.GetSize());
    }
    else
        WriteBlock(storage, m_OpaqueData.data(), static_cast<std::uint32_t>(m_OpaqueData.size()));
    WriteComponents(storage, reason);
}

namespace
{
IComponentInfo* InfoAbove(RComponentDocument& component)
{
    RDocument* top = component.RDocument::GetTopLevelDocument();
    // A component is an IComponentInfo too, so one at the top would otherwise ask itself without
    // end. The cast gives null when the top document does not answer these queries, and callers
    // then use the defaults.
    if (top == &component)
        return nullptr;
    return dynamic_cast<IComponentInfo*>(top);
}
} // namespace

RRealSize RComponentDocument::GetMaxObjectSize(const RMBCString& componentType)
{
    // If the top is a parentless group, the group is asked, finds nothing above itself and answers
    // the default of 31680 units a side.
    IComponentInfo* info = InfoAbove(*this);
    return info != nullptr ? info->GetMaxObjectSize(componentType) : DefaultMaxObjectSize();
}

RRealSize RComponentDocument::GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect)
{
    IComponentInfo* info = InfoAbove(*this);
    return info != nullptr ? info->GetMinObjectSize(componentType, fKeepAspect) : DefaultMinObjectSize();
}

RRealSize RComponentDocument::GetDefaultObjectSize(const RMBCString& componentType)
{
    IComponentInfo* info = InfoAbove(*this);
    return info != nullptr ? info->GetDefaultObjectSize(componentType) : DefaultObjectSize();
}

RComponentAttributes RComponentDocument::GetDefaultObjectAttributes(const RMBCString& componentType)
{
    IComponentInfo* info = InfoAbove(*this);
    return info != nullptr ? info->GetDefaultObjectAttributes(componentType)
                           : RComponentAttributes::GetDefaultComponentAttributes(componentType);
}

RDocument* RComponentDocument::GetTopLevelDocument()
{
    return RDocument::GetTopLevelDocument();
}
