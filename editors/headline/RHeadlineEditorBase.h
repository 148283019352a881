// What both headline editors share: the text edit with its timer, the live
// preview of a private headline, the ready-made grid and the new headline
// built from the preview after OK. The edited headline itself is never
// touched; the opener puts the new one in its place.
#pragma once

#include "editors/headline/RHeadlineEdit.h"
#include "editors/headline/RHeadlineFont.h"
#include "editors/headline/RHeadlineReadyMades.h"
#include "framework/controls/RBitmapBackDlg.h"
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

class RHeadlineEditorBase : public RBitmapBackDlg
{
public:
    static constexpr UINT kTextTimer = 100;
    static constexpr UINT kTextTimerPeriod = 1000;
    static constexpr int kTextEdit = 1000;
    static constexpr int kPreviewControl = 1004;
    static constexpr int kReadyMadeGrid = 1005;
    static constexpr UINT kCannotOpenAlert = 10333;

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

    // edited: null for a new headline. The preview's single-line frame is
    // 0.37 of its height tall, or with previewFromWidth 0.37 of its width.
    RHeadlineEditorBase(UINT templateId, RComponentDocument* edited, bool previewFromWidth = false);
    ~RHeadlineEditorBase() override;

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

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    // Keeps the pending text and the chosen ready-made, then closes.
    void OnOK() override;

    LRESULT OnChangeText(const MSG& message);
    // The font panel's change: the preview takes it and no longer matches a ready-made.
    LRESULT OnFontChanged(const MSG& message);
    LRESULT OnTimer(const MSG& message);
    LRESULT OnDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

    // Throws when the preview cannot be made.
    void CreatePreview();
    // The font panel over its placeholder; throws when it cannot be made.
    void CreateFontPanel();
    // Fills the grid for the edited type and selects the recorded ready-made.
    void FillReadyMades();
    void UpdatePreview();
    // The text waiting for its timer goes to the preview now.
    void FlushText();
    // The selected ready-made's look on the preview, keeping the words;
    // false when nothing is selected.
    bool ApplySelectedReadyMade();
    int GetTextDirection() const;
    bool IsVertical() const { return GetTextDirection() >= 4; }
    // A vertical headline holds one line.
    void LimitLines();

    CString m_Text;
    RHeadlineEdit m_Edit;
    RHeadlineReadyMades m_ReadyMades;
    RHeadlineFont m_Font;
    std::unique_ptr<RHeadlineInterface> m_pHeadline;
    RComponentDocument* m_pPreviewComponent = nullptr;
    std::unique_ptr<RHeadlinePreviewView> m_pPreviewView;

private:
    void SelectRecordedReadyMade();

    RHeadlineContextData m_ContextData;
    bool m_fPreviewFromWidth;
    std::uintptr_t m_uTextTimer = 0;
    bool m_fLastMultiLine = false;
    bool m_fLastVertical = false;
    std::unique_ptr<RHeadlinePreviewDocument> m_pPreviewDocument;
    std::unique_ptr<RHeadlineData> m_pSavedData;
    RComponentDocument* m_pEdited;
};
