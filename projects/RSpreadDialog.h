// Asks whether a card's inside is one page or a spread over both inner
// pages: a picture button for each, the current format's holding the focus.
// It ends with the button clicked (kSpreadButton or kSingleButton), or
// IDCANCEL when closed.
#pragma once

#include "platform/dialogs/CDialog.h"
#include "platform/gdi/GdiClasses.h"

class RSpreadDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1575;
    static constexpr int kSpreadButton = 1149;
    static constexpr int kSingleButton = 1150;
    // Spread then single: pictures of tall cards, then of wide ones.
    static constexpr UINT kFirstSetSpreadBitmap = 17102;
    static constexpr UINT kFirstSetSingleBitmap = 17103;
    static constexpr UINT kSecondSetSpreadBitmap = 17104;
    static constexpr UINT kSecondSetSingleBitmap = 17105;

    RSpreadDialog(bool currentIsSpread, bool firstPictureSet);

    BOOL OnInitDialog() override;
    // Whether the pictures are those of tall cards.
    bool ShowsFirstPictureSet() const { return m_fFirstPictureSet; }

protected:
    LRESULT OnSpread(const MSG& message);
    LRESULT OnSingle(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    bool m_fCurrentIsSpread;
    bool m_fFirstPictureSet;
    CBitmap m_SpreadBitmap;
    CBitmap m_SingleBitmap;
};
