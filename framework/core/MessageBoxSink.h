// The one place where the framework shows a modal message and waits for the
// answer. The window layer installs the platform's message box here; until
// then, and in headless runs, messages go to the standard error stream.
#pragma once

#include "framework/text/RMBCString.h"

#include <functional>

// The answers of an alert.
enum YAlertValues : int
{
    kAlertOk = 1,
    kAlertCancel = 2,
    kAlertYes = 3,
    kAlertNo = 4,
};

// The buttons an alert offers; a Retry press answers kAlertOk.
enum class EAlertButtons
{
    kOk,
    kOkCancel,
    kYesNo,
    kRetryCancel,
};

enum class EAlertIcon
{
    kError,
    kWarning,
    kInformation,
    kQuestion,
};

struct RMessageBoxRequest
{
    RMBCString text;
    RMBCString caption;
    EAlertButtons buttons = EAlertButtons::kOk;
    EAlertIcon icon = EAlertIcon::kError;
};

using RAlertMessageSink = std::function<YAlertValues(const RMessageBoxRequest& request)>;

// Installs the sink and answers the one it replaces; an empty sink restores
// the standard error one.
RAlertMessageSink SetMessageBoxSink(RAlertMessageSink sink);

YAlertValues ShowMessageBox(const RMessageBoxRequest& request);

// The sink used when none is installed: writes caption and text to the
// standard error stream and answers the first button, except that Retry and
// Cancel answer Cancel, since nobody can act on a retry without a screen.
YAlertValues StandardErrorMessageBox(const RMessageBoxRequest& request);
