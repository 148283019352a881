/*
 * Gives each kind of project its own print dialog: every override names a dialog class and leaves
 * the making to CreateAttached. RPrintPrefs::RunPrintDialog calls the override, runs the dialog
 * and deletes it.
 */
#include "printing/RPrintPrefsKinds.h"

#include "printing/RKindPrintDialogs.h"

namespace
{

// TDialog must derive from RGenericPrintDialog and accept a null constructor argument. The caller
// owns the result.
template <class TDialog>
RGenericPrintDialog* CreateAttached(RPrintPrefs& prefs)
{
    auto* dialog = new TDialog(nullptr);
    // Attached before it is handed out, because RunPrintDialog goes straight on to DoModal.
    dialog->AttachPrintPrefs(prefs);
    return dialog;
}

} // namespace

RGenericPrintDialog* RSignPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RSignPrintDialog>(*this);
}

RGenericPrintDialog* RCertificatePrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RCertificatePrintDialog>(*this);
}

RGenericPrintDialog* RHalfPageCardPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RHalfPageCardPrintDialog>(*this);
}

RGenericPrintDialog* RLetterheadPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RLetterheadPrintDialog>(*this);
}

RGenericPrintDialog* RCalendarPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RCalendarPrintDialog>(*this);
}

RGenericPrintDialog* REnvelopePrintPrefs::CreatePrintDialog()
{
    return CreateAttached<REnvelopePrintDialog>(*this);
}

RGenericPrintDialog* RLabelPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RLabelPrintDialog>(*this);
}

RGenericPrintDialog* RBusinessCardPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RBusinessCardPrintDialog>(*this);
}

RGenericPrintDialog* RPostCardPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RPostCardPrintDialog>(*this);
}

RGenericPrintDialog* RBannerPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RBannerPrintDialog>(*this);
}

RGenericPrintDialog* RPhotoPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RPhotoPrintDialog>(*this);
}

// A kind without such an override would inherit the base's null, and its RunPrintDialog would
// answer false without showing a dialog.
RGenericPrintDialog* RStatementPrintPrefs::CreatePrintDialog()
{
    return CreateAttached<RStatementPrintDialog>(*this);
}
