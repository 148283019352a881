/*
 * Keeps a private headline in its own preview document and lets the dialog's controls change only
 * that one. The constructor takes the edited headline's data, CreatePreview hands it to the
 * private headline, and text, font and ready-made changes then go there and show through
 * UpdatePreview. Typed text arrives late, through a timer that FlushText cuts short.
 * CreateComponent copies the result into a new component, so the preview must outlive the window.
 * CreatePreview has to run before UpdatePreview, OnFontChanged and FillReadyMades for an edited
 * headline, which use its members without checking them.
 */
#include "editors/headline/RHeadlineEditorBase.h"

#include "editors/headline/RHeadlinePreview.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/IComponentInfo.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/documents/RDocument.h"
#include "framework/storage/RBufferStream.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int kFontPlaceholder = 1003;
constexpr float kPreviewHeightFactor = 0.37f;
// Used when the target document is null or does not implement IComponentInfo.
const RRealSize kDefaultHeadlineSize(1000.0f, 500.0f);
// SelectRecordedReadyMade reads the record under this tag and CreateComponent writes it, so both
// must keep using the same one.
constexpr YChunkTag kContextDataTag = MakeChunkTag("HLRM");

// Gives the caller its own headline interface, or null when the component is null or offers
// something other than a headline.
std::unique_ptr<RHeadlineInterface> HeadlineOf(RComponentDocument* component)
{
    if (component == nullptr)
        return nullptr;
    std::unique_ptr<RInterface> found = component->GetInterface(kHeadlineInterfaceId);
    if (auto* headline = dynamic_cast<RHeadlineInterface*>(found.get()))
    {
        // Ownership moves from the first pointer to the second; without the release both would
        // delete the same object.
        found.release();
        return std::unique_ptr<RHeadlineInterface>(headline);
    }
    return nullptr;
}

// The rectangle moved so that its centre is the area's.
RRealRect CenteredIn(const RRealRect& rect, const RRealRect& area)
{
    // A width of 200 in an area from 0 to 500 gives a left edge of 150. A rectangle larger than
    // the area sticks out equally on both sides.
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
    // An empty rectangle can get here when its other side is too long, and would divide by zero
    // below.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return rect;
    // The tighter side decides: 300 by 600 in an area of 400 by 300 has ratios 1.33 and 0.5, so it
    // becomes 150 by 300. The top left corner stays where it was.
    const float scale = std::min(area.Width() / rect.Width(), area.Height() / rect.Height());
    return RRealRect(rect.left, rect.top, rect.left + rect.Width() * scale, rect.top + rect.Height() * scale);
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineEditorBase, RBitmapBackDlg)
ON_CONTROL(EN_CHANGE, RHeadlineEditorBase::kTextEdit, &RHeadlineEditorBase::OnChangeText)
ON_MESSAGE(UM_HEADLINE_FONT_CHANGED, &RHeadlineEditorBase::OnFontChanged)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void RHeadlineEditorBase::RHeadlineContextData::Write(RArchive& archive) const
{
    // Read takes the fields in this same order, closing zero included; a change here must be made
    // there too, and records already stored would no longer fit.
    archive << keptNumber << firstNumber << secondNumber << name << std::uint32_t(0);
}

void RHeadlineEditorBase::RHeadlineContextData::Read(RArchive& archive)
{
    // Filled on the side and assigned at the end, so a record that breaks off half way leaves this
    // object unchanged.
    RHeadlineContextData read;
    std::uint32_t trailing = 0;
    archive >> read.keptNumber >> read.firstNumber >> read.secondNumber >> read.name >> trailing;
    *this = read;
}

RHeadlineEditorBase::RHeadlineEditorBase(UINT templateId, RComponentDocument* edited, bool previewFromWidth)
    : RBitmapBackDlg(templateId, kDefaultDialogBackground, AfxGetMainWnd()), m_fPreviewFromWidth(previewFromWidth),
      m_pEdited(edited)
{
    // A dialog template can only create controls whose window class is already registered, so this
    // comes before the window is made.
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

RHeadlineEditorBase::~RHeadlineEditorBase()
{
    // The order matters: the document owns the preview component, so the interface to that
    // component and the view go first. Left to the members' own order, the document, declared
    // after both, would be destroyed before them.
    m_pHeadline.reset();
    m_pPreviewView.reset();
    m_pPreviewDocument.reset();
}

void RHeadlineEditorBase::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kTextEdit, m_Edit);
    DDX_Control(exchange, kReadyMadeGrid, m_ReadyMades);
    DDX_Text(exchange, kTextEdit, m_Text);
}

// Builds document, view and component in that order, because the view's area gives the component
// its frame. Whatever fails, the caller sees kUnknownError.
void RHeadlineEditorBase::CreatePreview()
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
            // Shadow and glow sit on the component, not in the headline's data, so they are
            // carried over separately here and again in CreateComponent.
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
        // The raw pointer is taken before the move: from here on the document owns the component,
        // and the pointer is good only as long as the document keeps it.
        m_pPreviewComponent = component.get();
        m_pPreviewDocument->AddComponent(std::move(component));
    }
    catch (...)
    {
        ThrowException(kUnknownError);
    }
}

void RHeadlineEditorBase::CreateFontPanel()
{
    if (!m_Font.Create(RHeadlineFont::kTemplateId, this))
        ThrowException(kObjectNotCreated);
    if (CWnd* placeholder = GetDlgItem(kFontPlaceholder))
    {
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates. Passing the placeholder as the window to insert after also
        // gives the panel its place in the tab order.
        RECT place{};
        placeholder->GetWindowRect(&place);
        POINT corner{place.left, place.top};
        ScreenToClient(&corner);
        m_Font.SetWindowPos(placeholder, corner.x, corner.y, 0, 0, SWP_NOSIZE);
        placeholder->ShowWindow(SW_HIDE);
    }
}

LRESULT RHeadlineEditorBase::OnFontChanged(const MSG&)
{
    m_Font.SaveTo(m_pHeadline.get());
    // With no cell selected, OnOK records an empty name, and the next edit looks for no
    // ready-made.
    m_ReadyMades.SetCurSel(-1);
    UpdatePreview();
    return 1;
}

void RHeadlineEditorBase::FillReadyMades()
{
    const RMBCString type = m_pEdited != nullptr ? m_pEdited->GetComponentType() : RMBCString("Headline");
    m_ReadyMades.SizeCellsToClient(1, 4);
    // A new headline and the ordinary types set both flags; "VerticalSpecialHeadline" clears the
    // first and "SpecialHeadline" the second.
    m_ReadyMades.Fill(type != RMBCString("VerticalSpecialHeadline"), type != RMBCString("SpecialHeadline"));
    if (m_pEdited != nullptr)
        SelectRecordedReadyMade();
    else
        m_ReadyMades.SetCurSel(0);
}

// Looks for the name in the stored record first and works it out from the headline's number when
// reading the record throws.
void RHeadlineEditorBase::SelectRecordedReadyMade()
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
        // The number holds two halves: 0x00010007 gives firstNumber 1 and the name
        // HEADLINE_READYMADE007. The low half is signed, so 0xFFFF counts as -1.
        m_ContextData.firstNumber = std::uint16_t(number >> 16);
        char text[32];
        std::snprintf(text, sizeof text, "HEADLINE_READYMADE%03d", int(std::int16_t(number & 0xFFFF)));
        name = RMBCString(text);
    }
    m_ContextData.secondNumber = 0;
    if (!name.IsEmpty())
        m_ReadyMades.SelectByName(CString(name.c_str()));
    // With nothing selected, a vertical headline at least starts with the vertical ready-mades in
    // sight.
    if (m_ReadyMades.GetCurSel() < 0 && IsVertical())
        m_ReadyMades.SetTopIndex(m_ReadyMades.GetFirstVertical());
}

// Answers 0 until the preview exists, which IsVertical takes as horizontal.
int RHeadlineEditorBase::GetTextDirection() const
{
    int direction = 0;
    if (m_pHeadline != nullptr)
        m_pHeadline->GetTextDirection(direction);
    return direction;
}

void RHeadlineEditorBase::LimitLines()
{
    m_Edit.SetMaxLines(IsVertical() ? 1 : 3);
}

void RHeadlineEditorBase::UpdatePreview()
{
    RWaitCursor wait;
    const bool multiLine = m_Edit.SendMessage(EM_GETLINECOUNT) > 1;
    const bool vertical = IsVertical();
    // The frame is set again only when the text passes between one line and several or the
    // direction turns; other changes just redraw in the frame they have.
    if (multiLine != m_fLastMultiLine || vertical != m_fLastVertical)
    {
        m_fLastMultiLine = multiLine;
        m_fLastVertical = vertical;
        const RRealRect area = m_pPreviewView->GetUseableArea(true);
        const float width = area.Width();
        const float height = area.Height();
        // In an area of 400 by 300 the single-line frame is 111 tall when taken from the height
        // and 148 when taken from the width.
        RRealRect rect(0, 0, width, kPreviewHeightFactor * (m_fPreviewFromWidth ? width : height));
        if (multiLine)
            rect = RRealRect(0, 0, width - 1, height - 1);
        // Width and height change places: 400 by 111 becomes 111 by 400, which is too tall for a
        // 300 high area and shrinks to 83.25 by 300.
        if (vertical)
            rect = ShrunkToFit(RRealRect(0, 0, rect.Height(), rect.Width()), area);
        m_pPreviewComponent->SetFrame(RRealVectorRect(CenteredIn(rect, area)));
    }
    m_pHeadline->ApplyChanges();
    m_pPreviewView->Invalidate(true);
}

LRESULT RHeadlineEditorBase::OnChangeText(const MSG&)
{
    // Each change restarts the wait, so the preview follows one second after the last keystroke
    // instead of redrawing for each one.
    if (m_uTextTimer != 0)
        KillTimer(m_uTextTimer);
    m_uTextTimer = SetTimer(kTextTimer, kTextTimerPeriod);
    return 0;
}

LRESULT RHeadlineEditorBase::OnTimer(const MSG& message)
{
    if (message.wParam != kTextTimer)
        return Default();
    FlushText();
    return 0;
}

void RHeadlineEditorBase::FlushText()
{
    if (m_uTextTimer != 0)
    {
        KillTimer(m_uTextTimer);
        m_uTextTimer = 0;
    }
    if (m_pHeadline == nullptr)
        return;
    // Copied before UpdateData overwrites m_Text; an unchanged text then costs no redraw.
    const std::string old = m_Text.GetString();
    UpdateData(TRUE);
    if (old != m_Text.GetString())
    {
        m_pHeadline->SetText(RMBCString(m_Text.GetString()));
        UpdatePreview();
    }
}

// Calls UpdatePreview only by way of FlushText, when text was waiting, so the caller has to
// refresh the preview after a true result.
bool RHeadlineEditorBase::ApplySelectedReadyMade()
{
    const int selected = m_ReadyMades.GetCurSel();
    if (selected < 0 || m_pHeadline == nullptr)
        return false;
    // m_Text must be current before the ready-made is applied, since it is written back over the
    // ready-made's own words below.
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
    // Asked after the ready-made is applied, so the direction the headline has now decides.
    if (IsVertical())
        m_pHeadline->SetJustification(1);
    return true;
}

void RHeadlineEditorBase::OnOK()
{
    // A change still waiting for its timer is part of what OK keeps.
    FlushText();
    // keptNumber is left alone, so the value read from an old record goes unchanged into the new
    // one.
    m_ContextData.firstNumber = 0;
    m_ContextData.secondNumber = 0;
    const int selected = m_ReadyMades.GetCurSel();
    m_ContextData.name = RMBCString(selected >= 0 ? m_ReadyMades.GetItemName(selected).GetString() : "");
    RBitmapBackDlg::OnOK();
}

LRESULT RHeadlineEditorBase::OnDestroy(const MSG&)
{
    // Only the timer and the font panel end here; the private headline stays for CreateComponent.
    if (m_uTextTimer != 0)
    {
        KillTimer(m_uTextTimer);
        m_uTextTimer = 0;
    }
    if (m_Font.GetSafeHwnd())
        m_Font.EndDialog(1);
    return Default();
}

std::unique_ptr<RComponentDocument> RHeadlineEditorBase::CreateComponent(RDocument* document)
{
    if (m_pHeadline == nullptr)
        return nullptr;
    // The direction at this moment picks the type, so an edited "Headline" turned vertical comes
    // back as "VerticalHeadline". The two special types keep theirs whatever the direction.
    RMBCString type(IsVertical() ? "VerticalHeadline" : "Headline");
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
    // The preview was given only shadow and glow, so the effects come from the edited component.
    // The preview's shadow and glow are set afterwards, so that the dialog's choices come last.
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
