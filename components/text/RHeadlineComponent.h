// A headline: its lines fitted to the frame (the largest size at which every
// line fits), drawn with face colour, outline, shadow and projection.
// Shaped and warped kinds draw straight; vertical headlines stack their
// characters. Since the size always follows the frame, a headline has no
// font size of its own.
#pragma once

#include "components/text/MergeFields.h"
#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/components/interfaces/RHeadlineData.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "framework/graphics/RGradientFill.h"

class RHeadlineComponent : public RComponentImplementation
{
public:
    explicit RHeadlineComponent(bool fVertical);

    void Read(RArchive& data) override;
    void Write(RArchive& data) const override;
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& owner) override;
    std::unique_ptr<RComponentImplementation> Clone() const override;
    // The lines' extent at the face's own proportions: widest line by the
    // lines' total height (stacked characters for vertical headlines).
    RRealSize GetDataSize(const RRealSize& frame) const override;

    bool HasMergeFields() const override { return !m_MergeFields.IsEmpty(); }
    bool Associate(const RMergeEntry* entry) override;
    // A field at the end of the text.
    void AppendMergeField(const RArray<unsigned char>& numbers, const RMBCString& caption);
    // After the text changed: the fields follow its markers.
    void FitFieldsToText();

    // Not part of the design: the owner sets it again whenever it makes or
    // reads the headline.
    const RColor& GetFrameColor() const { return m_FrameColor; }
    void SetFrameColor(const RColor& color) { m_FrameColor = color; }

    RHeadlineData& GetData() { return m_Data; }
    const RHeadlineData& GetData() const { return m_Data; }

    // The shared text operations.
    bool HasStyle(int style) const { return (m_Data.fontStyle & style) != 0; }
    void SetStyle(int style, bool on);
    EJustification GetJustification() const { return static_cast<EJustification>(m_Data.justification); }
    void SetJustification(EJustification justification);
    RFontSettings GetFontSettings() const;
    void SetFontName(const RMBCString& face) { m_Data.fontName = face; }
    void SetFontSize(int /*size*/) {}
    // The lines are fitted at every drawing, so the fit is always current.
    void FitContentToFrame() {}

private:
    RGradientFill FaceGradient(const RRealPoint& origin, float turn, const RRealRect& box) const;
    bool IsVertical() const { return m_fVertical || m_Data.textDirection >= 4; }

    bool m_fVertical;
    RHeadlineData m_Data;
    RMergeFields m_MergeFields;
    RColor m_FrameColor;
};
