/*
 * Runs an adjusting page through window messages: showing it calls OnShow, while hiding or
 * committing calls OnHide, which applies a pending change and clears the history. Subclasses
 * supply the actual work, and their HasChange and CountSteps decide whether anything is applied
 * and which buttons show. Tables and previews are passed on as plain pointers, so their owners
 * must outlive the use.
 */
#include "editors/adjust/RImageAdjustPage.h"

#include "controls/picture/RImagePreviewCtrl.h"
#include "editors/EditPageMessages.h"
#include "editors/RTabbedEditImage.h"
#include "editors/adjust/RChannelLUTs.h"
#include "framework/application/RCursor.h"
#include "framework/images/RImageLibrary.h"
#include "platform/controls/ControlDefs.h"

RImageAdjustPage::RImageAdjustPage(UINT templateId, RTabbedEditImage& editor)
    : RBitmapBackDlg(templateId, kDefaultDialogBackground, nullptr), m_Editor(editor)
{
}

bool RImageAdjustPage::ApplyTables(RBitmapImage& image, RChannelLUTs& tables)
{
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    // Tables that are not built leave the image as it was.
    if (tables.GetLUTs(&red, &green, &blue) == 0)
        return false;
    RImageLibrary library;
    return library.ApplyLUTsRGB(image, red, green, blue);
}

void RImageAdjustPage::ShowPreview(RImagePreviewCtrl& control, std::unique_ptr<RBitmapImage>& held,
                                   std::unique_ptr<RBitmapImage> picture)
{
    if (picture == nullptr)
        return;
    // The control lets go of the old picture before it is freed.
    control.SetImage(picture.get(), false);
    held = std::move(picture);
}

void RImageAdjustPage::OnHide()
{
    // Counted first, because ForgetChange may bring the count to 0 and the buttons below must
    // reflect the steps there were.
    const int steps = CountSteps();
    if (HasChange())
    {
        RWaitCursor wait;
        ApplyToImage();
        m_Editor.ApplyImage();
        // Applied once: hiding again, or closing, must not apply it twice.
        ForgetChange();
    }
    m_Editor.ShowActionButtons(steps > 0, steps > 0);
    m_Editor.ClearUndoHistory(m_History);
}

void RImageAdjustPage::OnUndo()
{
    m_Editor.UndoAndDiscard(m_History);
    UpdateUndoButton();
}

void RImageAdjustPage::Enable(int id, bool enable) const
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

void RImageAdjustPage::UpdateUndoButton()
{
    const bool undoable = CountSteps() > 0;
    CWnd* undo = GetDlgItem(kUndoButton);
    // A disabled window gets no keyboard input, so the focus moves on before the button is
    // disabled.
    if (!undoable && undo != nullptr && CWnd::GetFocus() != nullptr &&
        CWnd::GetFocus()->GetSafeHwnd() == undo->GetSafeHwnd())
    {
        if (CWnd* first = GetDlgItem(GetFirstControl()))
            first->SetFocus();
    }
    Enable(kUndoButton, undoable);
    m_Editor.ShowActionButtons(undoable, false);
}

BOOL RImageAdjustPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kUndoButton && HIWORD(wParam) == BN_CLICKED)
    {
        OnUndo();
        return TRUE;
    }
    return RBitmapBackDlg::OnCommand(wParam, lParam);
}

LRESULT RImageAdjustPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SHOWWINDOW:
        // A nonzero lParam means that the message does not come from a ShowWindow call, so the
        // page is not started afresh.
        if (wParam != 0 && lParam == 0)
        {
            RWaitCursor wait;
            OnShow();
        }
        else if (wParam == 0)
            OnHide();
        break;
    case kEditPageSyncImage:
        // The change goes into the picture copy but stays pending: neither ApplyImage nor
        // ForgetChange runs here.
        if (HasChange())
        {
            RWaitCursor wait;
            ApplyToImage();
        }
        return 0;
    case kEditPageAfterReset:
        m_Editor.ClearUndoHistory(m_History);
        // The settings go back to their start before OnShow draws the page again.
        StartOver();
        OnShow();
        return 0;
    case kEditPageCommit:
        OnHide();
        return 1;
    case kEditPageUndo:
        OnUndo();
        return 1;
    default:
        break;
    }
    return RBitmapBackDlg::WindowProc(message, wParam, lParam);
}
