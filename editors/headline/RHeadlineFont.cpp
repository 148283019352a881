#include "editors/headline/RHeadlineFont.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <algorithm>
#include <string>

CWnd* gHeadlineFontCombo = nullptr;

namespace
{
constexpr int kFaceCombo = 1002;
constexpr int kBoldToggle = 1003;
constexpr int kItalicToggle = 1004;
constexpr int kFirstJustification = 1005;
constexpr int kLastJustification = 1008;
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

void RHeadlineFont::DoDataExchange(CDataExchange* exchange)
{
    DDX_Radio(exchange, kFirstJustification, m_nJustification);
    DDX_CBString(exchange, kFaceCombo, m_FaceName);
}

BOOL RHeadlineFont::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    if (CreateDialogFont(m_Font))
        if (CWnd* label = GetDlgItem(1009))
            label->SendMessage(WM_SETFONT, static_cast<WPARAM>(HFONT(m_Font).id), TRUE);
    FillFaces();
    gHeadlineFontCombo = GetDlgItem(kFaceCombo);
    SendDlgItemMessage(kBoldToggle, BM_SETCHECK, (m_nStyle & 1) ? BST_CHECKED : 0);
    SendDlgItemMessage(kItalicToggle, BM_SETCHECK, (m_nStyle & 2) ? BST_CHECKED : 0);
    EnableButtons();
    UpdateData(FALSE);
    return TRUE;
}

void RHeadlineFont::FillFaces() const
{
    SendDlgItemMessage(kFaceCombo, CB_RESETCONTENT);
    const std::string list = RApplication::m_gsApplicationGlobals.m_FontList.c_str();
    std::size_t start = 0;
    while (start < list.size())
    {
        std::size_t end = list.find('|', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string face = list.substr(start, end - start);
        if (!face.empty())
            SendDlgItemMessage(kFaceCombo, CB_ADDSTRING, 0, LPARAM(face.c_str()));
        start = end + 1;
    }
}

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
    m_FaceName = CString(face.c_str());
    if (!GetSafeHwnd())
        return;
    SendDlgItemMessage(kBoldToggle, BM_SETCHECK, (m_nStyle & 1) ? BST_CHECKED : 0);
    SendDlgItemMessage(kItalicToggle, BM_SETCHECK, (m_nStyle & 2) ? BST_CHECKED : 0);
    EnableButtons();
    UpdateData(FALSE);
}

void RHeadlineFont::SaveTo(RHeadlineInterface* headline) const
{
    int style = 0;
    if (SendDlgItemMessage(kBoldToggle, BM_GETCHECK) == LRESULT(BST_CHECKED))
        style |= 1;
    if (SendDlgItemMessage(kItalicToggle, BM_GETCHECK) == LRESULT(BST_CHECKED))
        style |= 2;
    headline->SetFontName(RMBCString(m_FaceName.GetString()));
    headline->SetFontStyle(style);
    if (m_nJustification >= 0)
        headline->SetJustification(m_nJustification);
}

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
    std::string face(
        std::size_t(std::max<LRESULT>(0, SendDlgItemMessage(kFaceCombo, CB_GETLBTEXTLEN, WPARAM(index))) + 1),
        '\0');
    SendDlgItemMessage(kFaceCombo, CB_GETLBTEXT, WPARAM(index), LPARAM(face.data()));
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
    Notify();
    return 0;
}

LRESULT RHeadlineFont::OnFontChange(const MSG&)
{
    FillFaces();
    UpdateData(FALSE);
    return 0;
}

LRESULT RHeadlineFont::OnDestroy(const MSG&)
{
    gHeadlineFontCombo = nullptr;
    return Default();
}
