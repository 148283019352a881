// A picture menu whose items carry a caption centred under their picture; a
// disabled item shows its grey picture (id + 1) when there is one, and a
// grey caption.
#pragma once

#include "controls/menus/RBitmapMenu.h"
#include "framework/text/RMBCString.h"

#include <map>

class RBitmapTextMenu : public RBitmapMenu
{
public:
    RBitmapTextMenu();

    std::uint32_t GetMenuHeight() const override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

    // As AppendBitmapItem; a caption that is not empty is kept for the id.
    void AppendTextItem(UINT id, const RMBCString& caption, UINT breakFlag);

    int GetCaptionWidth() const { return m_CaptionWidth; }
    int GetCaptionHeight() const { return m_CaptionHeight; }

protected:
    void PrepareDrawing() override;

private:
    void DrawCaption(CDC& dc, const RECT& cell, const std::string& caption, int background, int text) const;

    CDC m_TextDC;
    LOGFONT m_CaptionFont{};
    std::map<UINT, RMBCString> m_Captions;
    int m_CaptionFontHeight = 15;
    int m_CaptionWidth = 0;
    int m_CaptionHeight = 0;
    bool m_fCaptionsOn = true;
};
