/*
 * Builds each option as two dialog items, a button and a notifying static, and uses the same id
 * pairs later to turn the static's click notifications into clicks on the button.
 */
#include "printing/CaptionedOptions.h"

#include "platform/controls/ControlDefs.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

namespace
{
constexpr SHORT kBoxWidth = 10;
constexpr SHORT kCaptionGap = 2;
constexpr SHORT kRowHeight = 10;
} // namespace

std::vector<DialogItemTemplate> MakeCaptionedOption(RCaptionedOption ids, SHORT x, SHORT y, SHORT cx, DWORD style,
                                                    const char* text)
{
    const auto captionLeft = static_cast<SHORT>(x + kBoxWidth + kCaptionGap);
    // The caption takes what the box and gap leave: with x 5 and cx 100 it starts at 17 and is 88
    // wide, ending at 105. Without SS_NOTIFY the static would send no STN_CLICKED for
    // ForwardCaptionClick to act on.
    return {MakeChildItem("Button", ids.option, x, y, kBoxWidth, kRowHeight, style),
            MakeChildItem("Static", ids.caption, captionLeft, y, static_cast<SHORT>(cx - kBoxWidth - kCaptionGap),
                          kRowHeight, SS_LEFT | SS_NOTIFY, text)};
}

bool ForwardCaptionClick(HWND dialog, WPARAM wParam, const std::vector<RCaptionedOption>& options)
{
    const WORD code = HIWORD(wParam);
    if (code != STN_CLICKED && code != STN_DBLCLK)
        return false;
    for (const RCaptionedOption& each : options)
    {
        if (each.caption != LOWORD(wParam))
            continue;
        const HWND option = ::GetDlgItem(dialog, each.option);
        if (option && ::IsWindowEnabled(option))
            ::SendMessage(option, BM_CLICK, 0, 0);
        // A caption whose option is disabled or absent still counts as handled, though nothing is
        // clicked.
        return true;
    }
    return false;
}

WORD CaptionOf(int option, const std::vector<RCaptionedOption>& options)
{
    for (const RCaptionedOption& each : options)
        if (each.option == option)
            return each.caption;
    return 0;
}
