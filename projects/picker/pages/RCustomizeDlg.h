// The picker's ready-made page. It takes the search's project type,
// candidate types, paper, theme and calendar orientation from the picker,
// searches the ready-made collections and shows what fits in its grid, and
// for kinds whose ready-mades come in kits, the kit of the chosen one; OK
// opens the chosen one, or every member of its kit, as new documents. With
// no ready-made to offer it tells the user and sends the picker to the page
// to start again from.
#pragma once

#include "app/RProjInfo.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RReadymadeSearchCollection.h"
#include "projects/picker/RPPreviewCtrl.h"
#include "projects/picker/RReadyGridCtrl.h"
#include "framework/controls/RBitmapStatic.h"
#include "platform/gdi/GdiClasses.h"
#include "projects/picker/pages/RPickerPage.h"

#include <memory>
#include <vector>

class RCorvaneDocument;

class RCustomizeDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 135;
    static constexpr UINT kNoReadyMadeAlert = 27861;

    static constexpr int kGridId = 1099;
    static constexpr int kPreviewId = 1100;
    static constexpr int kKitTitleId = 1146;
    static constexpr int kKitLineId = 1217;
    static constexpr int kWholeKitId = 1148;
    static constexpr UINT kKitTitleText = 27859;
    static constexpr UINT kWholeKitText = 27931;
    static constexpr UINT kPartOfKitText = 27932;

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

    // Turns the whole-kit check box off and gives OK and Back their looks;
    // the picker calls it before each search.
    void ResetKit();
    // Shows the kit of the selected ready-made: its members with the
    // selected one first, and what the kit line says of them.
    void ShowKit(std::uint16_t kitId);
    // Opens every member of the kit as a document titled by its name, the
    // selected one first; a member that fails is reported and the others
    // still open. The main frame then tiles them side by side.
    void OpenWholeKit();
    // The kit members as indexes into the kit results, in display order,
    // and their names.
    const std::vector<int>& GetKitMembers() const { return m_KitMembers; }
    const std::vector<RMBCString>& GetKitNames() const { return m_KitNames; }
    std::uint32_t GetKitTextMode() const { return m_nKitTextMode; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    std::vector<int> FocusRing() const override;
    // The grid takes its own arrow keys.
    bool OnArrowKey(int focusedId, UINT key) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PaintPage(CDC& dc) override;

private:
    void OpenCollections();
    // Gives the grid null first: it reads the results the searchers own.
    void CloseCollections();
    void OnSelectionChange();
    void OpenSelected();
    // A new document loaded from the embedded project, on paper; the storage
    // is let go before this returns. Throws when it cannot be read, with no
    // document left behind.
    RCorvaneDocument* OpenReadyMade(std::unique_ptr<RChunkStorage> storage, std::int32_t paper) const;
    void EmptyKit();
    bool KitControlsShown() const;
    bool IsKitLineVisible() const;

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
    RBitmapStatic m_KitTitle;
    RBitmapStatic m_KitLine;
    CFont m_KitFont;
    std::uint32_t m_nKitTextMode = 0;
    std::vector<int> m_KitMembers;
    std::vector<RMBCString> m_KitNames;
    std::unique_ptr<RCollectionSearcher<RReadymadeSearchCollection>> m_pSearcher;
    std::unique_ptr<RCollectionSearcher<RReadymadeKitSearchCollection>> m_pKitSearcher;
    // Owned by the kit searcher.
    RArray<SearchResult>* m_pKitResults = nullptr;
    bool m_fCollectionsOpen = false;
};
