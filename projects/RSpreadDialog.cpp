/*
 * Loads the pair of pictures the constructor's flag selects, puts them on the two buttons, and
 * turns a click on either into the dialog's result.
 */
#include "projects/RSpreadDialog.h"

#include "platform/controls/ControlDefs.h"

BEGIN_MESSAGE_MAP(RSpreadDialog, CDialog)
ON_CONTROL(BN_CLICKED, RSpreadDialog::kSpreadButton, &RSpreadDialog::OnSpread)
ON_CONTROL(BN_CLICKED, RSpreadDialog::kSingleButton, &RSpreadDialog::OnSingle)
END_MESSAGE_MAP()

RSpreadDialog::RSpreadDialog(bool currentIsSpread, bool firstPictureSet)
    : CDialog(kTemplateId), m_fCurrentIsSpread(currentIsSpread), m_fFirstPictureSet(firstPictureSet)
{
}

BOOL RSpreadDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_SpreadBitmap.LoadBitmap(m_fFirstPictureSet ? kFirstSetSpreadBitmap : kSecondSetSpreadBitmap);
    m_SingleBitmap.LoadBitmap(m_fFirstPictureSet ? kFirstSetSingleBitmap : kSecondSetSingleBitmap);
    // The button does not take over the bitmap, so a member holds it for as long as the dialog
    // object lives.
    SendDlgItemMessage(kSpreadButton, BM_SETIMAGE, IMAGE_BITMAP,
                       static_cast<LPARAM>(HBITMAP(m_SpreadBitmap).id));
    SendDlgItemMessage(kSingleButton, BM_SETIMAGE, IMAGE_BITMAP,
                       static_cast<LPARAM>(HBITMAP(m_SingleBitmap).id));
    if (CWnd* focus = GetDlgItem(m_fCurrentIsSpread ? kSpreadButton : kSingleButton))
        GotoDlgCtrl(focus);
    return FALSE; // the focus stays where it was put
}

LRESULT RSpreadDialog::OnSpread(const MSG&)
{
    // The button's own identifier is the result, which keeps it distinct from IDCANCEL.
    EndDialog(kSpreadButton);
    return 0;
}

LRESULT RSpreadDialog::OnSingle(const MSG&)
{
    EndDialog(kSingleButton);
    return 0;
}
