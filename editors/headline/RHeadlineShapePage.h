// The shape page: straight text or one of the shapes, warped or not, across
// or down, and the shape colour. Its pictures come from four strips, one for
// each combination of warping and direction.
#pragma once

#include "controls/buttons/RImageBtn.h"
#include "controls/imagelist/RWindowsImageList.h"
#include "editors/headline/RHeadlinePresetPage.h"
#include "framework/controls/RWinColorBtn.h"
#include "framework/graphics/RColor.h"
#include "framework/text/RMBCString.h"

#include <span>

class RHeadlineInterface;

class RHeadlineShapePage : public RHeadlinePresetPage
{
public:
    static constexpr UINT kTemplateId = 14102;
    static constexpr int kWarpCheck = 1002;
    static constexpr int kHorizontalButton = 1003;
    static constexpr int kVerticalButton = 1004;
    static constexpr UINT kDirectionImages = 14101;
    static constexpr int kDirectionImageWidth = 26;
    static constexpr COLORREF kDirectionImageMask = 0xC0C0C0;
    static constexpr UINT kChanged = WM_USER + 102;
    static constexpr UINT kOneLineOnlyMessage = 14206;
    static constexpr UINT kCannotShowAlert = 10333;

    // The shapes pictured by a strip, by grid item.
    struct RShapeRow
    {
        UINT strip;
        std::span<const int> numbers;
    };
    static RShapeRow ShapeRow(bool warped, bool vertical);

    RHeadlineShapePage();

    void LoadFrom(RHeadlineInterface* headline);
    void SaveTo(RHeadlineInterface* headline) const;
    // The number of lines of the headline's text, which decides whether it
    // can go down the page.
    void SetLineCount(int lines) { m_nLineCount = lines; }
    void SetComponentType(const RMBCString& type) { m_ComponentType = type; }

    int GetShapeKind() const { return m_nShapeKind; }
    int GetShapeNumber() const { return m_nShapeNumber; }
    int GetTextDirection() const { return m_nTextDirection; }
    bool IsWarped() const { return m_nWarp != 0; }
    UINT GetStripId() const { return m_StripId; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnPresetSelected(int item) override;
    LRESULT OnColorButton(const MSG& message);
    LRESULT OnWarpCheck(const MSG& message);
    LRESULT OnHorizontal(const MSG& message);
    LRESULT OnVertical(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    bool IsVertical() const { return m_nTextDirection >= 4; }
    bool IsSpecialType() const;
    // The strip for the state in the grid, the shape selected; false, with
    // an empty grid, when the strip cannot be loaded.
    bool ShowShapes();
    void ResetShape();
    void CheckDirectionButton() const;

    RWinColorBtn m_ColorButton;
    RImageBtn m_DirectionButtons[2];
    RWindowsImageList m_DirectionImages;
    int m_nShapeKind = 0;
    int m_nTextDirection = 0;
    int m_nWarp = 0;
    int m_nShapeNumber = 0;
    UINT m_StripId = 0;
    int m_nLineCount = 1;
    RMBCString m_ComponentType = RMBCString("Headline");
    RColor m_ShapeColor;
};
