// The print preferences of each kind of project. Each runs the print dialog
// of its kind; the banner kind also starts with its flag set, and the test
// page prints without a dialog.
#pragma once

#include "printing/RPrintPrefs.h"

// Like the other classes here that declare just a destructor and CreatePrintDialog, this one keeps
// the base class's RunPrintDialog. The dialog it creates is the whole difference between it and
// its siblings, so a further kind of this sort needs no more than its own CreatePrintDialog
// override.
class RSignPrintPrefs : public RPrintPrefs
{
public:
    ~RSignPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RCertificatePrintPrefs : public RPrintPrefs
{
public:
    ~RCertificatePrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RHalfPageCardPrintPrefs : public RPrintPrefs
{
public:
    ~RHalfPageCardPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RLetterheadPrintPrefs : public RPrintPrefs
{
public:
    ~RLetterheadPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RCalendarPrintPrefs : public RPrintPrefs
{
public:
    ~RCalendarPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class REnvelopePrintPrefs : public RPrintPrefs
{
public:
    ~REnvelopePrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RLabelPrintPrefs : public RPrintPrefs
{
public:
    ~RLabelPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RBusinessCardPrintPrefs : public RPrintPrefs
{
public:
    ~RBusinessCardPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RPostCardPrintPrefs : public RPrintPrefs
{
public:
    ~RPostCardPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RBannerPrintPrefs : public RPrintPrefs
{
public:
    // The flag belongs to the base class, so it cannot go in an initializer list. Setting it in
    // the body, after the base constructor has run, also lets this 1 win over whatever the base
    // put there.
    RBannerPrintPrefs() { m_bBannerFlag = 1; }
    ~RBannerPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RPhotoPrintPrefs : public RPrintPrefs
{
public:
    ~RPhotoPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RStatementPrintPrefs : public RPrintPrefs
{
public:
    ~RStatementPrintPrefs() override = default;
    RGenericPrintDialog* CreatePrintDialog() override;
};

class RTestPagePrefs : public RPrintPrefs
{
public:
    ~RTestPagePrefs() override = default;
    // Answers true at once, without creating a dialog or calling the base version, so printing
    // goes ahead on the preferences as they already stand.
    bool RunPrintDialog() override { return true; }
    // The base class is named explicitly because an unqualified call would come straight back to
    // this override and never end.
    RGenericPrintDialog* CreatePrintDialog() override { return RPrintPrefs::CreatePrintDialog(); }
};
