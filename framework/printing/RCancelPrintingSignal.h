// The flag a print run checks between items: set by whoever offers the user a
// Cancel (the status display), read by the printer surface.
#pragma once

class RCancelPrintingSignal
{
public:
    void SetCancelled() { m_bCancelled = true; }
    bool IsCancelled() const { return m_bCancelled; }

private:
    bool m_bCancelled = false;
};
