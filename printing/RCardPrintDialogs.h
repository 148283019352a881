// The print dialogs of half-page cards (which side prints) and of business
// cards (cut marks between the cards).
#pragma once

#include "printing/RSelectablePreviewPrintDialog.h"
#include "printing/RStandardPreviewPrintDialog.h"

// The side choice reaches the prefs at each data exchange, so the preview can follow a click
// before OK.
class RHalfPageCardPrintDialog : public RStandardPreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1514;
    static constexpr int kFirstSide = 1000;
    static constexpr int kSecondSide = 1001;
    static constexpr UINT kNoteCardTitle = 7510;

    explicit RHalfPageCardPrintDialog(CWnd* parent = nullptr);

    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnSide(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    // Index of the chosen radio button and at the same time the value of the prefs' m_nSide: 0
    // outside, 1 inside.
    int m_nSideChoice = 0;
};

class RBusinessCardPrintDialog : public RSelectablePreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1515;
    static constexpr int kCutMarks = 2021;
    static constexpr RCaptionedOption kCutMarksOption{kCutMarks, 1228};
    // Sticky notes print without cut marks.
    static constexpr int kNotesType = 30;
    static constexpr UINT kNotesTitle = 27870;
    static constexpr UINT kNotesHelpId = 1606;

    explicit RBusinessCardPrintDialog(CWnd* parent = nullptr);

    // May be called repeatedly: the first call loads the choice from the prefs, later ones write
    // the dialog's choice to them.
    void AttachPrintPrefs(RPrintPrefs& prefs) override;
    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnCutMarks(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    // Set by the first attach, so that later ones do not reload the choice.
    bool m_bAttached = false;
    // An int because DDX_Check exchanges the check state through one.
    int m_bCutMarks = 0;
};
