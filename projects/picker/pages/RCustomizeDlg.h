// The picker's ready-made page. It takes the search's project type,
// candidate types, paper, theme and calendar orientation from the picker,
// searches the ready-made collections and shows what fits in its grid; OK
// opens the chosen one as a new document. With no ready-made to offer it
// tells the user and sends the picker to the page to start again from.
#pragma once

#include "app/RProjInfo.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RReadymadeSearchCollection.h"
#include "projects/picker/RPPreviewCtrl.h"
#include "projects/picker/RReadyGridCtrl.h"
#include "projects/picker/pages/RPickerPage.h"

#include <memory>
#include <vector>

class RCustomizeDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 135;
    static constexpr UINT kNoReadyMadeAlert = 27861;

    static constexpr int kGridId = 1099;
    static constexpr int kPreviewId = 1100;

    RCustomizeDlg() : RPickerPage(kTemplateId, 215) {}
    ~RCustomizeDlg() override;

    void SetKind(int kind) { m_nKind = kind; }
    void SetSearch(EProjType type, const std::vector<EProjType>& candidates)
    {
        m_eProjectType = type;
        m_Candidates = candidates;
    }
    void SetPaper(std::int32_t paper) { m_nPaper = paper; }
    void SetCalendarOrientation(int orientation) { m_nCalendarOrientation = orientation; }
    void SetThemeNumber(std::int16_t theme) { m_nThemeNumber = theme; }

    EProjType GetProjectType() const { return m_eProjectType; }
    const std::vector<EProjType>& GetCandidates() const { return m_Candidates; }
    std::int32_t GetPaper() const { return m_nPaper; }
    std::int16_t GetThemeNumber() const { return m_nThemeNumber; }

    // Answers whether a ready-made was found. Without one the user sees
    // alert 27861 and the picker gets the page code to start again from.
    bool Fill();
    // Searches the open collections; the number of ready-mades found.
    int Search();

    RReadyGridCtrl& GetGrid() { return m_Grid; }
    RPPreviewCtrl& GetPreview() { return m_Preview; }
    // Banners' thumbnails are drawn half as elongated.
    double PreviewScale() const;
    int GetSelection() const { return m_nSelection; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    std::vector<int> FocusRing() const override { return {IDOK, IDCANCEL, kGridId}; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintPage(CDC& dc) override;

private:
    void OpenCollections();
    // Gives the grid null first: it reads the results the searchers own.
    void CloseCollections();
    void OnSelectionChange();
    void OpenSelected();

    int m_nKind = 0;
    EProjType m_eProjectType = 0;
    std::vector<EProjType> m_Candidates;
    std::int32_t m_nPaper = 0;
    int m_nCalendarOrientation = 0;
    std::int16_t m_nThemeNumber = -1;
    int m_nSelection = -1;
    RReadyGridCtrl m_Grid;
    RPPreviewCtrl m_Preview;
    RArray<std::uint32_t> m_SearchTypes;
    std::unique_ptr<RCollectionSearcher<RReadymadeSearchCollection>> m_pSearcher;
    bool m_fCollectionsOpen = false;
};
