// The framework's static text for skinned dialogs and bars: its window text
// drawn without a background of its own, over whatever the parent painted
// beneath it (the dialog's bitmap), in the font it was given.
#pragma once

#include "platform/window/CWnd.h"

class CFont;

class RBitmapStatic : public CWnd
{
public:
    // Sets the window text and repaints.
    void SetText(const char* text);
    void SetFont(CFont* font, BOOL redraw = TRUE);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();

    HFONT m_hFont;
};
