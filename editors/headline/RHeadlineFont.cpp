/*
 * Shows a headline's face, style and justification and tells the parent window when the user
 * changes one. LoadFrom fills the members and, if the window exists, the controls; otherwise
 * OnInitDialog shows them later. A change goes out through Notify, and the parent answers by
 * calling SaveTo with its headline. While the panel is open, the global gHeadlineFontCombo points
 * at its combo box.
 */
#include "editors/headline/RHeadlineFont.h"

#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/config/DefaultFont.h"
#include "framework/core/ErrorCodes.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <algorithm>
#include <string>

namespace
{
constexpr int kFaceCombo = 1002;
constexpr int kBoldToggle = 1003;
constexpr int kItalicToggle = 1004;
// The four ids must stay consecutive: the loops count through them, and DDX_Radio turns 1005 to
// 1008 into justifications 0 to 3.
constexpr int kFirstJustification = 1005;
constexpr int kLastJustification = 1008;
constexpr int kLabel = 1009;
// Strip cells of the bold and italic toggles and of the justifications.
constexpr int kStyleImages[2] = {2, 3};
constexpr int kJustificationImages[4] = {5, 6, 7, 8};
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineFont, RBitmapBackDlg)
ON_CONTROL(CBN_SELCHANGE, kFaceCombo, &RHeadlineFont::OnFaceChange)
ON_CONTROL(BN_CLICKED, 1005, &RHeadlineFont::OnJustification)
ON_CONTROL(BN_CLICKED, 1006, &RHeadlineFont::OnJustification)
ON_CONTROL(BN_CLICKED, 1007, &RHeadlineFont::OnJustification)
ON_CONTROL(BN_CLICKED, 1008, &RHeadlineFont::OnJustification)
ON_CONTROL(BN_CLICKED, kBoldToggle, &RHeadlineFont::OnStyle)
ON_CONTROL(BN_CLICKED, kItalicToggle, &RHeadlineFont::OnStyle)
ON_WM_FONTCHANGE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

RHeadlineFont::RHeadlineFont(CWnd* parent) : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent)
{
}

RHeadlineFont::~RHeadlineFont()
{
    // A panel whose making failed half way never hears WM_DESTROY: its
    // combo must not stay registered once it is gone.
    if (gHeadlineFontCombo == &m_FaceCombo)
        gHeadlineFontCombo = nullptr;
}

void RHeadlineFont::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kLabel, m_Label);
    DDX_Control(exchange, kBoldToggle, m_Style[0]);
    DDX_Control(exchange, kItalicToggle, m_Style[1]);
    for (int index = 0; index < 4; ++index)
        DDX_Control(exchange, kFirstJustification + index, m_Justification[index]);
    DDX_Control(exchange, kFaceCombo, m_FaceCombo);
    DDX_Radio(exchange, kFirstJustification, m_nJustification);
    DDX_CBString(exchange, kFaceCombo, m_FaceName);
}

BOOL RHeadlineFont::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    if (CreateDialogFont(m_Font))
        m_Label.SetFont(&m_Font); // repaints the label in it
    m_FaceCombo.Initialize();
    // Set before the images are made, which can throw; the destructor clears it in that case.
    gHeadlineFontCombo = &m_FaceCombo;
    if (!m_Images.Create(kImageStrip, kImageWidth, kImageMask))
        ThrowException(kObjectNotCreated);
    for (int index = 0; index < 2; ++index)
        m_Style[index].SetImage(&m_Images, kStyleImages[index]);
    for (int index = 0; index < 4; ++index)
        m_Justification[index].SetImage(&m_Images, kJustificationImages[index]);
    // Bit 1 is bold and bit 2 italic, so a style of 3 checks both.
    SendDlgItemMessage(kBoldToggle, BM_SETCHECK, (m_nStyle & 1) ? BST_CHECKED : 0);
    SendDlgItemMessage(kItalicToggle, BM_SETCHECK, (m_nStyle & 2) ? BST_CHECKED : 0);
    EnableButtons();
    // Comes last, once the combo is set up, and shows the face and justification that an earlier
    // LoadFrom left in the members.
    UpdateData(FALSE);
    return TRUE;
}

// Directions from 4 up are vertical and disable all four buttons. A horizontal headline of shape
// kind 1 leaves only 1006, which is justification 1; other horizontal ones have all four.
void RHeadlineFont::EnableButtons() const
{
    const bool horizontal = m_nTextDirection < 4;
    const bool free = horizontal && m_nShapeKind != 1;
    for (int id = kFirstJustification; id <= kLastJustification; ++id)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(id == 1006 ? horizontal : free);
}

void RHeadlineFont::LoadFrom(RHeadlineInterface* headline)
{
    RMBCString face;
    headline->GetFontName(face);
    headline->GetFontStyle(m_nStyle);
    headline->GetJustification(m_nJustification);
    headline->GetShapeKind(m_nShapeKind);
    headline->GetTextDirection(m_nTextDirection);
    // A headline without a face draws in the program's default one; the box
    // shows that face rather than whichever comes first in the list.
    if (face.IsEmpty())
        face = GetDefaultFontName();
    m_FaceName = CString(face.c_str());
    // Before the window exists the members are enough, as OnInitDialog puts them on the controls.
    if (!GetSafeHwnd())
        return;
    SendDlgItemMessage(kBoldToggle, BM_SETCHECK, (m_nStyle & 1) ? BST_CHECKED : 0);
    SendDlgItemMessage(kItalicToggle, BM_SETCHECK, (m_nStyle & 2) ? BST_CHECKED : 0);
    EnableButtons();
    UpdateData(FALSE);
}

// Needs the window: the style is read from the two buttons, since m_nStyle still holds what
// LoadFrom last put there.
void RHeadlineFont::SaveTo(RHeadlineInterface* headline) const
{
    int style = 0;
    if (SendDlgItemMessage(kBoldToggle, BM_GETCHECK) == LRESULT(BST_CHECKED))
        style |= 1;
    if (SendDlgItemMessage(kItalicToggle, BM_GETCHECK) == LRESULT(BST_CHECKED))
        style |= 2;
    headline->SetFontName(RMBCString(m_FaceName.GetString()));
    headline->SetFontStyle(style);
    // DDX_Radio gives -1 when no button is checked; the headline then keeps the justification it
    // has.
    if (m_nJustification >= 0)
        headline->SetJustification(m_nJustification);
}

// SendMessage waits, so the parent has already taken the change when this returns.
void RHeadlineFont::Notify() const
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(UM_HEADLINE_FONT_CHANGED, kTemplateId, 0);
}

LRESULT RHeadlineFont::OnFaceChange(const MSG&)
{
    const std::string old = m_FaceName.GetString();
    const LRESULT index = SendDlgItemMessage(kFaceCombo, CB_GETCURSEL);
    if (index < 0)
        return 0;
    // The length leaves out the closing zero, so "Arial" needs 6 bytes. An error answer of -1 is
    // raised to 0, which still leaves a buffer of one byte.
    std::string face(
        std::size_t(std::max<LRESULT>(0, SendDlgItemMessage(kFaceCombo, CB_GETLBTEXTLEN, WPARAM(index))) + 1),
        '\0');
    SendDlgItemMessage(kFaceCombo, CB_GETLBTEXT, WPARAM(index), LPARAM(face.data()));
    // Taken from the list by index, because a combo's edit field can still hold the old text when
    // CBN_SELCHANGE arrives.
    m_FaceName = CString(face.c_str());
    if (old != m_FaceName.GetString())
        Notify();
    return 0;
}

LRESULT RHeadlineFont::OnJustification(const MSG&)
{
    const int old = m_nJustification;
    UpdateData(TRUE);
    if (old != m_nJustification)
        Notify();
    return 0;
}

LRESULT RHeadlineFont::OnStyle(const MSG&)
{
    // Nothing is stored here; SaveTo reads the buttons when the parent asks.
    Notify();
    return 0;
}

LRESULT RHeadlineFont::OnFontChange(const MSG&)
{
    // The fonts installed in the system have changed: the list is filled again, and UpdateData
    // then puts back the face held in m_FaceName.
    m_FaceCombo.RefillFaces();
    UpdateData(FALSE);
    return 0;
}

LRESULT RHeadlineFont::OnDestroy(const MSG&)
{
    gHeadlineFontCombo = nullptr;
    return Default();
}
