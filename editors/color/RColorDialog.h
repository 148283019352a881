// The program's skinned colour dialog: the framework's palette as a child on
// the program's background, with OK and Cancel. OK adds the chosen colour to
// the palette's recent colours.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/graphics/RWinColorPaletteDlgEx.h"

class RColorDialog : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 1731;

    // The palette takes bit 0 of the request's flags.
    RColorDialog(CWnd* parent, unsigned int flags);

    // The colour the palette starts from.
    void SetStartColor(const RColor& color);
    RWinColorPaletteDlgEx& GetPalette() { return m_Palette; }
    unsigned int GetFlags() const { return m_uFlags; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

private:
    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
    RWinColorPaletteDlgEx m_Palette;
    unsigned int m_uFlags;
};
