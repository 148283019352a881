/*
 * Adds a feed band to the print dialog: a caption, a framed picture of the feed position and a
 * button that opens the position dialog. RFeedPrintDialog holds the position and option and
 * exchanges them with the print preferences, while the envelope and statement classes supply
 * control ids, pictures and the dialog to run. A new choice goes into the preferences first and
 * then into the preview, because drawing the preview reads the feed back from them.
 */
#include "printing/RFeedPrintDialogs.h"

#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/PrintDialogBitmaps.h"
#include "printing/RFeedPositionDialog.h"
#include "printing/RFeedPositionTables.h"
#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

namespace
{

// Initial feed positions of the two kinds' dialogs.
constexpr int kEnvelopeInitialFeed = 2;
constexpr int kStatementInitialFeed = 0;
// A statement's stored position that stands for "not yet chosen": the envelopes' default.
constexpr int kUnchosenStatementFeed = 2;

// The frame and the button end at 12 + 48 = 60 units, so the band leaves 4 units below them.
constexpr SHORT kFeedBandHeight = 64;

// Positions count from the top left of the band; PrintTemplate shifts them into the right-hand
// column.
std::vector<DialogItemTemplate> FeedControls(const RFeedPrintDialog::RControls& ids, bool bitmapButton)
{
    return {
        MakeChildItem("Static", static_cast<WORD>(ids.caption), 0, 0, 118, 10, SS_LEFT, "Printer feed:"),
        // The picture first, so that it lies above its frame.
        MakeChildItem("Static", static_cast<WORD>(ids.picture), 2, 14, 74, 44, SS_BITMAP),
        MakeChildItem("Static", static_cast<WORD>(ids.frame), 0, 12, 78, 48, SS_BITMAP),
        MakeChildItem("Button", static_cast<WORD>(ids.button), 82, 12, 36, 48,
                      (bitmapButton ? BS_OWNERDRAW : BS_PUSHBUTTON) | WS_TABSTOP, "Feed..."),
    };
}

} // namespace

RFeedPrintDialog::RFeedPrintDialog(UINT templateId, const RControls& controls, int initialFeed, CWnd* parent)
    : RStandardPreviewPrintDialog(templateId, parent), m_eFeedPosition(initialFeed), m_Controls(controls),
      m_bFeedButtonBitmaps(HasLibraryBitmaps({kFeedButtonBitmaps[0], kFeedButtonBitmaps[1], kFeedButtonBitmaps[2]}))
{
    AddKindControls(FeedControls(controls, m_bFeedButtonBitmaps), kFeedBandHeight);
}

bool RFeedPrintDialog::TakesStoredFeed(int) const
{
    return true;
}

// False while no preferences or project are attached, so the feed button then stays usable.
bool RFeedPrintDialog::HasFixedFeed() const
{
    const RProject* project = m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr;
    return project != nullptr && project->GetProjectType() == kFixedFeedProjectType;
}

// Unlike the copies, which the dialog writes into the preferences here, the feed settings are read
// from them. This runs on data exchanges too, so a changed feed that has not been written to the
// preferences is overwritten.
void RFeedPrintDialog::AttachPrintPrefs(RPrintPrefs& prefs)
{
    RStandardPreviewPrintDialog::AttachPrintPrefs(prefs);
    if (TakesStoredFeed(prefs.m_eFeedPosition))
        m_eFeedPosition = prefs.m_eFeedPosition;
    m_nSide = prefs.m_nSide;
    m_bFeedOption = prefs.m_bFeedOption != 0 ? 1 : 0;
}

void RFeedPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RStandardPreviewPrintDialog::ApplyToPrintPrefs(prefs);
    prefs.m_eFeedPosition = m_eFeedPosition;
    prefs.m_nSide = m_nSide;
    prefs.m_bFeedOption = static_cast<std::uint8_t>(m_bFeedOption != 0 ? 1 : 0);
}

void RFeedPrintDialog::KeepSettingsOnCancel(RPrintPrefs& prefs)
{
    prefs.m_eFeedPosition = m_eFeedPosition;
}

void RFeedPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RStandardPreviewPrintDialog::DoDataExchange(exchange);
    // Must follow the base exchange, in which attaching the preferences loads the stored position
    // over this one. The write at the end then carries the fixed position into the preferences.
    if (HasFixedFeed())
        m_eFeedPosition = kFixedFeedPosition;
    DDX_Control(exchange, m_Controls.caption, m_FeedCaption);
    if (m_bFeedButtonBitmaps)
        DDX_Control(exchange, m_Controls.button, m_FeedButton);
    if (m_pPrefs != nullptr)
        ApplyToPrintPrefs(*m_pPrefs);
}

BOOL RFeedPrintDialog::OnInitDialog()
{
    // The base call has to come first: it creates m_Font, and its data exchange binds the caption
    // and button used below.
    RStandardPreviewPrintDialog::OnInitDialog();
    if (m_bFeedButtonBitmaps)
        m_FeedButton.LoadBitmaps(kFeedButtonBitmaps[0], kFeedButtonBitmaps[1], kFeedButtonBitmaps[2]);
    if (LoadFeedFrame(m_Frame, kFrameBitmap))
        SendDlgItemMessage(m_Controls.frame, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(HBITMAP(m_Frame).id));
    ShowFeedPicture();
    m_FeedCaption.SetFont(&m_Font, FALSE);
    char text[256] = {};
    ::GetWindowText(m_FeedCaption.GetSafeHwnd(), text, static_cast<int>(sizeof text));
    m_FeedCaption.SetText(text);
    if (HasFixedFeed())
        ::EnableWindow(::GetDlgItem(m_hWnd, m_Controls.button), FALSE);
    return TRUE;
}

void RFeedPrintDialog::ShowFeedPicture()
{
    m_Picture.DeleteObject();
    const bool loaded = m_Picture.LoadBitmap(GetFeedBitmapId()) != FALSE;
    // When the load fails the control gets a null image, so it does not go on pointing at the
    // bitmap deleted above.
    SendDlgItemMessage(m_Controls.picture, STM_SETIMAGE, IMAGE_BITMAP,
                       loaded ? static_cast<LPARAM>(HBITMAP(m_Picture).id) : 0);
}

// Passing true also moves the document to the print manager's default printer before the preview
// is drawn. Cancel is renamed because the position is kept from here on.
void RFeedPrintDialog::RefreshPreview()
{
    ShowFeedPicture();
    UpdatePreview(true);
    ::SetWindowText(::GetDlgItem(m_hWnd, IDCANCEL),
                    RResourceManager::GetResourceManager().GetResourceString(kCloseCaption).c_str());
}

LRESULT RFeedPrintDialog::OnFeedButton(const MSG&)
{
    const std::optional<RFeed> chosen = RunFeedDialog();
    if (!chosen)
        return 0;
    m_eFeedPosition = chosen->position;
    m_bFeedOption = chosen->option;
    // Has to come before the refresh: UpdatePreview exchanges data, which attaches the preferences
    // again and would bring back the old position and option.
    ApplyToPrintPrefs(*m_pPrefs);
    RefreshPreview();
    return 0;
}

// Each kind needs its own map because the feed button's id differs, 1017 here and 1249 for
// statements; the handler is the shared one.
BEGIN_MESSAGE_MAP(REnvelopePrintDialog, RFeedPrintDialog)
ON_CONTROL(BN_CLICKED, REnvelopePrintDialog::kControls.button, &REnvelopePrintDialog::OnFeedButton)
END_MESSAGE_MAP()

REnvelopePrintDialog::REnvelopePrintDialog(CWnd* parent)
    : RFeedPrintDialog(kTemplateId, kControls, kEnvelopeInitialFeed, parent)
{
}

UINT REnvelopePrintDialog::GetFeedBitmapId() const
{
    return FeedBitmapId(m_eFeedPosition, m_bFeedOption);
}

std::optional<RFeedPrintDialog::RFeed> REnvelopePrintDialog::RunFeedDialog()
{
    RFeedPositionDialog dialog(m_eFeedPosition, m_bFeedOption, this);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return RFeed{dialog.GetFeedPosition(), dialog.GetFeedOption()};
}

BEGIN_MESSAGE_MAP(RStatementPrintDialog, RFeedPrintDialog)
ON_CONTROL(BN_CLICKED, RStatementPrintDialog::kControls.button, &RStatementPrintDialog::OnFeedButton)
END_MESSAGE_MAP()

RStatementPrintDialog::RStatementPrintDialog(CWnd* parent)
    : RFeedPrintDialog(kTemplateId, kControls, kStatementInitialFeed, parent)
{
}

UINT RStatementPrintDialog::GetFeedBitmapId() const
{
    return StatementFeedBitmapId(m_eFeedPosition);
}

// A stored 2 is refused, so a new dialog stays at 0 and the exchange writes that 0 back; a stored
// 21 is taken over.
bool RStatementPrintDialog::TakesStoredFeed(int stored) const
{
    return stored != kUnchosenStatementFeed;
}

std::optional<RFeedPrintDialog::RFeed> RStatementPrintDialog::RunFeedDialog()
{
    RStatementFeedPositionDialog dialog(m_eFeedPosition, this);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The statement dialog returns no option, so the current one is passed through and
    // OnFeedButton leaves it as it was.
    return RFeed{dialog.GetFeedPosition(), m_bFeedOption};
}
