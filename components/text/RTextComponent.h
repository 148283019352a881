// A text block: formatted paragraphs laid out inside the frame's margins,
// wrapped or not, aligned top, centre or bottom. New text takes the
// defaults' face and size.
#pragma once

#include "components/text/MergeFields.h"
#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "platform/controls/Rtf.h"

class RTextComponent : public RComponentImplementation
{
public:
    static constexpr int kDefaultSize = 240; // 12 pt in 1/1440 inch
    static constexpr int kMinSize = 20;
    static constexpr int kMaxSize = 1440 * 8;

    explicit RTextComponent(const RMBCString& initialText);

    void Read(RArchive& data) override;
    void Write(RArchive& data) const override;
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& owner) override;
    std::unique_ptr<RComponentImplementation> Clone() const override;
    void FrameResized(const RRealSize& size) override { m_Frame = size; }
    bool HasMergeFields() const override { return !m_MergeFields.IsEmpty(); }
    bool Associate(const RMergeEntry* entry) override;

    const RRtfDocument& GetDocument() const { return m_Document; }

    // Interface 50: plain text has paragraphs ended by "\r\n"; rich text is
    // the rich edit control's subset, and text that does not parse throws
    // kDataFormatInvalid and changes nothing.
    RMBCString GetText(std::uint32_t flags) const;
    void SetText(const RMBCString& text, std::uint32_t flags);

    // Interface 56: a field at the end of the last paragraph, in the
    // defaults' format.
    void AppendMergeField(const RArray<unsigned char>& numbers, const RMBCString& caption);

    // Interface 54.
    void SetDefaultFontName(const RMBCString& face) { m_DefaultFormat.face = face.ToStdString(); }
    void SetDefaultFontSize(int size);
    void SetInnerMargins(int horizontal, int vertical);
    void SetVerticalAlignment(int alignment);
    void SetWordWrap(bool wrap) { m_fWordWrap = wrap; }

    // The shared text operations, over every run.
    bool HasStyle(int style) const;
    void SetStyle(int style, bool on);
    EJustification GetJustification() const;
    void SetJustification(EJustification justification);
    RFontSettings GetFontSettings() const;
    void SetFontName(const RMBCString& face);
    void SetFontSize(int size);
    // Shrinks the sizes until the text fits inside the frame's margins.
    void FitContentToFrame();

private:
    // The document as drawn: each field's marker replaced by what it shows.
    RRtfDocument GetShownDocument() const;
    void FitFieldsToText();

    RRtfCharFormat m_DefaultFormat;
    RRtfDocument m_Document;
    int m_HorizontalMargin = 72;
    int m_VerticalMargin = 72;
    int m_VerticalAlignment = 0;
    bool m_fWordWrap = true;
    RRealSize m_Frame;
    RMergeFields m_MergeFields;
};
