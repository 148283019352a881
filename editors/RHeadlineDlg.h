// The headline editor: edits a headline's text and look on a private preview
// headline, never on the headline it was opened on. After OK the opener asks
// for a new headline built from the preview and puts it in place itself.
#pragma once

#include "editors/headline/RHeadlineEditorBase.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapColorButton.h"
#include "framework/controls/RBitmapStatic.h"
#include "framework/graphics/RColor.h"

class RHeadlineDlg : public RHeadlineEditorBase
{
public:
    static constexpr UINT kTemplateId = 14100;

    // edited: null for a new headline.
    explicit RHeadlineDlg(RComponentDocument* edited);
    ~RHeadlineDlg() override;

    const RColor& GetFaceColor() const { return m_FaceColor; }
    const RSolidColor& GetOutlineColor() const { return m_OutlineColor; }
    const RColor& GetShadowColor() const { return m_ShadowColor; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    LRESULT OnKillFocusText(const MSG& message);
    LRESULT OnFaceColor(const MSG& message);
    LRESULT OnOutlineColor(const MSG& message);
    LRESULT OnShadowColor(const MSG& message);
    LRESULT OnReadyMadeSelChange(const MSG& message);
    LRESULT OnReadyMadeDoubleClick(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void UpdateControls();
    void ShowColorButtons();
    // Runs the colour dialog on the colour; true with the chosen one.
    bool ChooseColor(RColor& color);
    void AfterColorChange();

    RBitmapStatic m_Labels[4];
    RBitmapColorButton m_FaceButton;
    RBitmapColorButton m_OutlineButton;
    RBitmapColorButton m_ShadowButton;
    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
    CFont m_DialogFont;
    RColor m_FaceColor;
    RSolidColor m_OutlineColor;
    RColor m_ShadowColor;
    bool m_fOutlineColorShown = false;
    bool m_fShadowColorShown = false;
};
