// The headline editor's font panel, a modeless child dialog: the face, bold
// and italic toggles and four justification buttons. It reads and writes a
// headline's interface and tells its parent of each change the user makes.
#pragma once

#include "controls/buttons/RImageBtn.h"
#include "controls/fonts/RFontComboBox.h"
#include "controls/imagelist/RWindowsImageList.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapStatic.h"
#include "platform/dialogs/CString.h"

class RHeadlineInterface;
class CWnd;

inline constexpr UINT UM_HEADLINE_FONT_CHANGED = WM_USER + 100;

class RHeadlineFont : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 14107;
    // The style and justification pictures: cells 23 pixels wide on grey.
    static constexpr UINT kImageStrip = 14111;
    static constexpr int kImageWidth = 23;
    static constexpr COLORREF kImageMask = 0xC0C0C0;

    explicit RHeadlineFont(CWnd* parent = nullptr);
    ~RHeadlineFont() override;

    void LoadFrom(RHeadlineInterface* headline);
    void SaveTo(RHeadlineInterface* headline) const;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    LRESULT OnFaceChange(const MSG& message);
    LRESULT OnJustification(const MSG& message);
    LRESULT OnStyle(const MSG& message);
    LRESULT OnFontChange(const MSG& message);
    LRESULT OnDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void EnableButtons() const;
    void Notify() const;

    RBitmapStatic m_Label;
    RImageBtn m_Justification[4];
    RImageBtn m_Style[2];
    RFontComboBox m_FaceCombo;
    CString m_FaceName;
    RWindowsImageList m_Images;
    int m_nStyle = 0;
    int m_nJustification = -1;
    int m_nShapeKind = 0;
    int m_nTextDirection = 0;
    CFont m_Font;
};
