// The base of every project print dialog: the printer list (the print
// manager's printers, the PDF printer among them), copies with their spin
// button, printer setup, OK and Cancel, four captions and a preview that the
// project draws through a print job. It writes the user's choices into the
// print preferences it is attached to; the kinds add their own options and
// the preview dialogs their preview control.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"
#include "framework/printing/RPrinter.h"
#include "framework_templates/RRect.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/resources/DialogTemplate.h"
#include "printing/CaptionedOptions.h"

#include <vector>

class RBitmapImage;
class RPreviewCtrl;
class RPrintPrefs;

class RGenericPrintDialog : public RBitmapBackDlg
{
public:
    static constexpr int kSetupButton = 2001;
    static constexpr int kCopiesSpin = 2005;
    static constexpr int kCopiesEdit = 2006;
    static constexpr int kPrinterList = 2009;
    static constexpr int kPreview = 2010;
    static constexpr int kSelectAllButton = 2019;
    static constexpr int kCaptions[4] = {1192, 1191, 1194, 2004};
    static constexpr UINT kScaleWarning = 7149;
    static constexpr UINT kSecondWarning = 7151;
    static constexpr UINT kCloseCaption = 7501;
    static constexpr int kMinCopies = 1;
    static constexpr int kMaxCopies = 200;
    // Bitmaps of OK, Cancel and setup: up, down, focus.
    static constexpr UINT kOkBitmaps[3] = {22230, 22228, 22229};
    static constexpr UINT kCancelBitmaps[3] = {22209, 22207, 22208};
    static constexpr UINT kSetupBitmaps[3] = {22233, 22231, 22232};

    RGenericPrintDialog(UINT templateId, CWnd* parent);
    ~RGenericPrintDialog() override;

    // Remembers the preferences and writes the dialog's copies and outline flag into them.
    virtual void AttachPrintPrefs(RPrintPrefs& prefs);
    virtual void ApplyToPrintPrefs(RPrintPrefs& prefs);
    // What a cancelled dialog still hands over; nothing in the base.
    virtual void KeepSettingsOnCancel(RPrintPrefs& prefs);
    virtual void GetPreviewRect(RIntRect& rect);
    virtual LRESULT OnPrinterListChanged(WPARAM wParam, LPARAM lParam);
    virtual void FillPrinterList();
    // A preview that fails leaves the control blank; the failure is shown once per dialog.
    virtual void UpdatePreview(bool changePrinter);
    virtual void RefreshPreview();
    virtual RPreviewCtrl* GetPreviewCtrl() = 0;
    virtual void PreferPaper(RPrinter::EPaperSize& outPaper, RPrinter::EOrientation& outOrientation);
    void PreferPaper();

    BOOL OnInitDialog() override;

    int GetCopies() const { return m_nCopies; }
    RPrintPrefs* GetPrintPrefs() const { return m_pPrefs; }
    RBitmapImage* GetPreviewBitmap() const { return m_pPreviewBitmap; }

protected:
    // Whatever the dialog lays out again for its preview or its printer, the
    // project window behind it stays at the user's zoom and scroll position.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A kind's own controls, placed from the top-left of its band (dialog units).
    void AddKindControls(const std::vector<DialogItemTemplate>& items, SHORT height);
    // A select-all button below the preview, kept whatever the kind adds.
    void AddSelectAllButton();
    // An option a particular project type does without: disabled and hidden,
    // with its caption.
    void HideOption(int id);
    // The kind's options that have captions of their own.
    void SetCaptionedOptions(std::vector<RCaptionedOption> options) { m_CaptionedOptions = std::move(options); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The kind's own title for a particular project type, and its help id.
    void SetKindTitle(UINT stringId, UINT helpId);

    void DoDataExchange(CDataExchange* exchange) override;
    void UpdateControls();

    LRESULT OnPrinterSelChange(const MSG& message);
    LRESULT OnPrinterSetup(const MSG& message);
    LRESULT OnCopiesSpin(const MSG& message);

    int m_bColoringBook = 0;
    int m_nCopies = 1;
    std::uint8_t m_bMergeList = 0;
    RBitmapImage* m_pPreviewBitmap = nullptr;
    RPrintPrefs* m_pPrefs = nullptr;
    RBitmapStatic m_Captions[4];
    CFont m_Font;
    RBitmapButton m_OkButton;
    RBitmapButton m_SetupButton;
    RBitmapButton m_CancelButton;
    bool m_bBitmapButtons = false;

    DECLARE_MESSAGE_MAP()

private:
    bool m_bPreviewFailureShown = false;
    std::vector<DialogItemTemplate> m_KindItems;
    SHORT m_KindHeight = 0;
    bool m_bSelectAllButton = false;
    std::vector<RCaptionedOption> m_CaptionedOptions;
};
