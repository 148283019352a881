/*
 * Builds the two feed position dialogs in memory and keeps their controls in step with the chosen
 * position. Each constructor makes its template, OnInitDialog dresses the controls through
 * InitFeedControls, and RefreshImages then shows pictures and checks. A click first changes
 * m_Choice or m_nFeedPosition and then calls RefreshImages, so the controls display the state
 * rather than own it. The base class holds the font, frame and picture objects for as long as the
 * controls use them.
 */
#include "printing/RFeedPositionDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/gdi/SysColors.h"
#include "printing/MergeDialogLayout.h"
#include "printing/PrintDialogBitmaps.h"

#include <algorithm>
#include <iterator>

namespace
{

constexpr SHORT kPictureWidth = 74;
constexpr SHORT kPictureHeight = 44;
// The pitch leaves room for the frames: 80 - 74 - 2 * 2 = 2 units between neighbours across, and
// 50 - 44 - 2 * 2 = 2 down.
constexpr SHORT kPitchX = 80;
constexpr SHORT kPitchY = 50;
constexpr SHORT kFrameMargin = 2;

// A picture button in its frame, row and column from the top-left of the grid. The
// button comes first, so that it lies above its frame.
void AddPositionButton(DialogTemplate& dialog, int frame, int button, int row, int column, SHORT top)
{
    // Row 1, column 2 with top 24 lands at x = 7 + 160 = 167 and y = 24 + 50 = 74.
    const auto x = static_cast<SHORT>(7 + column * kPitchX);
    const auto y = static_cast<SHORT>(top + row * kPitchY);
    // BS_RADIOBUTTON does not check itself on a click; the check moves when ShowButtonPictures
    // sends BM_SETCHECK.
    dialog.items.push_back(MakeChildItem("Button", static_cast<WORD>(button), x, y, kPictureWidth, kPictureHeight,
                                         BS_RADIOBUTTON | BS_BITMAP | WS_TABSTOP));
    dialog.items.push_back(MakeChildItem("Static", static_cast<WORD>(frame), static_cast<SHORT>(x - kFrameMargin),
                                         static_cast<SHORT>(y - kFrameMargin),
                                         static_cast<SHORT>(kPictureWidth + 2 * kFrameMargin),
                                         static_cast<SHORT>(kPictureHeight + 2 * kFrameMargin), SS_BITMAP));
}

void AddOkCancel(DialogTemplate& dialog, bool bitmapButtons, SHORT top)
{
    // Both buttons hang from the right margin: at a width of 250, right is 243, OK starts at 125
    // and Cancel at 187, 6 units apart.
    const auto right = static_cast<SHORT>(dialog.cx - 7);
    // Owner-drawn style goes with the bitmap faces that DoDataExchange attaches under the same
    // flag. WS_GROUP on OK also ends the radio group before it in the envelope dialog.
    dialog.items.push_back(MakeChildItem("Button", IDOK, static_cast<SHORT>(right - 118), top, 56, 16,
                                         (bitmapButtons ? BS_OWNERDRAW : BS_DEFPUSHBUTTON) | WS_GROUP | WS_TABSTOP,
                                         "OK"));
    dialog.items.push_back(MakeChildItem("Button", IDCANCEL, static_cast<SHORT>(right - 56), top, 56, 16,
                                         (bitmapButtons ? BS_OWNERDRAW : BS_PUSHBUTTON) | WS_TABSTOP, "Cancel"));
}

DialogTemplate EnvelopeFeedTemplate(bool bitmapButtons)
{
    DialogTemplate dialog = MergeDialogFrame("Envelope Feed Position", 250, 196);
    dialog.items.push_back(MakeChildItem("Static", RFeedDialogBase::kCaption, 7, 7, 236, 10, SS_LEFT,
                                         "Click the picture that shows how your printer takes envelopes."));
    // Six buttons in rows of three: i = 4 goes to row 1, column 1.
    for (int i = 0; i < RFeedChoice::kButtons; ++i)
        AddPositionButton(dialog, RFeedPositionDialog::kFrames[static_cast<std::size_t>(i)],
                          RFeedPositionDialog::kButtons[static_cast<std::size_t>(i)], i / 3, i % 3, 24);
    using Dialog = RFeedPositionDialog;
    // The order of the items counts, not their place: "down" comes first and opens the group,
    // though it lies to the right, so that DDX_Radio gives it index 0 and "up" index 1. Swapping
    // them would reverse the feed option.
    for (auto&& option :
         {MakeCaptionedOption(Dialog::kToggleAOption, 7, 124, 236, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP,
                              "The envelope lies against the right side of the tray"),
          MakeCaptionedOption(Dialog::kToggleBOption, 7, 137, 236, BS_AUTOCHECKBOX | WS_TABSTOP,
                              "The printer takes the envelope flap first"),
          MakeCaptionedOption(Dialog::kOptionOffOption, 125, 152, 118, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP,
                              "Printed side down"),
          MakeCaptionedOption(Dialog::kOptionOnOption, 7, 152, 110, BS_AUTORADIOBUTTON, "Printed side up")})
        dialog.items.insert(dialog.items.end(), option.begin(), option.end());
    AddOkCancel(dialog, bitmapButtons, 173);
    return dialog;
}

DialogTemplate StatementFeedTemplate(bool bitmapButtons)
{
    DialogTemplate dialog = MergeDialogFrame("Statement Feed Position", 250, 100);
    dialog.items.push_back(MakeChildItem("Static", RFeedDialogBase::kCaption, 7, 7, 236, 10, SS_LEFT,
                                         "Click the picture that shows how your printer takes the sheets."));
    for (int i = 0; i < static_cast<int>(RStatementFeedPositionDialog::kButtons.size()); ++i)
        AddPositionButton(dialog, RStatementFeedPositionDialog::kFrames[static_cast<std::size_t>(i)],
                          RStatementFeedPositionDialog::kButtons[static_cast<std::size_t>(i)], 0, i, 24);
    AddOkCancel(dialog, bitmapButtons, 77);
    return dialog;
}

// Answers the position in the list, or -1 for an id that is not in it. The button lists run
// parallel to the picture lists, so this index serves for both.
int IndexOf(std::span<const int> ids, int id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found != ids.end() ? static_cast<int>(found - ids.begin()) : -1;
}

} // namespace

// The flag is settled here because the derived constructors need it right afterwards to choose the
// button styles in their templates. It looks for the first bitmap of each set.
RFeedDialogBase::RFeedDialogBase(UINT templateId, CWnd* parent)
    : RBitmapBackDlg(templateId, kDefaultDialogBackground, parent),
      m_bBitmapButtons(HasLibraryBitmaps({kOkBitmaps[0], kCancelBitmaps[0]}))
{
}

RFeedDialogBase::~RFeedDialogBase()
{
    // The buttons' objects go before the base: their windows must go first.
    if (GetSafeHwnd())
        DestroyWindow();
}

// Needs the dialog's controls to exist already. Each part is skipped when its font or bitmap
// cannot be had, which leaves the controls as the template made them.
void RFeedDialogBase::InitFeedControls(std::span<const int> fontControls, std::span<const int> frames)
{
    // WM_SETFONT and STM_SETIMAGE hand over bare handles, so font and frame are members that last
    // as long as the dialog object and not locals.
    if (CreateDialogFont(m_Font))
    {
        for (const int id : fontControls)
            SendDlgItemMessage(id, WM_SETFONT, static_cast<WPARAM>(HFONT(m_Font).id), TRUE);
    }
    if (m_bBitmapButtons)
    {
        m_OkButton.LoadBitmaps(kOkBitmaps[0], kOkBitmaps[1], kOkBitmaps[2]);
        m_CancelButton.LoadBitmaps(kCancelBitmaps[0], kCancelBitmaps[1], kCancelBitmaps[2]);
    }
    if (LoadFeedFrame(m_Frame, kFrameBitmap))
    {
        for (const int id : frames)
            SendDlgItemMessage(id, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(HBITMAP(m_Frame).id));
    }
}

void RFeedDialogBase::ShowButtonPictures(std::span<const int> buttons, std::span<const UINT> pictures, int checked)
{
    // Bounded by the picture slots as well as by the buttons, so a dialog with three buttons uses
    // the first three slots.
    for (std::size_t i = 0; i < buttons.size() && i < m_Pictures.size(); ++i)
    {
        // The slot is emptied before it takes the next picture, since this runs again after every
        // click.
        m_Pictures[i].DeleteObject();
        const bool loaded = i < pictures.size() && m_Pictures[i].LoadBitmap(pictures[i]);
        // When the picture is missing or fails to load, 0 takes the old image off the button,
        // whose bitmap has just been deleted.
        SendDlgItemMessage(buttons[i], BM_SETIMAGE, IMAGE_BITMAP,
                           loaded ? static_cast<LPARAM>(HBITMAP(m_Pictures[i]).id) : 0);
        // Every button is set, not just the chosen one, because nothing else clears the former
        // check. A checked value of -1 matches no index and leaves all of them unchecked.
        SendDlgItemMessage(buttons[i], BM_SETCHECK,
                           static_cast<int>(i) == checked ? BST_CHECKED : BST_UNCHECKED);
    }
}

void RFeedDialogBase::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    // Without the bitmaps OK and Cancel are ordinary push buttons in the template and must not be
    // tied to the bitmap button objects.
    if (m_bBitmapButtons)
    {
        DDX_Control(exchange, IDOK, m_OkButton);
        DDX_Control(exchange, IDCANCEL, m_CancelButton);
    }
}

// The six numbers are the ids in kButtons. An id changed in one place has to be changed in the
// other, or its clicks go unhandled or find no index.
BEGIN_MESSAGE_MAP(RFeedPositionDialog, RFeedDialogBase)
ON_CONTROL(BN_CLICKED, 1003, &RFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1006, &RFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1008, &RFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1010, &RFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1012, &RFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1014, &RFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, RFeedPositionDialog::kToggleA, &RFeedPositionDialog::OnToggleA)
ON_CONTROL(BN_CLICKED, RFeedPositionDialog::kToggleB, &RFeedPositionDialog::OnToggleB)
ON_CONTROL(BN_CLICKED, RFeedPositionDialog::kOptionOn, &RFeedPositionDialog::OnOptionOn)
ON_CONTROL(BN_CLICKED, RFeedPositionDialog::kOptionOff, &RFeedPositionDialog::OnOptionOff)
END_MESSAGE_MAP()

RFeedPositionDialog::RFeedPositionDialog(int feedPosition, int feedOption, CWnd* parent)
    : RFeedDialogBase(kTemplateId, parent), m_Choice(feedPosition, feedOption)
{
    // Must follow the base constructor, which sets m_bBitmapButtons.
    InitModalIndirect(EnvelopeFeedTemplate(m_bBitmapButtons), ResourceName::FromId(static_cast<WORD>(kTemplateId)));
    m_nIDHelp = kHelpId;
}

BOOL RFeedPositionDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A click on a caption is offered to its option first and ends here if taken; other commands
    // go on to the base and the message map.
    if (ForwardCaptionClick(m_hWnd, wParam, {kToggleBOption, kToggleAOption, kOptionOnOption, kOptionOffOption}))
        return TRUE;
    return RFeedDialogBase::OnCommand(wParam, lParam);
}

BOOL RFeedPositionDialog::OnInitDialog()
{
    RFeedDialogBase::OnInitDialog();
    // The ids are those of the captions, which carry the option texts, and not of the check boxes
    // and radio buttons.
    static constexpr int kFontControls[] = {kToggleBOption.caption, kToggleAOption.caption, kOptionOnOption.caption,
                                            kOptionOffOption.caption, kCaption};
    InitFeedControls(kFontControls, kFrames);
    RefreshImages();
    return TRUE;
}

void RFeedPositionDialog::DoDataExchange(CDataExchange* exchange)
{
    RFeedDialogBase::DoDataExchange(exchange);
    // The toggles only show the code's row: their handlers change the code.
    if (!exchange->m_bSaveAndValidate)
    {
        int toggleB = m_Choice.ToggleB() ? BST_CHECKED : BST_UNCHECKED;
        int toggleA = m_Choice.ToggleA() ? BST_CHECKED : BST_UNCHECKED;
        DDX_Check(exchange, kToggleB, toggleB);
        DDX_Check(exchange, kToggleA, toggleA);
    }
    // The group runs from "down" (option 0) to "up" (option 1).
    int option = m_Choice.GetOption();
    DDX_Radio(exchange, kOptionOff, option);
    // When saving, this takes over the clicked option; when loading, it puts back the value just
    // read.
    m_Choice.SetOption(option);
}

// Redraws everything from m_Choice, so it has to follow each change of it. A code without a button
// among the pictures shown leaves none checked.
void RFeedPositionDialog::RefreshImages()
{
    const std::array<UINT, RFeedChoice::kButtons> pictures = m_Choice.ButtonPictures();
    ShowButtonPictures(kButtons, pictures, m_Choice.CheckedButton().value_or(-1));
    // Loads the toggles and option buttons from m_Choice; it reads nothing back from them.
    UpdateData(FALSE);
}

bool RFeedPositionDialog::IsChecked(int id) const
{
    return SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
}

LRESULT RFeedPositionDialog::OnPositionButton(const MSG& message)
{
    // The low word of a WM_COMMAND wParam is the control's id: 1008 is the third in kButtons and
    // gives index 2.
    m_Choice.PickButton(IndexOf(kButtons, LOWORD(message.wParam)));
    RefreshImages();
    return 0;
}

LRESULT RFeedPositionDialog::OnToggleA(const MSG&)
{
    // An automatic check box has already flipped when BN_CLICKED arrives, so this reads the new
    // state. The refresh is needed because the toggle can change all the pictures.
    m_Choice.SetToggleA(IsChecked(kToggleA));
    RefreshImages();
    return 0;
}

LRESULT RFeedPositionDialog::OnToggleB(const MSG&)
{
    // Goes through m_Choice because the refresh sets the box from there and would undo a click
    // that had not been stored.
    m_Choice.SetToggleB(IsChecked(kToggleB));
    RefreshImages();
    return 0;
}

LRESULT RFeedPositionDialog::OnOptionOn(const MSG&)
{
    // Stored before the refresh, which reloads the radio buttons from m_Choice and would otherwise
    // turn the click back.
    m_Choice.SetOption(1);
    RefreshImages();
    return 0;
}

LRESULT RFeedPositionDialog::OnOptionOff(const MSG&)
{
    m_Choice.SetOption(0);
    RefreshImages();
    return 0;
}

BEGIN_MESSAGE_MAP(RStatementFeedPositionDialog, RFeedDialogBase)
ON_CONTROL(BN_CLICKED, 1003, &RStatementFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1006, &RStatementFeedPositionDialog::OnPositionButton)
ON_CONTROL(BN_CLICKED, 1008, &RStatementFeedPositionDialog::OnPositionButton)
END_MESSAGE_MAP()

RStatementFeedPositionDialog::RStatementFeedPositionDialog(int feedPosition, CWnd* parent)
    : RFeedDialogBase(kTemplateId, parent), m_nFeedPosition(feedPosition)
{
    // Built after the base constructor for the same reason as in the envelope dialog: the template
    // depends on m_bBitmapButtons.
    InitModalIndirect(StatementFeedTemplate(m_bBitmapButtons), ResourceName::FromId(static_cast<WORD>(kTemplateId)));
}

BOOL RStatementFeedPositionDialog::OnInitDialog()
{
    RFeedDialogBase::OnInitDialog();
    static constexpr int kFontControls[] = {kCaption};
    InitFeedControls(kFontControls, kFrames);
    RefreshImages();
    return TRUE;
}

void RStatementFeedPositionDialog::RefreshImages()
{
    std::array<UINT, kStatementFeedCodes.size()> pictures{};
    // Pictures come out in the order of kStatementFeedCodes, so button i shows the picture of the
    // code that a click on it selects.
    std::transform(kStatementFeedCodes.begin(), kStatementFeedCodes.end(), pictures.begin(), StatementFeedBitmapId);
    ShowButtonPictures(kButtons, pictures, StatementFeedButton(m_nFeedPosition));
}

LRESULT RStatementFeedPositionDialog::OnPositionButton(const MSG& message)
{
    const int button = IndexOf(kButtons, LOWORD(message.wParam));
    // An id outside kButtons gives -1 and leaves the position as it was.
    if (button >= 0)
        m_nFeedPosition = kStatementFeedCodes[static_cast<std::size_t>(button)];
    // Needed for the check itself to move, as these buttons do not check themselves.
    RefreshImages();
    return 0;
}
