/*
 * Offers the point sizes of a view's document and applies a chosen or typed one. SetTargetView has
 * to run with a view first, since it supplies both the list and the limits that ApplySetting
 * checks against. The box works in whole points while the view's settings are in twips, so sizes
 * are converted on the way in and out.
 */
#include "controls/fonts/RSizeComboBox.h"

#include "app/RCorvaneDocument.h"
#include "app/RCorvaneView.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/text/RFontSizeInfo.h"
#include "platform/controls/ControlDefs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
constexpr YResourceId kSizeOutOfRangeAlert = 6609;
constexpr WPARAM kUsualSizeCount = 20;
constexpr LPARAM kUsualSizeText = 3;
// Sizes are in 1/1440 inch: 20 to the point.
constexpr int kTwipsPerPoint = 1440 / 72;
} // namespace

RSizeComboBox::RSizeComboBox() : RCorvaneComboBox(kFontSizeSettingId) {}

BOOL RSizeComboBox::Initialize()
{
    if (!RCorvaneComboBox::Initialize())
        return FALSE;
    return SendMessage(CB_INITSTORAGE, kUsualSizeCount, kUsualSizeCount * kUsualSizeText) == CB_ERR ? FALSE
                                                                                                      : TRUE;
}

void RSizeComboBox::SetTargetView(RCorvaneView* view)
{
    RCorvaneComboBox::SetTargetView(view);
    if (!view)
        return;
    try
    {
        RCorvaneDocument* document = view->GetDocument();
        const RFontSizeInfo* info = document ? document->GetFontSizeInfo() : nullptr;
        // Without size information the former list and limits stay in force.
        if (!info)
            return;
        m_nMinimum = info->GetMinSize();
        m_nMaximum = info->GetMaxSize();
        const std::vector<std::int32_t>& sizes = info->GetSizes();
        // The selection is kept by position, not by size: the third entry stays selected whatever
        // it now reads. If the new list is too short for it, CB_SETCURSEL clears the selection.
        const LRESULT current = SendMessage(CB_GETCURSEL);
        SendMessage(CB_RESETCONTENT);
        for (std::size_t index = 0; index < sizes.size(); ++index)
        {
            const std::string text = std::to_string(sizes[index]);
            const LRESULT placed =
                SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
            if (placed == CB_ERR || placed == CB_ERRSPACE)
                ThrowException(kMemory);
        }
        if (current != CB_ERR)
            SendMessage(CB_SETCURSEL, static_cast<WPARAM>(current));
    }
    catch (...)
    {
        // Whatever was thrown is reported as a memory error and goes no further. The limits may be
        // the new ones by then and the list only partly filled.
        ReportException(kMemory);
    }
}

void RSizeComboBox::ShowSetting(const RFontSettings* settings)
{
    if (!settings)
    {
        ShowNothing();
        return;
    }
    EnableWindow(TRUE);
    // Whole division drops fractions of a point: 240 twips show as 12, and so do 250. Differing
    // sizes or a size of 0 give an empty text.
    ShowText(settings->sizeCommon && settings->size != 0 ? std::to_string(settings->size / kTwipsPerPoint)
                                                         : std::string());
}

void RSizeComboBox::ApplySetting(bool useTypedText)
{
    const std::string text = GetSettingText(useTypedText);
    if (text.empty())
        return;
    // Reading stops at the first character that is no digit, so "12.5" counts as 12; text without
    // a leading number counts as 0.
    long points = std::atol(text.c_str());
    if (points < m_nMinimum || points > m_nMaximum)
    {
        RAlert::InformUser(RAlert::FormatAlertString(kSizeOutOfRangeAlert, {m_nMinimum, m_nMaximum}));
        // With limits of 8 and 72, a typed 100 brings the alert, then 72 is put into the field and
        // applied as 72 * 1440 / 72 = 1440 twips.
        points = std::clamp<long>(points, m_nMinimum, m_nMaximum);
        SetWindowText(std::to_string(points).c_str());
    }
    if (RCorvaneView* view = GetView())
        view->SetFontSize(static_cast<int>(points * 1440 / 72));
}
