// The print dialogs of signs and calendars: a poster size that prints each
// page enlarged over a square of sheets, and for signs a mirror option.
#pragma once

#include "printing/RStandardPreviewPrintDialog.h"

class RPosterPrintDialog : public RStandardPreviewPrintDialog
{
public:
    static constexpr int kPosterSize = 2017;

    void AttachPrintPrefs(RPrintPrefs& prefs) override;
    BOOL OnInitDialog() override;
    int GetPosterSizeIndex() const { return m_nPosterSizeIndex; }

protected:
    RPosterPrintDialog(UINT templateId, const std::vector<DialogItemTemplate>& ownControls, SHORT height,
                       CWnd* parent);
    // The poster size and the sheets it takes, as the kinds store them.
    void WritePosterSize(RPrintPrefs& prefs) const;
    LRESULT OnPosterSizeChange(const MSG& message);

    int m_nPosterSizeIndex = 0;

private:
    bool m_bAttached = false;
};

class RSignPrintDialog : public RPosterPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1509;
    static constexpr int kMirror = 1000;
    static constexpr RCaptionedOption kMirrorOption{kMirror, 1227};
    // The online greeting is sent, not printed large or mirrored.
    static constexpr int kGreetingType = 74;
    static constexpr UINT kGreetingTitle = 27871;
    static constexpr UINT kGreetingHelpId = 1605;

    explicit RSignPrintDialog(CWnd* parent = nullptr);

    void AttachPrintPrefs(RPrintPrefs& prefs) override;
    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnMirror(const MSG& message);
    LRESULT OnSignPosterSizeChange(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    bool IsGreeting() const;

    int m_bMirror = 0;
};

class RCalendarPrintDialog : public RPosterPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1512;

    explicit RCalendarPrintDialog(CWnd* parent = nullptr);

    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;

protected:
    DECLARE_MESSAGE_MAP()
};
