/*
 * Lets the user edit the rich text, graphic and mark of a calendar cell, with a live preview.
 * Changes are made in the rich edit control, and SaveText streams its content into the preview's
 * text: at once after a format change, and on a timer tick after typing. OK transfers the text
 * once more, commits the preview and closes, while Cancel closes without a commit. The derived
 * dialogs add label fonts, bitmap buttons and a mark, which is written to the calendar query as
 * soon as it is clicked and so has to be restored on Cancel.
 */
#include "editors/REditDayDialogs.h"

#include "editors/color/RColorDialog.h"
#include "editors/dayprev/RDayPreviewController.h"
#include "framework/application/ParseAndPutInComboBox.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/views/RComponentView.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/config/DefaultFont.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/graphics/RFont.h"
#include "framework/graphics/RWinColorDlg.h"
#include "framework/text/RFontSizeInfo.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr UINT kColorFaces[4] = {23118, 23116, 23117, 23119};

// Ties a check box to a character effect and its two bitmaps. The effect value also serves as the
// mask bit, which works because the CFE_ and CFM_ values of bold, italic and underline are equal;
// an effect whose two values differ would not fit this table.
struct REffectBox
{
    int control;
    DWORD effect;
    UINT face;
    UINT mixedFace;
};
constexpr REffectBox kEffectBoxes[] = {
    {REditGenericDayDialog::kBoldBox, CFE_BOLD, 22161, 22173},
    {REditGenericDayDialog::kItalicBox, CFE_ITALIC, 22162, 22175},
    {REditGenericDayDialog::kUnderlineBox, CFE_UNDERLINE, 22163, 22177},
};

// A point is 1/72 inch and a twip 1/1440 inch, so 12 points give 240 twips.
int PointsToTwips(int points)
{
    return points * 1440 / 72;
}

// Adding half the divisor rounds to the nearest point: 240 twips give 12, and 250 twips, which are
// 12.5 points, give 13.
int TwipsToPoints(LONG twips)
{
    return int((72 * twips + 720) / 1440);
}

std::string WindowText(HWND window)
{
    const int length = GetWindowTextLength(window);
    // One character more than the text, because GetWindowText also writes a terminating null; the
    // resize below cuts it off again.
    std::string text(std::size_t(length) + 1, '\0');
    GetWindowText(window, text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

// Throws instead of returning null, so callers can use the result directly but have to be ready to
// catch.
std::unique_ptr<RTextInterface> TextOf(RDayPreviewController& preview)
{
    std::unique_ptr<RTextInterface> text =
        GetTypedInterface<RTextInterface>(*preview.GetTextView(), kTextInterfaceId);
    if (text == nullptr)
        ThrowException(kUnknownError);
    return text;
}

// The read callback hands out what is left of the text, a chunk at a time.
struct RStreamSource
{
    // Borrowed: the string has to outlive the EM_STREAMIN message that reads it.
    const std::string* bytes;
    std::size_t position = 0;
};

// Gives the control the smaller of what it asks for and what is left. With 5000 bytes and requests
// of 4096 it delivers 4096, then 904, then 0, and a count of zero ends the stream.
DWORD ReadChunk(std::uintptr_t cookie, BYTE* buffer, LONG wanted, LONG* done)
{
    auto& source = *reinterpret_cast<RStreamSource*>(cookie);
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max<LONG>(wanted, 0)),
                                                    source.bytes->size() - source.position);
    std::memcpy(buffer, source.bytes->data() + source.position, count);
    source.position += count;
    *done = LONG(count);
    return 0;
}

// The write callback appends every chunk the control delivers.
DWORD AppendChunk(std::uintptr_t cookie, BYTE* buffer, LONG size, LONG* done)
{
    auto& collected = *reinterpret_cast<std::string*>(cookie);
    try
    {
        collected.append(reinterpret_cast<const char*>(buffer), std::size_t(std::max<LONG>(size, 0)));
    }
    catch (const std::bad_alloc&)
    {
        *done = 0;
        // An exception must not pass through the control that calls this. A nonzero result stops
        // the streaming instead and turns up in dwError, where SaveText looks for it.
        return 1;
    }
    *done = size;
    return 0;
}
} // namespace

// The three effect boxes share one handler, which tells them apart by control id. Reaching the
// text limit is treated like a change of the text.
BEGIN_MESSAGE_MAP(REditGenericDayDialog, RBitmapBackDlg)
ON_CONTROL(BN_CLICKED, REditGenericDayDialog::kColorButton, &REditGenericDayDialog::OnColorFromCurrent)
ON_CONTROL(BN_CLICKED, REditGenericDayDialog::kColorFromScratch, &REditGenericDayDialog::OnColorFromScratch)
ON_CONTROL(BN_CLICKED, REditGenericDayDialog::kBoldBox, &REditGenericDayDialog::OnToggleEffect)
ON_CONTROL(BN_CLICKED, REditGenericDayDialog::kItalicBox, &REditGenericDayDialog::OnToggleEffect)
ON_CONTROL(BN_CLICKED, REditGenericDayDialog::kUnderlineBox, &REditGenericDayDialog::OnToggleEffect)
ON_CONTROL(CBN_SELENDOK, REditGenericDayDialog::kFaceBox, &REditGenericDayDialog::OnFaceChosen)
ON_CONTROL(CBN_SELENDOK, REditGenericDayDialog::kSizeBox, &REditGenericDayDialog::OnSizeChosen)
ON_CONTROL(CBN_SETFOCUS, REditGenericDayDialog::kSizeBox, &REditGenericDayDialog::OnSizeFocus)
ON_CONTROL(CBN_KILLFOCUS, REditGenericDayDialog::kSizeBox, &REditGenericDayDialog::OnSizeLosesFocus)
ON_CONTROL(CBN_SETFOCUS, REditGenericDayDialog::kFaceBox, &REditGenericDayDialog::OnFaceFocus)
ON_CONTROL(CBN_KILLFOCUS, REditGenericDayDialog::kFaceBox, &REditGenericDayDialog::OnFaceLosesFocus)
ON_NOTIFY(EN_SELCHANGE, REditGenericDayDialog::kTextBox, &REditGenericDayDialog::OnSelectionChanged)
ON_CONTROL(EN_CHANGE, REditGenericDayDialog::kTextBox, &REditGenericDayDialog::OnTextChanged)
ON_CONTROL(EN_MAXTEXT, REditGenericDayDialog::kTextBox, &REditGenericDayDialog::OnTextChanged)
ON_WM_TIMER()
END_MESSAGE_MAP()

REditGenericDayDialog::REditGenericDayDialog(UINT templateId, CWnd* parent)
    : RBitmapBackDlg(templateId, kDefaultDialogBackground, parent)
{
}

REditGenericDayDialog::~REditGenericDayDialog()
{
    // The controls' objects go before the base: their windows must go first.
    if (GetSafeHwnd())
        DestroyWindow();
}

void REditGenericDayDialog::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Control(exchange, kSizeBox, m_SizeBox);
    DDX_Control(exchange, kFaceBox, m_FaceBox);
    DDX_Control(exchange, kBoldBox, m_Bold);
    DDX_Control(exchange, kItalicBox, m_Italic);
    DDX_Control(exchange, kUnderlineBox, m_Underline);
    DDX_Control(exchange, kColorButton, m_ColorButton);
    if (!exchange->m_bSaveAndValidate)
        return;
    // An empty size box is no typed size; anything else must be a size the document offers.
    m_nTypedSize = -1;
    if (WindowText(m_SizeBox.GetSafeHwnd()).empty())
        return;
    int typed = 0;
    // Text that is no number, or a number out of range, ends the exchange here as in MFC.
    // m_nTypedSize then keeps the -1 set above and UpdateData reports failure.
    DDX_Text(exchange, kSizeBox, typed);
    DDV_MinMaxInt(exchange, typed, m_nMinSize, m_nMaxSize);
    m_nTypedSize = typed;
}

BOOL REditGenericDayDialog::OnInitDialog()
{
    const RWaitCursor wait;
    RBitmapBackDlg::OnInitDialog();
    m_pPreview = std::make_unique<RDayPreviewController>(this, RDayPreviewController::kPreviewControl);
    for (const REffectBox& box : kEffectBoxes)
        static_cast<RIndeterminateCheckBox*>(GetDlgItem(box.control))
            ->SetIndeterminateBitmap(box.face, box.mixedFace, 0);
    // Both boxes come before CreateTextBox, which uses the default face and size settled here for
    // its own default format.
    SetupFaceBox();
    SetupSizeBox();
    CreateTextBox();
    m_ColorButton.LoadBitmaps(kColorFaces[0], kColorFaces[1], kColorFaces[2], kColorFaces[3]);
    LoadText();
    UpdateControls();
    // Started last, when the preview and the text box that SaveText uses both exist.
    m_Timer = SetTimer(kUpdateTimer, kUpdatePeriod);
    return FALSE; // the text box has the focus
}

void REditGenericDayDialog::SetupFaceBox()
{
    m_DefaultFace = GetDefaultFontName();
    // A default font that is unnamed or not installed gives way to the fallback face, so the text
    // box starts with a usable name.
    if (m_DefaultFace.IsEmpty() || !RFont::IsFontOnSystem(m_DefaultFace))
        m_DefaultFace = RMBCString(kFallbackFace);
    ParseAndPutInComboBox(RApplication::m_gsApplicationGlobals.m_FontList, m_FaceBox);
    // The search starts at the top of the list and takes only whole names; a prefix search for
    // Arial could stop at Arial Black. With no match nothing is selected.
    const LRESULT found =
        m_FaceBox.SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(m_DefaultFace.c_str()));
    if (found != CB_ERR)
        m_FaceBox.SendMessage(CB_SETCURSEL, WPARAM(found), 0);
}

void REditGenericDayDialog::SetupSizeBox()
{
    // Three characters at most, so a typed size cannot exceed 999 even before the range check.
    m_SizeBox.SendMessage(CB_LIMITTEXT, 3, 0);
    if (m_pSizeInfo == nullptr)
        return;
    m_nMinSize = m_pSizeInfo->GetMinSize();
    m_nMaxSize = m_pSizeInfo->GetMaxSize();
    m_nDefaultSize = m_pSizeInfo->GetDefaultSize();
    char text[16];
    for (std::int32_t size : m_pSizeInfo->GetSizes())
    {
        std::snprintf(text, sizeof text, "%d", int(size));
        // A negative result means the list could not take the entry. Filling stops there and no
        // default is selected.
        if (m_SizeBox.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)) < 0)
            return;
    }
    std::snprintf(text, sizeof text, "%d", m_nDefaultSize);
    const LRESULT found = m_SizeBox.SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    if (found != CB_ERR)
        m_SizeBox.SendMessage(CB_SETCURSEL, WPARAM(found), 0);
}

void REditGenericDayDialog::CreateTextBox()
{
    CWnd* placeholder = GetDlgItem(kTextPlaceholder);
    // Used as it stands when the template has no placeholder.
    RECT rect{0, 0, 100, 60};
    if (placeholder != nullptr)
    {
        placeholder->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates, so both corners are converted.
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ScreenToClient(&corners[0]);
        ScreenToClient(&corners[1]);
        rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    m_pTextBox = std::make_unique<CWnd>();
    if (!m_pTextBox->Create("RichEdit20A", "",
                            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
                                ES_WANTRETURN,
                            rect, this, kTextBox))
        ThrowException(kUnknownError);
    if (placeholder != nullptr)
    {
        // The box takes the placeholder's place in the tab order.
        m_pTextBox->SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Only now, since the call above needs the placeholder's window to insert the text box
        // behind it.
        placeholder->DestroyWindow();
    }
    // A rich edit control sends these notifications only when asked. Without them typing would not
    // set m_fTextChanged, the timer would save nothing and the format controls would not follow
    // the selection.
    m_pTextBox->SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
    // Lines break where they will in the cell: its text area is in 1/1440
    // inch, which are the control's twips.
    if (m_pQuery != nullptr && m_pContents != nullptr)
    {
        const RRealRect area = m_pQuery->GetCellArea(
            m_pContents->dayIndex, RRealSize(float(m_ReferenceSize.width), float(m_ReferenceSize.height)),
            kCellAreaText);
        m_pTextBox->SendMessage(EM_SETTARGETDEVICE, 0, LPARAM(LONG(area.Width())));
    }
    CHARFORMAT format;
    format.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE;
    // With CFM_BOLD in the mask, a cleared effect bit means not bold; it does not mean leave as
    // is.
    format.dwEffects = 0;
    format.yHeight = PointsToTwips(m_nDefaultSize);
    format.bCharSet = 1;
    std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", m_DefaultFace.c_str());
    m_pTextBox->SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    m_pTextBox->SendMessage(EM_EXLIMITTEXT, 0, kMostCharacters);
    m_pTextBox->SetWindowText("");
    m_pTextBox->SendMessage(EM_SETSEL, 0, 0);
    m_pTextBox->SetFocus();
}

void REditGenericDayDialog::LoadText()
{
    try
    {
        const RMBCString text = TextOf(*m_pPreview)->GetText(kTextFlagRichText);
        // The source points into text, which stays alive for the whole call because SendMessage
        // returns only when the streaming is over.
        RStreamSource source{&text.ToStdString()};
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<std::uintptr_t>(&source);
        stream.pfnCallback = &ReadChunk;
        m_pTextBox->SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    }
    catch (...)
    {
        // The box starts empty; the cell keeps its text until OK.
    }
    // Filling the box can itself raise a change notification. Clearing the flag afterwards keeps
    // the first timer tick from writing the same text straight back.
    m_fTextChanged = false;
}

YException REditGenericDayDialog::SaveText(bool report)
{
    YException result = kNoError;
    try
    {
        std::string collected;
        EDITSTREAM stream;
        stream.dwCookie = reinterpret_cast<std::uintptr_t>(&collected);
        stream.pfnCallback = &AppendChunk;
        m_pTextBox->SendMessage(EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
        // The control copies a callback's failure code into dwError. Empty output is not passed
        // on, so it leaves the preview's text untouched.
        if (stream.dwError != 0)
            result = kUnknownError;
        else if (!collected.empty())
            TextOf(*m_pPreview)->SetText(RMBCString(collected), kTextFlagRichText);
    }
    catch (YException code)
    {
        result = code;
    }
    catch (...)
    {
        result = kUnknownError;
    }
    // With report set, a failure leaves the change flag on and the preview as it was, and the
    // caller decides what follows. Without it the flag is cleared even after a failure, so the
    // timer does not retry the same text at each tick but waits for the next edit.
    if (result != kNoError && report)
        return result;
    m_fTextChanged = false;
    ShowInPreview();
    return result;
}

void REditGenericDayDialog::ShowInPreview()
{
    if (m_pPreview != nullptr)
        m_pPreview->Invalidate();
}

void REditGenericDayDialog::UpdateControls()
{
    CHARFORMAT format;
    // The returned mask holds the attributes that are the same throughout the selection. If only
    // half of it is bold, the bold bit is missing and the box shows the indeterminate state.
    const DWORD mask =
        DWORD(m_pTextBox->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
    for (const REffectBox& box : kEffectBoxes)
    {
        const int state =
            !(mask & box.effect) ? BST_INDETERMINATE : (format.dwEffects & box.effect) ? BST_CHECKED : BST_UNCHECKED;
        static_cast<RIndeterminateCheckBox*>(GetDlgItem(box.control))->SetCheck(state);
    }
    // Bit 2 stands for focus in the face box and bit 1 for focus in the size box. A box the user
    // is working in is left alone, or a selection change would overwrite the entry.
    if (!(m_ComboFocus & 2))
    {
        const LRESULT found = (mask & CFM_FACE) ? m_FaceBox.SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1),
                                                                        reinterpret_cast<LPARAM>(format.szFaceName))
                                                : CB_ERR;
        // A mixed selection or an unlisted face arrives as CB_ERR, which is -1 and clears the
        // selection.
        m_FaceBox.SendMessage(CB_SETCURSEL, WPARAM(found), 0);
    }
    if (!(m_ComboFocus & 1))
    {
        // Cleared first, so a selection of mixed sizes leaves the box empty. DoDataExchange reads
        // an empty box as no typed size, and the mixed sizes survive OK.
        m_SizeBox.SendMessage(CB_SETCURSEL, WPARAM(-1), 0);
        if (mask & CFM_SIZE)
        {
            char text[16];
            std::snprintf(text, sizeof text, "%d", TwipsToPoints(format.yHeight));
            const LRESULT found =
                m_SizeBox.SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
            // A size missing from the list is shown as plain text instead, so the box still tells
            // the true size.
            if (found != CB_ERR)
                m_SizeBox.SendMessage(CB_SETCURSEL, WPARAM(found), 0);
            else
                m_SizeBox.SetWindowText(text);
        }
    }
    // Automatic colour has no value of its own and is shown as black. With mixed colours the
    // button keeps the last one it showed.
    if (mask & CFM_COLOR)
        m_ColorButton.SetColor((format.dwEffects & CFE_AUTOCOLOR) ? RColor(kColorBlack)
                                                                  : RColor(RSolidColor(format.crTextColor)));
}

void REditGenericDayDialog::ApplyFormat(CHARFORMAT& format)
{
    // Only the attributes named in the format's mask change. With nothing selected the format
    // applies to what is typed next at the caret.
    m_pTextBox->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    UpdateControls();
    SaveText();
}

void REditGenericDayDialog::ApplySize(int points)
{
    CHARFORMAT format;
    format.dwMask = CFM_SIZE;
    format.yHeight = PointsToTwips(points);
    ApplyFormat(format);
}

LRESULT REditGenericDayDialog::OnToggleEffect(const MSG& message)
{
    const int control = LOWORD(message.wParam);
    for (const REffectBox& box : kEffectBoxes)
    {
        if (box.control != control)
            continue;
        // The state is read from the text and not from the clicked box, whose look UpdateControls
        // sets afterwards from the result.
        CHARFORMAT current;
        const DWORD mask =
            DWORD(m_pTextBox->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&current)));
        // All of the selection has it: it goes; else all of it gets it.
        const bool whole = (mask & box.effect) && (current.dwEffects & box.effect);
        CHARFORMAT format;
        format.dwMask = box.effect;
        format.dwEffects = whole ? 0 : box.effect;
        ApplyFormat(format);
    }
    m_pTextBox->SetFocus();
    return 0;
}

LRESULT REditGenericDayDialog::OnFaceChosen(const MSG&)
{
    const LRESULT index = m_FaceBox.SendMessage(CB_GETCURSEL, 0, 0);
    char face[LF_FACESIZE_RICH] = {};
    // The length does not count the terminating null, so a name as long as the buffer is already
    // refused; copying it would write one byte too many.
    if (index == CB_ERR || m_FaceBox.SendMessage(CB_GETLBTEXTLEN, WPARAM(index), 0) >= LRESULT(sizeof face))
        return 0;
    m_FaceBox.SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(face));
    if (face[0] == '\0')
        return 0;
    CHARFORMAT format;
    format.dwMask = CFM_FACE;
    format.bCharSet = 1;
    std::memcpy(format.szFaceName, face, sizeof face);
    ApplyFormat(format);
    return 0;
}

LRESULT REditGenericDayDialog::OnSizeChosen(const MSG&)
{
    const LRESULT index = m_SizeBox.SendMessage(CB_GETCURSEL, 0, 0);
    char text[16] = {};
    // The same bound as for the face: the entry has to fit together with its terminating null.
    if (index == CB_ERR || m_SizeBox.SendMessage(CB_GETLBTEXTLEN, WPARAM(index), 0) >= LRESULT(sizeof text))
        return 0;
    m_SizeBox.SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    ApplySize(std::atoi(text));
    return 0;
}

LRESULT REditGenericDayDialog::OnSizeFocus(const MSG&)
{
    m_ComboFocus |= 1;
    return 0;
}

LRESULT REditGenericDayDialog::OnSizeLosesFocus(const MSG&)
{
    m_ComboFocus &= ~1u;
    // Only a move to another of the dialog's controls checks the typed
    // size; leaving for Cancel must not hold the user back.
    const HWND next = ::GetFocus();
    if (!next || ::GetParent(next) != m_hWnd || ::GetDlgCtrlID(next) == IDCANCEL)
        return 0;
    // UpdateData runs DoDataExchange, which fills m_nTypedSize. A rejected size or an empty box
    // leaves the selection's size alone.
    if (UpdateData(TRUE) && m_nTypedSize != -1)
        ApplySize(m_nTypedSize);
    return 0;
}

LRESULT REditGenericDayDialog::OnFaceFocus(const MSG&)
{
    m_ComboFocus |= 2;
    return 0;
}

LRESULT REditGenericDayDialog::OnFaceLosesFocus(const MSG&)
{
    m_ComboFocus &= ~2u;
    return 0;
}

LRESULT REditGenericDayDialog::OnTextChanged(const MSG&)
{
    // Only noted here; the timer does the transfer, so a burst of typing costs one transfer per
    // tick and not one per key.
    m_fTextChanged = true;
    if (m_pTextBox != nullptr && m_pTextBox->GetSafeHwnd())
        m_pTextBox->Invalidate(FALSE);
    return 0;
}

LRESULT REditGenericDayDialog::OnSelectionChanged(const MSG&)
{
    UpdateControls();
    return 0;
}

LRESULT REditGenericDayDialog::OnTimer(const MSG& message)
{
    if (message.wParam == kUpdateTimer && m_fTextChanged)
        SaveText();
    return 0;
}

LRESULT REditGenericDayDialog::OnColorFromCurrent(const MSG&)
{
    OnChooseColorFromCurrent();
    return 0;
}

LRESULT REditGenericDayDialog::OnColorFromScratch(const MSG&)
{
    OnChooseColorFromScratch();
    return 0;
}

void REditGenericDayDialog::OnChooseColorFromScratch()
{
    ChooseColor(nullptr);
}

void REditGenericDayDialog::OnChooseColorFromCurrent()
{
    const RColor current = m_ColorButton.GetColor();
    ChooseColor(&current);
}

// A null start leaves the colour dialog at its own initial colour. A cancelled dialog changes
// nothing and just gives the focus back to the text.
void REditGenericDayDialog::ChooseColor(const RColor* start)
{
    RWinColorDlg dialog(nullptr, 0);
    if (start != nullptr)
        dialog.SetColor(*start);
    if (dialog.DoModal() == IDOK)
    {
        // Earlier text edits can no longer be undone once a colour is chosen.
        m_pTextBox->SendMessage(EM_EMPTYUNDOBUFFER, 0, 0);
        const RSolidColor chosen = dialog.SelectedSolidColor();
        CHARFORMAT format;
        format.dwMask = CFM_COLOR;
        format.crTextColor = chosen.GetValue();
        m_pTextBox->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        // Set directly, since this path does not go through ApplyFormat, which would refresh the
        // button from the selection.
        m_ColorButton.SetColor(RColor(chosen));
        SaveText();
    }
    m_pTextBox->SetFocus();
}

// Also empties the text box's undo buffer, so undo there cannot go back past a change of the
// graphic.
void REditGenericDayDialog::FinishGraphicChange()
{
    Invalidate(FALSE);
    if (m_pTextBox != nullptr)
        m_pTextBox->SendMessage(EM_EMPTYUNDOBUFFER, 0, 0);
}

void REditGenericDayDialog::OnEditGraphic()
{
    std::unique_ptr<RComponentDocument> placeholder = m_pPreview->CreatePlaceholderGraphic();
    if (placeholder == nullptr || !m_GraphicEditor)
        return;
    // The editor works on a placeholder, not on the graphic in the preview, so a null result
    // leaves the current graphic and tint as they are.
    std::unique_ptr<RComponentDocument> edited = m_GraphicEditor(*placeholder);
    if (edited == nullptr)
        return;
    m_pPreview->ReplaceGraphic(std::move(edited));
    // A graphic still waiting from the list is dropped; OnTakeGraphicFromList then does nothing
    // until there is another.
    m_pListGraphic.reset();
    // Turns the current tint back into a choice so the new graphic takes it on: a tint of 30 gives
    // choice 7, and OnApplyTint turns 7 into 30 again.
    OnApplyTint(10 - m_nTint / 10);
    FinishGraphicChange();
}

void REditGenericDayDialog::OnRemoveGraphic()
{
    m_pPreview->ReplaceGraphic(nullptr);
    FinishGraphicChange();
}

void REditGenericDayDialog::OnApplyTint(int tintChoice)
{
    // A higher choice means less tint: 10 gives 0, and 12 would give -20, which the clamp raises
    // to 0. The value is kept even when there is no graphic, so OnEditGraphic can apply it to a
    // later one.
    m_nTint = std::clamp((10 - tintChoice) * 10, 0, int(kMaxTint));
    if (RComponentView* graphic = m_pPreview->GetGraphicView())
        graphic->GetComponentDocument()->SetTint(YTint(m_nTint));
    ShowInPreview();
    FinishGraphicChange();
}

void REditGenericDayDialog::OnTakeGraphicFromList()
{
    if (m_pListGraphic == nullptr)
        return;
    // Ownership passes to the preview; the graphic is not copied.
    m_pPreview->ReplaceGraphic(std::move(m_pListGraphic));
    FinishGraphicChange();
}

void REditGenericDayDialog::StopTimer()
{
    if (m_Timer != 0)
        KillTimer(m_Timer);
    // Zero means no timer is running, so a second call does nothing.
    m_Timer = 0;
}

void REditGenericDayDialog::OnOK()
{
    // A typed size out of range keeps the dialog open before anything is transferred.
    if (!UpdateData(TRUE))
        return;
    // Covers a size typed but not yet applied, as when Enter is pressed while the size box still
    // has the focus.
    if (m_nTypedSize != -1)
        ApplySize(m_nTypedSize);
    // The last edits must reach the cell: a failed transfer keeps the
    // dialog open with the text as typed.
    if (const YException failure = SaveText(true); failure != kNoError)
    {
        ReportException(failure);
        return;
    }
    // Reached only after a successful transfer, so the commit includes the last edits. The timer
    // stops before the dialog ends, and no later tick can start another save.
    m_pPreview->Commit();
    StopTimer();
    EndDialog(IDOK);
}

void REditGenericDayDialog::OnCancel()
{
    StopTimer();
    RBitmapBackDlg::OnCancel();
}

BOOL RDayDialogWithLabels::OnInitDialog()
{
    REditGenericDayDialog::OnInitDialog();
    // Labels only borrow the font, so the member has to live as long as they do. If the font
    // cannot be made they keep the one they have, and label ids without a control are skipped.
    if (RBitmapBackDlg::CreateDialogFont(m_LabelFont))
        for (int label : m_Labels)
            if (CWnd* control = GetDlgItem(label))
                control->SendMessage(WM_SETFONT, WPARAM(HFONT(m_LabelFont).id), TRUE);
    // The button objects are attached to the template's existing windows first, so the bitmaps
    // loaded below have a control to appear on.
    m_OK.SubclassDlgItem(IDOK, this);
    m_Cancel.SubclassDlgItem(IDCANCEL, this);
    m_OK.LoadBitmaps(22206, 22204, 22205);
    m_Cancel.LoadBitmaps(22212, 22210, 22211);
    return TRUE;
}

BEGIN_MESSAGE_MAP(REditMonthlyDayDialog, RDayDialogWithLabels)
ON_CONTROL(BN_CLICKED, REditMonthlyDayDialog::kMarkBox, &REditMonthlyDayDialog::OnMarkClicked)
END_MESSAGE_MAP()

BOOL REditMonthlyDayDialog::OnInitDialog()
{
    const BOOL result = RDayDialogWithLabels::OnInitDialog();
    // Remembered for OnCancel. Without a query or cell contents the day counts as unmarked, and
    // neither a click nor Cancel writes a flag.
    m_fMarkedAtStart = GetQuery() != nullptr && GetCellContents() != nullptr &&
                       GetQuery()->IsFlagSet(GetCellContents()->dayIndex, kCellMarkedFlag);
    CheckDlgButton(kMarkBox, m_fMarkedAtStart ? BST_CHECKED : BST_UNCHECKED);
    return result;
}

LRESULT REditMonthlyDayDialog::OnMarkClicked(const MSG&)
{
    if (GetQuery() != nullptr && GetCellContents() != nullptr)
        GetQuery()->SetFlag(GetCellContents()->dayIndex, kCellMarkedFlag,
                            IsDlgButtonChecked(kMarkBox) == BST_CHECKED);
    // Transfers any pending text and, above all, repaints the preview, which the flag change alone
    // does not do here.
    SaveText();
    if (CWnd* text = GetTextBox())
        text->SendMessage(EM_EMPTYUNDOBUFFER, 0, 0);
    return 0;
}

void REditMonthlyDayDialog::OnCancel()
{
    // The mark changed at once and outside the undo history: put it back.
    if (GetQuery() != nullptr && GetCellContents() != nullptr)
        GetQuery()->SetFlag(GetCellContents()->dayIndex, kCellMarkedFlag, m_fMarkedAtStart);
    RDayDialogWithLabels::OnCancel();
}
