// The calendar day editors of daily, weekly and monthly calendars: each
// edits a copy of one day's cell contents in place. A rich-text box with
// face, size, bold, italic, underline and colour, and beside it the day's
// cell drawn as the calendar draws it, brought up to date once a second
// and after every format change.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapColorButton.h"
#include "framework/controls/RIndeterminateCheckBox.h"
#include "framework/graphics/RColor.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RPoint.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/GdiClasses.h"

#include <functional>
#include <memory>
#include <vector>

class IComponentInfo;
class RCalendarQuery;
class RComponentDocument;
class RDayPreviewController;
class RFontSizeInfo;
struct RCellContents;

class REditGenericDayDialog : public RBitmapBackDlg
{
public:
    static constexpr int kFaceBox = 1001;
    static constexpr int kSizeBox = 1002;
    static constexpr int kBoldBox = 1003;
    static constexpr int kItalicBox = 1004;
    static constexpr int kUnderlineBox = 1005;
    static constexpr int kColorButton = 1007;
    static constexpr int kTextPlaceholder = 1008;
    static constexpr int kColorFromScratch = 1012;
    static constexpr int kTextBox = 2000;
    static constexpr UINT kUpdateTimer = 1;
    static constexpr UINT kUpdatePeriod = 1000; // ms
    static constexpr int kMostCharacters = 512;
    // The face every machine can show, through the font map.
    static constexpr const char* kFallbackFace = "Times New Roman";

    REditGenericDayDialog(UINT templateId, CWnd* parent);
    ~REditGenericDayDialog() override;

    // Inputs set before DoModal; the caller owns them. The query is the
    // calendar's cell service: it lays out and draws the day's cell for a
    // calendar of the reference size, in the calendar's units. The size
    // information is the project document's (none: the size box stays empty).
    void SetCellContents(RCellContents* contents) { m_pContents = contents; }
    void SetQuery(RCalendarQuery* query) { m_pQuery = query; }
    void SetReferenceSize(const RIntSize& size) { m_ReferenceSize = size; }
    void SetComponentInfo(IComponentInfo* info) { m_pInfo = info; }
    void SetFontSizeInfo(const RFontSizeInfo* info) { m_pSizeInfo = info; }

    RCellContents* GetCellContents() const { return m_pContents; }
    RCalendarQuery* GetQuery() const { return m_pQuery; }
    const RIntSize& GetReferenceSize() const { return m_ReferenceSize; }
    RDayPreviewController* GetPreview() const { return m_pPreview.get(); }
    CWnd* GetTextBox() const { return m_pTextBox.get(); }
    const RMBCString& GetDefaultFace() const { return m_DefaultFace; }
    int GetTint() const { return m_nTint; }

    BOOL OnInitDialog() override;

    // The day's graphic. No control offers them; the program's component
    // editing makes the graphic that editing gives.
    using YGraphicEditor = std::function<std::unique_ptr<RComponentDocument>(RComponentDocument& placeholder)>;
    void SetGraphicEditor(YGraphicEditor editor) { m_GraphicEditor = std::move(editor); }
    virtual void OnChooseColorFromScratch();
    virtual void OnChooseColorFromCurrent();
    virtual void OnEditGraphic();
    virtual void OnRemoveGraphic();
    // Tint = (10 - the tint choice) x 10 percent.
    virtual void OnApplyTint(int tintChoice);
    // The graphic of the list's chosen result; nothing without one.
    virtual void OnTakeGraphicFromList();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;

    // The text box's text into the preview; failures are swallowed unless
    // asked for, when the code is answered (0: saved).
    YException SaveText(bool report = false);
    void ShowInPreview();

    LRESULT OnToggleEffect(const MSG& message);
    LRESULT OnFaceChosen(const MSG& message);
    LRESULT OnSizeChosen(const MSG& message);
    LRESULT OnSizeFocus(const MSG& message);
    LRESULT OnSizeLosesFocus(const MSG& message);
    LRESULT OnFaceFocus(const MSG& message);
    LRESULT OnFaceLosesFocus(const MSG& message);
    LRESULT OnTextChanged(const MSG& message);
    LRESULT OnSelectionChanged(const MSG& message);
    LRESULT OnColorFromCurrent(const MSG& message);
    LRESULT OnColorFromScratch(const MSG& message);
    LRESULT OnTimer(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void SetupFaceBox();
    void SetupSizeBox();
    void CreateTextBox();
    void LoadText();
    void UpdateControls();
    void ApplyFormat(CHARFORMAT& format);
    void ApplySize(int points);
    void ChooseColor(const RColor* start);
    void StopTimer();
    void FinishGraphicChange();

    RCellContents* m_pContents = nullptr;
    RCalendarQuery* m_pQuery = nullptr;
    RIntSize m_ReferenceSize;
    IComponentInfo* m_pInfo = nullptr;
    const RFontSizeInfo* m_pSizeInfo = nullptr;

    std::unique_ptr<RDayPreviewController> m_pPreview;
    RBitmapColorButton m_ColorButton;
    RIndeterminateCheckBox m_Bold;
    RIndeterminateCheckBox m_Italic;
    RIndeterminateCheckBox m_Underline;
    CWnd m_SizeBox;
    CWnd m_FaceBox;
    int m_nTint = 100;
    int m_nMinSize = 0;
    int m_nMaxSize = 0;
    int m_nDefaultSize = 0;
    int m_nTypedSize = -1;
    RMBCString m_DefaultFace;
    std::uintptr_t m_Timer = 0;
    bool m_fTextChanged = false;
    std::unique_ptr<CWnd> m_pTextBox;
    // The graphic list's chosen result; nothing fills it yet.
    std::unique_ptr<RComponentDocument> m_pListGraphic;
    YGraphicEditor m_GraphicEditor;
    // Bit 0: the size box has the focus; bit 1: the face box has.
    std::uint32_t m_ComboFocus = 0;
};

// The dialogs of each calendar kind: their template, the labels' font and
// the skinned OK and Cancel buttons.
class RDayDialogWithLabels : public REditGenericDayDialog
{
public:
    RDayDialogWithLabels(UINT templateId, std::vector<int> labels, CWnd* parent)
        : REditGenericDayDialog(templateId, parent), m_Labels(std::move(labels))
    {
    }
    BOOL OnInitDialog() override;

private:
    std::vector<int> m_Labels;
    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
    CFont m_LabelFont;
};

class REditDailyDayDialog : public RDayDialogWithLabels
{
public:
    static constexpr UINT kTemplateId = 1538;
    explicit REditDailyDayDialog(CWnd* parent)
        : RDayDialogWithLabels(kTemplateId, {1208, 1209, 1210, 1211, 1207, 1206, 1194}, parent)
    {
    }
};

class REditWeeklyDayDialog : public RDayDialogWithLabels
{
public:
    static constexpr UINT kTemplateId = 1537;
    explicit REditWeeklyDayDialog(CWnd* parent)
        : RDayDialogWithLabels(kTemplateId, {1203, 1014, 1208, 1209, 1210, 1211, 1207, 1206, 1194}, parent)
    {
    }
};

// Adds the check box that marks the day. It marks the calendar at once, so
// the preview shows it; Cancel and closing put the mark back as it was.
class REditMonthlyDayDialog : public RDayDialogWithLabels
{
public:
    static constexpr UINT kTemplateId = 1536;
    static constexpr int kMarkBox = 1021;
    explicit REditMonthlyDayDialog(CWnd* parent)
        : RDayDialogWithLabels(kTemplateId, {1208, 1209, 1210, 1211, 1206, 1194, kMarkBox}, parent)
    {
    }
    BOOL OnInitDialog() override;

protected:
    void OnCancel() override;
    LRESULT OnMarkClicked(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    bool m_fMarkedAtStart = false;
};
