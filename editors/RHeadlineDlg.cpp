#include "editors/RHeadlineDlg.h"

#include "editors/headline/RHeadlinePreview.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/IComponentInfo.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/documents/RDocument.h"
#include "framework/graphics/RWinColorDlg.h"
#include "framework/storage/RBufferStream.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int kTextEdit = 1000;
constexpr int kFontPlaceholder = 1003;
constexpr int kLabels[4] = {1196, 1009, 1010, 1011};
constexpr int kOutlineLabel = 1010;
constexpr int kShadowLabel = 1011;
constexpr int kFaceButton = 1012;
constexpr int kOutlineButton = 1013;
constexpr int kShadowButton = 1014;
constexpr float kPreviewHeightFactor = 0.37f;
// Up, down and focus faces of OK and Cancel; up, down, focus and disabled
// faces of the colour buttons.
constexpr UINT kOkFaces[3] = {22197, 22195, 22196};
constexpr UINT kCancelFaces[3] = {22209, 22207, 22208};
constexpr UINT kColorFaces[4] = {23118, 23116, 23117, 23119};
const RRealSize kDefaultHeadlineSize(1000.0f, 500.0f);
constexpr YChunkTag kContextDataTag = MakeChunkTag("HLRM");

std::unique_ptr<RHeadlineInterface> HeadlineOf(RComponentDocument* component)
{
    if (component == nullptr)
        return nullptr;
    std::unique_ptr<RInterface> found = component->GetInterface(kHeadlineInterfaceId);
    if (auto* headline = dynamic_cast<RHeadlineInterface*>(found.get()))
    {
        found.release();
        return std::unique_ptr<RHeadlineInterface>(headline);
    }
    return nullptr;
}

// The rectangle moved so that its centre is the area's.
RRealRect CenteredIn(const RRealRect& rect, const RRealRect& area)
{
    const float left = area.left + (area.Width() - rect.Width()) / 2;
    const float top = area.top + (area.Height() - rect.Height()) / 2;
    return RRealRect(left, top, left + rect.Width(), top + rect.Height());
}

// The rectangle shrunk, keeping its proportions, to fit the area; as it is
// when it fits already.
RRealRect ShrunkToFit(const RRealRect& rect, const RRealRect& area)
{
    if (rect.Width() <= area.Width() && rect.Height() <= area.Height())
        return rect;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return rect;
    const float scale = std::min(area.Width() / rect.Width(), area.Height() / rect.Height());
    return RRealRect(rect.left, rect.top, rect.left + rect.Width() * scale, rect.top + rect.Height() * scale);
}

bool UsesAltOutline(int outlineStyle)
{
    return outlineStyle == 4 || outlineStyle == 7;
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineDlg, RBitmapBackDlg)
ON_CONTROL(EN_CHANGE, kTextEdit, &RHeadlineDlg::OnChangeText)
ON_CONTROL(EN_KILLFOCUS, kTextEdit, &RHeadlineDlg::OnKillFocusText)
ON_MESSAGE(UM_HEADLINE_FONT_CHANGED, &RHeadlineDlg::OnFontChanged)
ON_CONTROL(BN_CLICKED, kFaceButton, &RHeadlineDlg::OnFaceColor)
ON_CONTROL(BN_CLICKED, kOutlineButton, &RHeadlineDlg::OnOutlineColor)
ON_CONTROL(BN_CLICKED, kShadowButton, &RHeadlineDlg::OnShadowColor)
ON_CONTROL(LBN_SELCHANGE, RHeadlineDlg::kReadyMadeGrid, &RHeadlineDlg::OnReadyMadeSelChange)
ON_CONTROL(LBN_DBLCLK, RHeadlineDlg::kReadyMadeGrid, &RHeadlineDlg::OnReadyMadeDoubleClick)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void RHeadlineDlg::RHeadlineContextData::Write(RArchive& archive) const
{
    archive << keptNumber << firstNumber << secondNumber << name << std::uint32_t(0);
}

void RHeadlineDlg::RHeadlineContextData::Read(RArchive& archive)
{
    RHeadlineContextData read;
    std::uint32_t trailing = 0;
    archive >> read.keptNumber >> read.firstNumber >> read.secondNumber >> read.name >> trailing;
    *this = read;
}

RHeadlineDlg::RHeadlineDlg(RComponentDocument* edited)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, AfxGetMainWnd()), m_pEdited(edited)
{
    RGridCtrlBase::RegisterWindowClass();
    // A headline whose description cannot be read is edited as a new one.
    try
    {
        if (std::unique_ptr<RHeadlineInterface> headline = HeadlineOf(edited))
            m_pSavedData = headline->GetHeadlineData();
    }
    catch (...)
    {
        m_pSavedData.reset();
    }
}

RHeadlineDlg::~RHeadlineDlg()
{
    m_pHeadline.reset();
    m_pPreviewView.reset();
    m_pPreviewDocument.reset();
}

void RHeadlineDlg::DoDataExchange(CDataExchange* exchange)
{
    for (int index = 0; index < 4; ++index)
        DDX_Control(exchange, kLabels[index], m_Labels[index]);
    DDX_Control(exchange, kTextEdit, m_Edit);
    DDX_Control(exchange, kFaceButton, m_FaceButton);
    DDX_Control(exchange, kOutlineButton, m_OutlineButton);
    DDX_Control(exchange, kShadowButton, m_ShadowButton);
    DDX_Control(exchange, IDOK, m_OK);
    DDX_Control(exchange, IDCANCEL, m_Cancel);
    DDX_Control(exchange, kReadyMadeGrid, m_ReadyMades);
    DDX_Text(exchange, kTextEdit, m_Text);
}

BOOL RHeadlineDlg::OnInitDialog()
{
    RWaitCursor wait;
    RBitmapBackDlg::OnInitDialog();
    if (CreateDialogFont(m_DialogFont))
        for (RBitmapStatic& label : m_Labels)
            label.SetFont(&m_DialogFont); // repaints the label in it
    for (RBitmapButton* button : {&m_OK, &m_Cancel})
        button->m_fTransparent = TRUE;
    m_OK.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2], -1, -1);
    m_Cancel.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2], -1, -1);
    for (RBitmapColorButton* button : {&m_FaceButton, &m_OutlineButton, &m_ShadowButton})
        button->LoadBitmaps(kColorFaces[0], kColorFaces[1], kColorFaces[2], kColorFaces[3]);
    try
    {
        CreatePreview();
        if (!m_Font.Create(RHeadlineFont::kTemplateId, this))
            ThrowException(kObjectNotCreated);
        if (CWnd* placeholder = GetDlgItem(kFontPlaceholder))
        {
            RECT place{};
            placeholder->GetWindowRect(&place);
            POINT corner{place.left, place.top};
            ScreenToClient(&corner);
            m_Font.SetWindowPos(placeholder, corner.x, corner.y, 0, 0, SWP_NOSIZE);
            placeholder->ShowWindow(SW_HIDE);
        }
        m_Font.ShowWindow(SW_SHOW);
        const RMBCString type = m_pEdited != nullptr ? m_pEdited->GetComponentType() : RMBCString("Headline");
        m_ReadyMades.SizeCellsToClient(1, 4);
        m_ReadyMades.Fill(type != RMBCString("VerticalSpecialHeadline"),
                          type != RMBCString("SpecialHeadline"));
        UpdateControls();
        int direction = 0;
        m_pHeadline->GetTextDirection(direction);
        m_Edit.SetMaxLines(direction >= 4 ? 1 : 3);
        if (m_pEdited != nullptr)
            SelectRecordedReadyMade();
        else
            m_ReadyMades.SetCurSel(0);
        UpdatePreview();
    }
    catch (...)
    {
        // A preview or panel that cannot be made leaves nothing to edit.
        RAlert::AlertUser(kCannotOpenAlert);
        EndDialog(IDCANCEL);
    }
    m_Edit.SetFocus();
    m_Edit.SendMessage(EM_SETSEL, 0, LPARAM(-1));
    m_Edit.SendMessage(EM_SCROLLCARET);
    return FALSE;
}

void RHeadlineDlg::SelectRecordedReadyMade()
{
    RMBCString name;
    try
    {
        RBufferStream stream = m_pEdited->GetUIContextData().ReadRecord(kContextDataTag);
        m_ContextData.Read(stream);
        name = m_ContextData.name;
    }
    catch (YException)
    {
        // Made without context data: the headline's own ready-made number.
        std::uint32_t number = 0;
        m_pHeadline->GetReadyMadeNumber(number);
        m_ContextData.firstNumber = std::uint16_t(number >> 16);
        char text[32];
        std::snprintf(text, sizeof text, "HEADLINE_READYMADE%03d", int(std::int16_t(number & 0xFFFF)));
        name = RMBCString(text);
    }
    m_ContextData.secondNumber = 0;
    if (!name.IsEmpty())
        m_ReadyMades.SelectByName(CString(name.c_str()));
    int direction = 0;
    m_pHeadline->GetTextDirection(direction);
    if (m_ReadyMades.GetCurSel() < 0 && direction >= 4)
        m_ReadyMades.SetTopIndex(m_ReadyMades.GetFirstVertical());
}

void RHeadlineDlg::CreatePreview()
{
    try
    {
        m_pPreviewDocument = std::make_unique<RHeadlinePreviewDocument>();
        m_pPreviewView.reset(
            static_cast<RHeadlinePreviewView*>(m_pPreviewDocument->CreateView(this, kPreviewControl)));
        m_pPreviewDocument->AddRView(m_pPreviewView.get());

        const RRealRect area = m_pPreviewView->GetUseableArea(true);
        const RRealRect start =
            CenteredIn(RRealRect(0, 0, area.Width(), kPreviewHeightFactor * area.Width()), area);
        RComponentAttributes attributes;
        attributes.SetSelectable(false);
        RComponentManager* manager = RComponentManager::GetComponentManager();
        if (manager == nullptr)
            ThrowException(kUnknownError);
        std::unique_ptr<RComponentDocument> component =
            manager->CreateNewComponent(RMBCString("Headline"), m_pPreviewDocument.get(),
                                        m_pPreviewView.get(), attributes, RRealVectorRect(start), 0);
        if (component == nullptr)
            ThrowException(kUnknownError);
        if (m_pEdited != nullptr)
        {
            component->SetShadowSettings(m_pEdited->GetShadowSettings());
            component->SetGlowSettings(m_pEdited->GetGlowSettings());
        }
        m_pHeadline = HeadlineOf(component.get());
        if (m_pHeadline == nullptr)
            ThrowException(kUnknownError);
        if (m_pSavedData != nullptr)
        {
            m_pHeadline->SetHeadlineData(*m_pSavedData);
            m_pSavedData.reset();
        }
        m_pPreviewComponent = component.get();
        m_pPreviewDocument->AddComponent(std::move(component));
    }
    catch (...)
    {
        ThrowException(kUnknownError);
    }
}

void RHeadlineDlg::ShowColorButtons()
{
    int outlineStyle = 0;
    int shadow = 0;
    int projection = 0;
    m_pHeadline->GetOutlineStyle(outlineStyle);
    m_pHeadline->GetShadowEffect(shadow);
    m_pHeadline->GetProjectionEffect(projection);
    m_fOutlineColorShown = outlineStyle > 1;
    m_fShadowColorShown = m_pPreviewComponent->GetShadowSettings().on || projection > 0 || shadow > 0;
    for (int id : {kOutlineButton, kOutlineLabel})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_fOutlineColorShown ? SW_SHOW : SW_HIDE);
    for (int id : {kShadowButton, kShadowLabel})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_fShadowColorShown ? SW_SHOW : SW_HIDE);
}

void RHeadlineDlg::UpdateControls()
{
    ShowColorButtons();
    RMBCString text;
    m_pHeadline->GetText(text);
    m_Text = CString(text.c_str());
    m_pHeadline->GetFaceColor(m_FaceColor);
    m_FaceButton.SetColor(m_FaceColor);
    if (m_fOutlineColorShown)
    {
        int outlineStyle = 0;
        m_pHeadline->GetOutlineStyle(outlineStyle);
        if (UsesAltOutline(outlineStyle))
            m_pHeadline->GetAltOutlineColor(m_OutlineColor);
        else
            m_pHeadline->GetOutlineColor(m_OutlineColor);
        m_OutlineButton.SetColor(m_OutlineColor);
    }
    if (m_fShadowColorShown)
    {
        int projection = 0;
        m_pHeadline->GetProjectionEffect(projection);
        if (m_pPreviewComponent->GetShadowSettings().on)
            m_ShadowColor = m_pPreviewComponent->GetShadowSettings().color;
        else if (projection > 0)
            m_pHeadline->GetProjectionColor(m_ShadowColor);
        else
            m_pHeadline->GetShadowColor(m_ShadowColor);
        m_ShadowButton.SetColor(m_ShadowColor);
    }
    m_Font.LoadFrom(m_pHeadline.get());
    UpdateData(FALSE);
}

void RHeadlineDlg::UpdatePreview()
{
    RWaitCursor wait;
    const bool multiLine = m_Edit.SendMessage(EM_GETLINECOUNT) > 1;
    int direction = 0;
    m_pHeadline->GetTextDirection(direction);
    const bool vertical = direction >= 4;
    if (multiLine != m_fLastMultiLine || vertical != m_fLastVertical)
    {
        m_fLastMultiLine = multiLine;
        m_fLastVertical = vertical;
        const RRealRect area = m_pPreviewView->GetUseableArea(true);
        const float width = area.Width();
        const float height = area.Height();
        RRealRect rect(0, 0, width, kPreviewHeightFactor * height);
        if (multiLine)
            rect = RRealRect(0, 0, width - 1, height - 1);
        if (vertical)
            rect = ShrunkToFit(RRealRect(0, 0, rect.Height(), rect.Width()), area);
        m_pPreviewComponent->SetFrame(RRealVectorRect(CenteredIn(rect, area)));
    }
    m_pHeadline->ApplyChanges();
    m_pPreviewView->Invalidate(true);
}

LRESULT RHeadlineDlg::OnChangeText(const MSG&)
{
    if (m_uTextTimer != 0)
        KillTimer(m_uTextTimer);
    m_uTextTimer = SetTimer(kTextTimer, kTextTimerPeriod);
    return 0;
}

LRESULT RHeadlineDlg::OnKillFocusText(const MSG&)
{
    FlushText();
    return 0;
}

LRESULT RHeadlineDlg::OnTimer(const MSG& message)
{
    if (message.wParam != kTextTimer)
        return Default();
    FlushText();
    return 0;
}

void RHeadlineDlg::FlushText()
{
    if (m_uTextTimer != 0)
    {
        KillTimer(m_uTextTimer);
        m_uTextTimer = 0;
    }
    if (m_pHeadline == nullptr)
        return;
    const std::string old = m_Text.GetString();
    UpdateData(TRUE);
    if (old != m_Text.GetString())
    {
        m_pHeadline->SetText(RMBCString(m_Text.GetString()));
        UpdatePreview();
    }
}

LRESULT RHeadlineDlg::OnFontChanged(const MSG&)
{
    m_Font.SaveTo(m_pHeadline.get());
    m_ReadyMades.SetCurSel(-1);
    UpdatePreview();
    return 1;
}

bool RHeadlineDlg::ChooseColor(RColor& color)
{
    bool chosen = false;
    {
        RWinColorDlg dialog(this, 0);
        dialog.SetColor(color);
        if (dialog.DoModal() == IDOK)
        {
            color = dialog.SelectedColor();
            chosen = true;
        }
    }
    // The panel repaints over the dialog that covered it.
    m_Font.ShowWindow(SW_HIDE);
    m_Font.ShowWindow(SW_SHOW);
    return chosen;
}

void RHeadlineDlg::AfterColorChange()
{
    // The headline no longer matches a ready-made.
    m_ReadyMades.SetCurSel(-1);
    UpdatePreview();
}

LRESULT RHeadlineDlg::OnReadyMadeSelChange(const MSG&)
{
    const int selected = m_ReadyMades.GetCurSel();
    if (selected < 0 || m_pHeadline == nullptr)
        return 0;
    FlushText();
    try
    {
        m_ReadyMades.Apply(selected, m_pHeadline.get(), m_pPreviewComponent);
    }
    catch (YException)
    {
        // A damaged ready-made leaves the headline as it was.
    }
    // A ready-made changes the look, never the words.
    m_pHeadline->SetText(RMBCString(m_Text.GetString()));
    int direction = 0;
    m_pHeadline->GetTextDirection(direction);
    if (direction >= 4)
        m_pHeadline->SetJustification(1);
    UpdateControls();
    m_Edit.SetMaxLines(direction >= 4 ? 1 : 3);
    UpdatePreview();
    return 0;
}

LRESULT RHeadlineDlg::OnReadyMadeDoubleClick(const MSG&)
{
    OnOK();
    return 0;
}

LRESULT RHeadlineDlg::OnFaceColor(const MSG&)
{
    RColor color = m_FaceColor;
    if (!ChooseColor(color))
        return 0;
    m_FaceColor = color;
    m_FaceButton.SetColor(color);
    m_pHeadline->SetFaceColor(color);
    AfterColorChange();
    return 0;
}

LRESULT RHeadlineDlg::OnOutlineColor(const MSG&)
{
    RColor color = m_OutlineColor;
    if (!ChooseColor(color))
        return 0;
    m_OutlineColor = color.GetSolidColor(0.0f);
    m_OutlineButton.SetColor(color);
    int outlineStyle = 0;
    m_pHeadline->GetOutlineStyle(outlineStyle);
    if (UsesAltOutline(outlineStyle))
        m_pHeadline->SetAltOutlineColor(m_OutlineColor);
    else
        m_pHeadline->SetOutlineColor(m_OutlineColor);
    AfterColorChange();
    return 0;
}

LRESULT RHeadlineDlg::OnShadowColor(const MSG&)
{
    RColor color = m_ShadowColor;
    if (!ChooseColor(color))
        return 0;
    m_ShadowColor = color;
    m_ShadowButton.SetColor(color);
    if (m_pPreviewComponent->GetShadowSettings().on)
    {
        RSoftShadowSettings shadow = m_pPreviewComponent->GetShadowSettings();
        shadow.color = color.GetSolidColor(0.0f);
        m_pPreviewComponent->SetShadowSettings(shadow);
    }
    else
    {
        m_pHeadline->SetShadowColor(color);
        m_pHeadline->SetProjectionColor(color);
    }
    AfterColorChange();
    return 0;
}

void RHeadlineDlg::OnOK()
{
    // A change still waiting for its timer is part of what OK keeps.
    FlushText();
    m_ContextData.firstNumber = 0;
    m_ContextData.secondNumber = 0;
    const int selected = m_ReadyMades.GetCurSel();
    m_ContextData.name = RMBCString(selected >= 0 ? m_ReadyMades.GetItemName(selected).GetString() : "");
    RBitmapBackDlg::OnOK();
}

LRESULT RHeadlineDlg::OnDestroy(const MSG&)
{
    if (m_uTextTimer != 0)
    {
        KillTimer(m_uTextTimer);
        m_uTextTimer = 0;
    }
    if (m_Font.GetSafeHwnd())
        m_Font.EndDialog(1);
    return Default();
}

std::unique_ptr<RComponentDocument> RHeadlineDlg::CreateComponent(RDocument* document)
{
    if (m_pHeadline == nullptr)
        return nullptr;
    int direction = 0;
    m_pHeadline->GetTextDirection(direction);
    RMBCString type(direction >= 4 ? "VerticalHeadline" : "Headline");
    if (m_pEdited != nullptr && (m_pEdited->GetComponentType() == RMBCString("SpecialHeadline") ||
                                 m_pEdited->GetComponentType() == RMBCString("VerticalSpecialHeadline")))
        type = m_pEdited->GetComponentType();

    RRealSize size = kDefaultHeadlineSize;
    if (auto* info = dynamic_cast<IComponentInfo*>(document))
        size = info->GetDefaultObjectSize(type);
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        return nullptr;
    std::unique_ptr<RComponentDocument> component =
        manager->CreateNewComponent(type, document, nullptr, RComponentAttributes(),
                                    RRealVectorRect(RRealRect(0, 0, size.width, size.height)), 0);
    if (component == nullptr)
        return nullptr;
    if (m_pEdited != nullptr)
        component->SetEffects(m_pEdited->GetEffects());
    component->SetShadowSettings(m_pPreviewComponent->GetShadowSettings());
    component->SetGlowSettings(m_pPreviewComponent->GetGlowSettings());
    std::unique_ptr<RHeadlineInterface> headline = HeadlineOf(component.get());
    if (headline == nullptr)
        return nullptr; // a type without a headline's description makes nothing
    headline->SetHeadlineData(*m_pHeadline->GetHeadlineData());
    RBufferStream record;
    m_ContextData.Write(record);
    component->GetUIContextData().WriteRecord(kContextDataTag, record);
    return component;
}
