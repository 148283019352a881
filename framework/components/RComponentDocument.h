// One component: its type, attributes, frame (a rectangle in 1/1440 inch of
// its parent, possibly scaled and rotated), tint, frame fill colour, soft
// effects, the browsers' context data and its children (a group's). A
// plug-in type holds the server's implementation for its own data; a
// program type ("Path") derives from this class instead; a type no server
// offers is kept opaque: its data bytes are kept and written back unchanged
// and it draws as a grey box with its type name.
#pragma once

#include "framework/components/IComponentInfo.h"
#include "framework/components/RComponentAttributes.h"
#include "framework/components/REffectSettings.h"
#include "framework/components/RUIContextData.h"
#include "framework/components/interfaces/RInterface.h"
#include "framework/documents/RDocument.h"
#include "framework/graphics/RColor.h"
#include "framework_templates/RVectorRect.h"

#include <memory>
#include <vector>

class RApplication;
class RComponentImplementation;
class RMergeEntry;

// Tint in percent of full colour: 100 draws as it is, 0 fades to white.
using YTint = std::uint16_t;
inline constexpr YTint kMaxTint = 100;

class RComponentDocument : public RDocument, public IComponentInfo
{
public:
    // A program type, made by its own class (application may be null).
    RComponentDocument(RApplication* application, const RComponentAttributes& attributes,
                       const RMBCString& componentType, std::uint8_t flag);
    // A plug-in type with the server's implementation; a null implementation
    // makes an opaque component.
    RComponentDocument(const RComponentAttributes& attributes, const RMBCString& componentType,
                       std::unique_ptr<RComponentImplementation> implementation);
    ~RComponentDocument() override;

    const RMBCString& GetComponentType() const { return m_Type; }
    // A component made from a graphic item that serves as another kind, such
    // as a photo frame.
    void SetComponentType(const RMBCString& componentType) { m_Type = componentType; }
    const RComponentAttributes& GetComponentAttributes() const { return m_Attributes; }
    void SetComponentAttributes(const RComponentAttributes& attributes) { m_Attributes = attributes; }

    RDocument* GetParentDocument() const override { return m_pParent; }
    void SetParentDocument(RDocument* parent) { m_pParent = parent; }
    // Its position among its parent's components, npos without a parent.
    std::size_t GetZOrder() const;
    // Moves it among its parent's components; false without a parent.
    bool SetZOrder(std::size_t zOrder);

    YTint GetTint() const { return m_Tint; }
    // Values above kMaxTint are taken as kMaxTint.
    void SetTint(YTint tint);
    const RColor& GetFrameFillColor() const { return m_FrameFill; }
    void SetFrameFillColor(const RColor& color) { m_FrameFill = color; }

    RUIContextData& GetUIContextData() { return m_UIContext; }
    const RUIContextData& GetUIContextData() const { return m_UIContext; }

    // --- The frame in the parent's units.
    const RRealVectorRect& GetFrame() const { return m_Frame; }
    void SetFrame(const RRealVectorRect& frame);
    RRealRect GetBoundingRect() const { return m_Frame.m_BoundingRect; }
    RRealSize GetSize() const { return m_Frame.m_Size; }
    void Offset(float dx, float dy);
    // The content's natural size, in the frame's units; the frame's size
    // for types without one.
    RRealSize GetDataSize() const;

    // --- Soft effects, drawn by the views at the next rendering.
    const RComponentEffects& GetEffects() const { return m_Effects; }
    void SetEffects(const RComponentEffects& effects) { m_Effects = effects; }
    const RSoftShadowSettings& GetShadowSettings() const { return m_Effects.shadow; }
    void SetShadowSettings(const RSoftShadowSettings& settings) { m_Effects.shadow = settings; }
    const RSoftGlowSettings& GetGlowSettings() const { return m_Effects.glow; }
    void SetGlowSettings(const RSoftGlowSettings& settings) { m_Effects.glow = settings; }
    const RSoftVignetteSettings& GetVignetteSettings() const { return m_Effects.vignette; }
    void SetVignetteSettings(const RSoftVignetteSettings& settings) { m_Effects.vignette = settings; }
    const REdgeOutlineSettings& GetEdgeOutlineSettings() const { return m_Effects.outline; }
    void SetEdgeOutlineSettings(const REdgeOutlineSettings& settings) { m_Effects.outline = settings; }
    // The record of the mask held; a record without an image clears it.
    RSpecialEdgeSettings GetSpecialEdgeSettings() const;
    void SetSpecialEdgeSettings(const RSpecialEdgeSettings& settings);
    bool HasAlphaMask() const { return !m_Effects.mask.IsEmpty(); }
    const RAlphaMask& GetAlphaMask() const { return m_Effects.mask; }
    void ClearAlphaMask() { m_Effects.mask = RAlphaMask(); }

    // --- The type's own side.
    // A new interface object, or null when the type does not answer id.
    virtual std::unique_ptr<RInterface> GetInterface(YInterfaceId id);
    RComponentImplementation* GetImplementation() const { return m_pImplementation.get(); }
    // Merge fields of the type's data or of any child; Associate hands the
    // entry to both and answers false at the first that refuses it.
    bool HasMergeFields() const;
    bool Associate(const RMergeEntry* entry);
    // True for a type no server offered when it was read.
    bool IsOpaque() const { return m_fOpaque; }

    // Draws the content (no soft effects): the implementation's drawing, a
    // program type's own, the grey box of an opaque component, then the
    // children. size is the frame's size.
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;

    // Reads and writes the selected COMP chunk: the framework's part, the
    // type's data, then the children as COMP chunks. A derived program type
    // calls these first and adds its own child chunks after them.
    void Read(RChunkStorage& storage, EReadReason reason) override;
    void Write(RChunkStorage& storage, EWriteReason reason) const override;
    // The type name stored in the selected COMP chunk, read without
    // touching anything else, so a reader can make the right class first.
    static RMBCString PeekComponentType(RChunkStorage& storage);

    // --- IComponentInfo: the top-level document's answers, or the
    // framework's defaults for a component that has none.
    RRealSize GetMaxObjectSize(const RMBCString& componentType) override;
    RRealSize GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect) override;
    RRealSize GetDefaultObjectSize(const RMBCString& componentType) override;
    RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType) override;
    RDocument* GetTopLevelDocument() override;

protected:
    // The hook of program types without an implementation; draws nothing.
    virtual void RenderContent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                               const RRealSize& size) const;

private:
    void RenderOpaque(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size) const;

    RMBCString m_Type;
    RComponentAttributes m_Attributes;
    RDocument* m_pParent = nullptr;
    YTint m_Tint = kMaxTint;
    RColor m_FrameFill;
    RUIContextData m_UIContext;
    RRealVectorRect m_Frame;
    RComponentEffects m_Effects;
    std::unique_ptr<RComponentImplementation> m_pImplementation;
    bool m_fOpaque = false;
    std::vector<std::uint8_t> m_OpaqueData; // an opaque component's type data, as read
};

// The framework's answers to the sizing queries, for documents that have
// no rules of their own: 1 inch by 1 inch by default, at least 101 units
// (0.07 inch) a side, at most 22 inches.
RRealSize DefaultMaxObjectSize();
RRealSize DefaultMinObjectSize();
RRealSize DefaultObjectSize();
