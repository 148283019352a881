// The headline editor: edits a headline's text and look on a private preview
// headline, never on the headline it was opened on. After OK the opener asks
// for a new headline built from the preview and puts it in place itself.
#pragma once

#include "editors/headline/RHeadlineEdit.h"
#include "editors/headline/RHeadlineFont.h"
#include "editors/headline/RHeadlineReadyMades.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapColorButton.h"
#include "framework/controls/RBitmapStatic.h"
#include "framework/graphics/RColor.h"
#include "framework/text/RMBCString.h"
#include "platform/dialogs/CString.h"

#include <cstdint>
#include <memory>

class RArchive;
class RComponentDocument;
class RDocument;
class RHeadlineInterface;
class RHeadlinePreviewDocument;
class RHeadlinePreviewView;
struct RHeadlineData;

class RHeadlineDlg : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 14100;
    static constexpr UINT kTextTimer = 100;
    static constexpr UINT kTextTimerPeriod = 1000;
    static constexpr int kPreviewControl = 1004;
    static constexpr UINT kCannotOpenAlert = 10333;
    static constexpr int kReadyMadeGrid = 1005;

    // The ready-made chosen when a headline was made, kept with it so that
    // editing it again selects that ready-made.
    struct RHeadlineContextData
    {
        virtual ~RHeadlineContextData() = default;
        virtual void Write(RArchive& archive) const;
        // Throws kDataFormatInvalid when the record is short.
        virtual void Read(RArchive& archive);

        std::uint16_t firstNumber = 0;
        std::uint16_t secondNumber = 0;
        RMBCString name;
        std::uint16_t keptNumber = 0;
    };

    // edited: null for a new headline.
    explicit RHeadlineDlg(RComponentDocument* edited);
    ~RHeadlineDlg() override;

    // After OK: a new headline for the document (null: the framework's
    // default size), not yet added to it; null when the new component has
    // no headline interface.
    std::unique_ptr<RComponentDocument> CreateComponent(RDocument* document);

    RComponentDocument* GetEditedComponent() const { return m_pEdited; }
    // The private headline the dialog edits, while it is open.
    RComponentDocument* GetPreviewComponent() const { return m_pPreviewComponent; }
    RHeadlineEdit& GetEdit() { return m_Edit; }
    RHeadlineFont& GetFontPanel() { return m_Font; }
    RHeadlineReadyMades& GetReadyMades() { return m_ReadyMades; }
    const RHeadlineContextData& GetContextData() const { return m_ContextData; }
    const RColor& GetFaceColor() const { return m_FaceColor; }
    const RSolidColor& GetOutlineColor() const { return m_OutlineColor; }
    const RColor& GetShadowColor() const { return m_ShadowColor; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

    LRESULT OnChangeText(const MSG& message);
    LRESULT OnKillFocusText(const MSG& message);
    LRESULT OnFontChanged(const MSG& message);
    LRESULT OnFaceColor(const MSG& message);
    LRESULT OnOutlineColor(const MSG& message);
    LRESULT OnShadowColor(const MSG& message);
    LRESULT OnReadyMadeSelChange(const MSG& message);
    LRESULT OnReadyMadeDoubleClick(const MSG& message);
    LRESULT OnTimer(const MSG& message);
    LRESULT OnDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void CreatePreview();
    void UpdateControls();
    void ShowColorButtons();
    void UpdatePreview();
    void FlushText();
    // Runs the colour dialog on the colour; true with the chosen one.
    bool ChooseColor(RColor& color);
    void AfterColorChange();
    void SelectRecordedReadyMade();

    CString m_Text;
    RHeadlineEdit m_Edit;
    RBitmapStatic m_Labels[4];
    RBitmapColorButton m_FaceButton;
    RBitmapColorButton m_OutlineButton;
    RBitmapColorButton m_ShadowButton;
    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
    RHeadlineFont m_Font;
    RHeadlineReadyMades m_ReadyMades;
    RHeadlineContextData m_ContextData;
    std::uintptr_t m_uTextTimer = 0;
    bool m_fLastMultiLine = false;
    bool m_fLastVertical = false;
    std::unique_ptr<RHeadlinePreviewDocument> m_pPreviewDocument;
    std::unique_ptr<RHeadlinePreviewView> m_pPreviewView;
    RComponentDocument* m_pPreviewComponent = nullptr;
    std::unique_ptr<RHeadlineInterface> m_pHeadline;
    std::unique_ptr<RHeadlineData> m_pSavedData;
    RComponentDocument* m_pEdited;
    CFont m_DialogFont;
    RColor m_FaceColor;
    RSolidColor m_OutlineColor;
    RColor m_ShadowColor;
    bool m_fOutlineColorShown = false;
    bool m_fShadowColorShown = false;
};
