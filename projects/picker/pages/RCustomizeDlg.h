// The picker's ready-made page. It takes the search's project type,
// candidate types, paper, theme and calendar orientation from the picker;
// with no ready-made to offer it tells the user and sends the picker to the
// page to start again from.
#pragma once

#include "app/RProjInfo.h"
#include "projects/picker/pages/RPickerPage.h"

#include <vector>

class RCustomizeDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 135;
    static constexpr UINT kNoReadyMadeAlert = 27861;

    RCustomizeDlg() : RPickerPage(kTemplateId, 215) {}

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

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    std::vector<int> FocusRing() const override { return {IDOK, IDCANCEL}; }

private:
    int m_nKind = 0;
    EProjType m_eProjectType = 0;
    std::vector<EProjType> m_Candidates;
    std::int32_t m_nPaper = 0;
    int m_nCalendarOrientation = 0;
    std::int16_t m_nThemeNumber = -1;
};
