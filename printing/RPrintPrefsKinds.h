// The print preferences of each kind of project. They differ only in the
// print dialog they will run; the banner kind also starts with its flag set.
#pragma once

#include "printing/RPrintPrefs.h"

class RSignPrintPrefs : public RPrintPrefs
{
};

class RCertificatePrintPrefs : public RPrintPrefs
{
};

class RHalfPageCardPrintPrefs : public RPrintPrefs
{
};

class RLetterheadPrintPrefs : public RPrintPrefs
{
};

class RCalendarPrintPrefs : public RPrintPrefs
{
};

class REnvelopePrintPrefs : public RPrintPrefs
{
};

class RLabelPrintPrefs : public RPrintPrefs
{
};

class RBusinessCardPrintPrefs : public RPrintPrefs
{
};

class RPostCardPrintPrefs : public RPrintPrefs
{
};

class RBannerPrintPrefs : public RPrintPrefs
{
public:
    RBannerPrintPrefs() { m_bBannerFlag = 1; }
};

// The test page prints without a dialog.
class RTestPagePrefs : public RPrintPrefs
{
};

class RPhotoPrintPrefs : public RPrintPrefs
{
};

class RStatementPrintPrefs : public RPrintPrefs
{
};
