/*
 * Holds the progress of one print run and tells an optional display about each change. StartStatus
 * opens a run, PrintPage and PrintElement count within it, and EndStatus closes it; outside a run
 * the counting calls are ignored.
 */
#include "framework/printing/RPrinterStatus.h"

#include "framework/printing/RCancelPrintingSignal.h"

void RPrinterStatus::StartStatus(const RMBCString& printerName, const RMBCString& title,
                                 RCancelPrintingSignal* cancelSignal, int itemCount, int pageCount)
{
    m_PrinterName = printerName;
    m_Title = title;
    m_pCancelSignal = cancelSignal;
    m_nItemCount = itemCount;
    m_nPageCount = pageCount;
    m_nPagesPrinted = 0;
    m_nElementsPrinted = 0;
    // A start during a running status updates the display already up instead of showing it a
    // second time.
    const bool wasActive = m_bActive;
    m_bActive = true;
    if (!m_pDisplay)
        return;
    if (wasActive)
        m_pDisplay->Changed(*this);
    else
        m_pDisplay->Show(*this);
}

void RPrinterStatus::PrintPage()
{
    if (!m_bActive)
        return;
    ++m_nPagesPrinted;
    Changed();
}

void RPrinterStatus::PrintElement()
{
    if (!m_bActive)
        return;
    ++m_nElementsPrinted;
    Changed();
}

void RPrinterStatus::Reset()
{
    m_nPagesPrinted = 0;
    m_nElementsPrinted = 0;
    Changed();
}

void RPrinterStatus::EndStatus()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    // The signal belongs to the run, so the pointer is dropped with it; IsCancelled then answers
    // false.
    m_pCancelSignal = nullptr;
    if (m_pDisplay)
        m_pDisplay->Hide();
}

bool RPrinterStatus::Cancel()
{
    if (!m_bActive || !m_pCancelSignal)
        return false;
    // The signal is set before the display is told, so the display already sees IsCancelled as
    // true.
    m_pCancelSignal->SetCancelled();
    Changed();
    return true;
}

bool RPrinterStatus::IsCancelled() const
{
    return m_pCancelSignal && m_pCancelSignal->IsCancelled();
}

void RPrinterStatus::Changed()
{
    if (m_bActive && m_pDisplay)
        m_pDisplay->Changed(*this);
}
