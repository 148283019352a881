// The dialogs in which the user shows how envelopes and statement sheets go
// into the printer: a row of position pictures to pick from, and for
// envelopes two toggles that change the row and the feed option. Each edits
// its own copy of the position; the caller takes it over on OK only.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "platform/gdi/GdiClasses.h"
#include "printing/CaptionedOptions.h"
#include "printing/RFeedPositionTables.h"

#include <array>
#include <span>

// What both feed dialogs share: the font, OK and Cancel faces and the picture
// frames behind the position buttons.
class RFeedDialogBase : public RBitmapBackDlg
{
public:
    static constexpr UINT kFrameBitmap = 22053;
    static constexpr int kCaption = 1202;
    static constexpr UINT kOkBitmaps[3] = {22206, 22204, 22205};
    static constexpr UINT kCancelBitmaps[3] = {22212, 22210, 22211};

    explicit RFeedDialogBase(UINT templateId, CWnd* parent);
    ~RFeedDialogBase() override;

protected:
    // Font on the given controls, button faces and frames; the derived dialog shows its pictures after.
    void InitFeedControls(std::span<const int> fontControls, std::span<const int> frames);
    // Shows one picture per button and checks the given one (none when empty).
    void ShowButtonPictures(std::span<const int> buttons, std::span<const UINT> pictures, int checked);
    void DoDataExchange(CDataExchange* exchange) override;

    bool m_bBitmapButtons = false;

private:
    CFont m_Font;
    CBitmap m_Frame;
    std::array<CBitmap, RFeedChoice::kButtons> m_Pictures;
    RBitmapButton m_OkButton;
    RBitmapButton m_CancelButton;
};

class RFeedPositionDialog : public RFeedDialogBase
{
public:
    static constexpr UINT kTemplateId = 1523;
    static constexpr UINT kHelpId = 1523;
    static constexpr int kToggleB = 1016;
    static constexpr int kToggleA = 1025;
    static constexpr int kOptionOn = 1004;
    static constexpr int kOptionOff = 1005;
    static constexpr RCaptionedOption kToggleBOption{kToggleB, 1229};
    static constexpr RCaptionedOption kToggleAOption{kToggleA, 1230};
    static constexpr RCaptionedOption kOptionOnOption{kOptionOn, 1231};
    static constexpr RCaptionedOption kOptionOffOption{kOptionOff, 1232};
    static constexpr std::array<int, RFeedChoice::kButtons> kButtons{1003, 1006, 1008, 1010, 1012, 1014};
    static constexpr std::array<int, RFeedChoice::kButtons> kFrames{1002, 1007, 1009, 1011, 1013, 1015};

    RFeedPositionDialog(int feedPosition, int feedOption, CWnd* parent = nullptr);

    int GetFeedPosition() const { return m_Choice.GetCode(); }
    int GetFeedOption() const { return m_Choice.GetOption(); }

    BOOL OnInitDialog() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    LRESULT OnPositionButton(const MSG& message);
    LRESULT OnToggleA(const MSG& message);
    LRESULT OnToggleB(const MSG& message);
    LRESULT OnOptionOn(const MSG& message);
    LRESULT OnOptionOff(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void RefreshImages();
    bool IsChecked(int id) const;

    RFeedChoice m_Choice;
};

class RStatementFeedPositionDialog : public RFeedDialogBase
{
public:
    static constexpr UINT kTemplateId = 11423;
    static constexpr std::array<int, 3> kButtons{1003, 1006, 1008};
    static constexpr std::array<int, 3> kFrames{1002, 1007, 1009};

    explicit RStatementFeedPositionDialog(int feedPosition, CWnd* parent = nullptr);

    int GetFeedPosition() const { return m_nFeedPosition; }

    BOOL OnInitDialog() override;

protected:
    LRESULT OnPositionButton(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void RefreshImages();

    int m_nFeedPosition;
};
