/*
 * Passes a message request to the installed sink, or to the standard error stream when there is
 * none. One shared sink object is swapped by SetMessageBoxSink and read by ShowMessageBox.
 */
#include "framework/core/MessageBoxSink.h"

#include <cstdio>
#include <utility>

namespace
{
RAlertMessageSink& CurrentSink()
{
    // Built on first use, so a sink can be installed even during static initialisation elsewhere.
    static RAlertMessageSink sink;
    return sink;
}
} // namespace

RAlertMessageSink SetMessageBoxSink(RAlertMessageSink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

YAlertValues ShowMessageBox(const RMessageBoxRequest& request)
{
    const RAlertMessageSink& sink = CurrentSink();
    return sink ? sink(request) : StandardErrorMessageBox(request);
}

YAlertValues StandardErrorMessageBox(const RMessageBoxRequest& request)
{
    if (request.caption.IsEmpty())
        std::fprintf(stderr, "%s\n", request.text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    switch (request.buttons)
    {
    case EAlertButtons::kYesNo:
        return kAlertYes;
    case EAlertButtons::kRetryCancel:
        return kAlertCancel;
    case EAlertButtons::kOk:
    case EAlertButtons::kOkCancel:
        break;
    }
    return kAlertOk;
}
