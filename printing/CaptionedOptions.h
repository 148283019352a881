// Options whose words are a caption of their own beside the box, as the print
// dialogs lay them out. A click or double-click on the caption acts as a
// click on its option.
#pragma once

#include "platform/resources/DialogTemplate.h"

#include <vector>

struct RCaptionedOption
{
    WORD option;
    WORD caption;
};

// The option's box (a check box or radio button without words) and its
// caption to the right of it, together cx wide.
std::vector<DialogItemTemplate> MakeCaptionedOption(RCaptionedOption ids, SHORT x, SHORT y, SHORT cx, DWORD style,
                                                    const char* text);

// Clicks the enabled option whose caption the command says was clicked; true
// when it was such a click.
bool ForwardCaptionClick(HWND dialog, WPARAM wParam, const std::vector<RCaptionedOption>& options);

// The caption of option, or 0.
WORD CaptionOf(int option, const std::vector<RCaptionedOption>& options);
