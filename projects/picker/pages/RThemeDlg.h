// The picker's theme pages: the themes of the chosen kind (text 213, a
// group per kind) or the photo themes (text 214) in a picture grid with a
// larger preview; the chosen theme narrows the ready-made search.
#pragma once

#include "controls/picture/CPictureCtrl.h"
#include "framework/controls/RBitmapStatic.h"
#include "projects/picker/RThemeText.h"
#include "projects/picker/pages/RPickerPage.h"
#include "projects/picker/pages/RThemeGridCtrl.h"

#include <memory>

// What the two pages share: the text, the grid, the preview and the
// selection within the group.
class RThemePageBase : public RPickerPage
{
public:
    RThemePageBase(UINT templateId, UINT textId, std::size_t groupCount, int gridId, int previewId,
                   UINT gridBase, UINT previewBase);

    // Set when the page's texts or font could not be had; the failure was
    // reported and the page is of no use.
    bool HasFailed() const { return m_fFailed; }
    const RThemeText* GetThemes() const { return m_pThemes.get(); }
    UINT GetPreviewBitmap() const { return m_nPreviewBitmap; }
    RThemeGridCtrl& GetGrid() { return m_Grid; }
    void SetSelection(std::int32_t selection) { m_nSelection = selection; }

    BOOL OnInitDialog() override;

protected:
    // Reads the text; a missing one throws kObjectNotCreated.
    void LoadThemes();
    // Fills the grid with group's themes; answers the group's start.
    void FillGroup(std::size_t group);
    void DrawPreview();
    int EntryNumber(std::int32_t selection) const;
    virtual void OnThemeSelected() = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnArrowKey(int focusedId, UINT key) override;
    void PaintPage(CDC& dc) override;

    std::unique_ptr<RThemeText> m_pThemes;
    RThemeGridCtrl m_Grid;
    CPictureCtrl m_Preview;
    CFont m_ThemeFont;
    std::size_t m_nGroup = 0;
    int m_nGridId;

private:
    UINT m_nTextId;
    std::size_t m_nGroupCount;
    int m_nPreviewId;
    UINT m_nGridBase;
    UINT m_nPreviewBase;
    UINT m_nPreviewBitmap = 0;
    bool m_fFailed = false;
};

class RThemeDlg : public RThemePageBase
{
public:
    static constexpr UINT kTemplateId = 136;
    static constexpr int kPaperCombo = 1023;

    RThemeDlg();

    void SetKind(int kind);
    int GetKind() const { return m_nKind; }
    void FillGrid();
    std::int32_t GetPaperSize() const;
    std::int16_t GetThemeNumber() const { return m_nThemeNumber; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    void OnThemeSelected() override;
    std::vector<int> FocusRing() const override;
    bool OnArrowKey(int focusedId, UINT key) override;

private:
    CWnd m_PaperCombo;
    RBitmapStatic m_Title;
    int m_nKind = 0;
    std::int16_t m_nThemeNumber = 0;
};

class RPhotoThemeDlg : public RThemePageBase
{
public:
    static constexpr UINT kTemplateId = 143;

    RPhotoThemeDlg();

    void FillGrid();
    std::int16_t GetPhotoNumber() const { return m_nPhotoNumber; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    void OnThemeSelected() override;
    std::vector<int> FocusRing() const override { return {IDOK, IDCANCEL, 1171}; }

private:
    std::int16_t m_nPhotoNumber = -1;
};
