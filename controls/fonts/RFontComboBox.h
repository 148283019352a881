// The font face combo: the faces of the application's font list, each row
// a sample of the face name written in that face. This is the combo of the
// headline font panel, which reads the chosen face itself; its sample rows
// are drawn when the list asks for them.
#pragma once

#include "platform/gdi/GdiDefs.h"
#include "platform/controls/COwnerDrawWnd.h"

#include <string>

struct DRAWITEMSTRUCT;

class RFontComboBox : public COwnerDrawWnd
{
public:
    RFontComboBox() = default;
    ~RFontComboBox() override;

    // Fills the list from the application's font list and sets the row
    // height of the samples. The window must be an owner-drawn combo with
    // strings.
    BOOL Initialize();
    // Fills the list again from the application's current font list.
    void RefillFaces();

    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Width of a sample row: 128 horizontal dialog units.
    static int GetSampleWidth();
    int GetSampleRowHeight() const { return m_nRowHeight; }

private:
    // A mono bitmap of the face name in its own face, black on white.
    HBITMAP RenderSampleBitmap(const std::string& face) const;

    HDC m_hMemoryDC;
    LOGFONT m_SampleFont{};
    int m_nRowHeight = 0;
};

// The font combo of the headline font panel that is open, or null.
extern RFontComboBox* gHeadlineFontCombo;
