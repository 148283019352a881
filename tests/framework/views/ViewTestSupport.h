// A small component for the view tests: "TestBox", a filled square of one
// colour that answers interfaces 51 and 52, registered as a program type.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "framework/components/interfaces/RTextStyleInterface.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RArchive.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

// The key under which ScopedTestBoxManager registers the factory; MakeTestBox gives its components
// the same name.
inline constexpr const char kTestBoxType[] = "TestBox";

class RTestBox : public RComponentImplementation
{
public:
    // Reads the fields in the order and widths Write uses; the two must change together.
    void Read(RArchive& data) override
    {
        std::uint8_t bold = 0;
        std::uint32_t justification = 0;
        data >> bold >> justification;
        m_fBold = bold != 0;
        // Keeps the two lowest bits, so a stored 5 is read as 1.
        m_Justification = EJustification(justification & 3);
    }
    void Write(RArchive& data) const override
    {
        data << std::uint8_t(m_fBold) << std::uint32_t(m_Justification);
    }
    // Ignores the clip rectangle and fills the whole box each time. The window tests compare
    // pixels with this exact fill colour.
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                const RRealSize& size) const override
    {
        surface.SetPenColor(RColor());
        surface.SetFillColor(RColor(RSolidColor(200, 30, 30)));
        surface.FillRectangle(RRealRect(size), transform);
    }
    // Returns a new adapter that refers back to this box, so it must not outlive the box. Other
    // ids, the text interface among them, give null, which is how a view learns that a box has no
    // text to edit.
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument&) override
    {
        if (id == kTextStyleInterfaceId)
            return std::make_unique<Style>(*this);
        if (id == kTextJustificationInterfaceId)
            return std::make_unique<Justification>(*this);
        return nullptr;
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        // The copy takes bold and justification along; adapters handed out earlier still point at
        // the original.
        return std::make_unique<RTestBox>(*this);
    }

    bool m_fBold = false;
    EJustification m_Justification = EJustification::kLeft;

private:
    // Only bold has state behind it: italic and underline always read false, and setting them does
    // nothing.
    struct Style : RTextStyleInterface
    {
        explicit Style(RTestBox& box) : m_Box(box) {}
        bool IsBold() const override { return m_Box.m_fBold; }
        bool IsItalic() const override { return false; }
        bool IsUnderline() const override { return false; }
        void SetBold(bool on) override { m_Box.m_fBold = on; }
        void SetItalic(bool) override {}
        void SetUnderline(bool) override {}
        RTestBox& m_Box;
    };
    // Reads and writes the box's field directly, so two adapters on one box see each other's
    // changes.
    struct Justification : RTextJustificationInterface
    {
        explicit Justification(RTestBox& box) : m_Box(box) {}
        EJustification GetJustification() const override { return m_Box.m_Justification; }
        void SetJustification(EJustification j) override { m_Box.m_Justification = j; }
        RTestBox& m_Box;
    };
};

inline constexpr const char kTestTextType[] = "TestText";

// "TestText": a box with a plain text that answers interface 50, so views
// edit it in place.
class RTestText : public RTestBox
{
public:
    // Replaces the base's format: the text alone is stored, and the inherited bold and
    // justification are not.
    void Read(RArchive& data) override { data >> m_Text; }
    void Write(RArchive& data) const override { data << m_Text; }
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument&) override
    {
        // Answers the text interface alone and does not fall back to the base, so style and
        // justification give null here.
        return id == kTextInterfaceId ? std::make_unique<Text>(*this) : nullptr;
    }
    // Has to be overridden again: the inherited version would copy only the RTestBox part and lose
    // the text. In-place editing works on a copy, so the text must come along.
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        return std::make_unique<RTestText>(*this);
    }

    RMBCString m_Text;

private:
    struct Text : RTextInterface
    {
        explicit Text(RTestText& text) : m_Owner(text) {}
        // There is a single text, so the index is ignored here and in SetText.
        RMBCString GetText(std::uint32_t) const override { return m_Owner.m_Text; }
        void SetText(const RMBCString& text, std::uint32_t) override { m_Owner.m_Text = text; }
        RTestText& m_Owner;
    };
};

// A manager in the globals that knows "TestBox" and "TestText", for the
// test's lifetime.
class ScopedTestBoxManager
{
public:
    // The old pointer is saved before the body replaces it, and the new manager goes into the
    // globals only once both types are registered.
    ScopedTestBoxManager() : m_pOld(RApplication::m_gsApplicationGlobals.m_pComponentManager)
    {
        // Each call builds a component with its own fresh implementation, so no two share state.
        m_Manager.RegisterComponentType(
            kTestBoxType, [](const RMBCString& type, const RComponentAttributes& attributes)
            { return std::make_unique<RComponentDocument>(attributes, type, std::make_unique<RTestBox>()); });
        m_Manager.RegisterComponentType(kTestTextType,
                                        [](const RMBCString& type, const RComponentAttributes& attributes) {
                                            return std::make_unique<RComponentDocument>(
                                                attributes, type, std::make_unique<RTestText>());
                                        });
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &m_Manager;
    }
    // Puts back whatever was there before, so nested managers must end in the reverse of the order
    // they began.
    ~ScopedTestBoxManager() { RApplication::m_gsApplicationGlobals.m_pComponentManager = m_pOld; }
    RComponentManager& operator*() { return m_Manager; }

private:
    RComponentManager* m_pOld;
    RComponentManager m_Manager;
};

// The rectangle is in local units, and the caller owns the result until it is moved into a
// document.
inline std::unique_ptr<RComponentDocument> MakeTestBox(const RRealRect& rect)
{
    auto box = std::make_unique<RComponentDocument>(RComponentAttributes(), kTestBoxType,
                                                    std::make_unique<RTestBox>());
    box->SetFrame(RRealVectorRect(rect));
    return box;
}

// The pixels of a view drawn on a white bitmap of the given size.
template <class TView>
std::vector<std::uint8_t> RenderPixels(TView& view, int width, int height)
{
    RBitmapImage image;
    image.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    {
        ROffscreenDrawingSurface surface;
        // The surface draws into an image it does not own. The image is released and the surface
        // ends with the inner block, before the bytes are read.
        surface.SetImage(&image);
        view.Render(surface, view.GetViewTransform(), RIntRect(0, 0, width, height));
        surface.ReleaseImage();
    }
    const std::uint8_t* data = image.GetImageData();
    // Copies the bytes out, because the image and its buffer end with this function. The size is
    // the image's own figure, not one worked out from width and height.
    return std::vector<std::uint8_t>(data, data + image.GetImageDataSize());
}
