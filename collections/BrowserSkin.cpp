/*
 * Sets both buttons' bitmaps before trying the font, so they have them even if the font can't be
 * created; the labels then keep their font and text.
 */
#include "collections/BrowserSkin.h"

#include "framework/controls/RBitmapBackDlg.h"

void ApplyBrowserSkin(CFont& font, std::span<RBitmapStatic> labels, RBitmapButton& ok, RBitmapButton& cancel)
{
    ok.LoadBitmaps(22206, 22204, 22205);
    cancel.LoadBitmaps(22212, 22210, 22211);
    if (!RBitmapBackDlg::CreateDialogFont(font))
    {
        return;
    }
    for (RBitmapStatic& label : labels)
    {
        label.SetFont(&font);
        char text[256] = {};
        ::GetWindowText(label.m_hWnd, text, sizeof text);
        label.SetText(text);
    }
}
