// The print dialogs of envelopes and statement sheets: beside the preview
// they picture how the sheet goes into the printer, and their feed button
// opens the feed position dialog. The chosen position follows the preview at
// once and stays with the project even when the print is cancelled.
#pragma once

#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"
#include "platform/gdi/GdiClasses.h"
#include "printing/RStandardPreviewPrintDialog.h"

#include <optional>

class RFeedPrintDialog : public RStandardPreviewPrintDialog
{
public:
    // The one envelope project whose feed is fixed: it prints as a fold-your-own template.
    static constexpr int kFixedFeedProjectType = 27;
    static constexpr int kFixedFeedPosition = 6;
    static constexpr UINT kFeedButtonBitmaps[3] = {22269, 22267, 22268};
    static constexpr UINT kFrameBitmap = 22053;

    struct RControls
    {
        int picture;
        int frame;
        int button;
        int caption;
    };

    void AttachPrintPrefs(RPrintPrefs& prefs) override;
    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;
    void KeepSettingsOnCancel(RPrintPrefs& prefs) override;
    void RefreshPreview() override;
    virtual UINT GetFeedBitmapId() const = 0;

    BOOL OnInitDialog() override;

    int GetFeedPosition() const { return m_eFeedPosition; }
    int GetFeedOption() const { return m_bFeedOption; }

protected:
    RFeedPrintDialog(UINT templateId, const RControls& controls, int initialFeed, CWnd* parent);

    // Runs the kind's feed position dialog on a copy; the new position and option on OK.
    struct RFeed
    {
        int position;
        int option;
    };
    virtual std::optional<RFeed> RunFeedDialog() = 0;
    // Whether the stored position replaces the dialog's on attaching.
    virtual bool TakesStoredFeed(int stored) const;

    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnFeedButton(const MSG& message);

    int m_eFeedPosition;
    int m_nSide = 0;
    int m_bFeedOption = 1;

private:
    bool HasFixedFeed() const;
    void ShowFeedPicture();

    RControls m_Controls;
    bool m_bFeedButtonBitmaps = false;
    RBitmapButton m_FeedButton;
    RBitmapStatic m_FeedCaption;
    CBitmap m_Frame;
    CBitmap m_Picture;
};

class REnvelopePrintDialog : public RFeedPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1517;
    static constexpr RControls kControls{1015, 1016, 1017, 1193};

    explicit REnvelopePrintDialog(CWnd* parent = nullptr);
    UINT GetFeedBitmapId() const override;

protected:
    std::optional<RFeed> RunFeedDialog() override;

    DECLARE_MESSAGE_MAP()
};

class RStatementPrintDialog : public RFeedPrintDialog
{
public:
    static constexpr UINT kTemplateId = 11422;
    static constexpr RControls kControls{1251, 1250, 1249, 1252};

    explicit RStatementPrintDialog(CWnd* parent = nullptr);
    UINT GetFeedBitmapId() const override;

protected:
    std::optional<RFeed> RunFeedDialog() override;
    // A statement keeps its own first code unless a statement code was stored.
    bool TakesStoredFeed(int stored) const override;

    DECLARE_MESSAGE_MAP()
};
