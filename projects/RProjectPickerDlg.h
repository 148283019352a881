// The project picker shown at start-up and on File New: seven pages that
// walk the user from a kind of project to a new project's params, or to
// File Open or leaving. Pages move it with UM_PICKER_PAGE page codes; the
// rules that turn the choices into a project are in RPickerRules. While it
// exists the class library's resource module is the picker library.
#pragma once

#include "app/RProjInfo.h"
#include "platform/dialogs/CDialog.h"
#include "projects/picker/RPickerRules.h"
#include "projects/picker/pages/RConstructionDlg.h"
#include "projects/picker/pages/RCustomizeDlg.h"
#include "projects/picker/pages/RFormatsDlg.h"
#include "projects/picker/pages/RProjectDlg.h"
#include "projects/picker/pages/RThemeDlg.h"
#include "projects/picker/pages/RTypeDlg.h"

#include <vector>

class CDocument;
class RProjectParams;

class RProjectPickerDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1705;

    // startupShown: whether a start-up dialog already ran in this run.
    RProjectPickerDlg(CWnd* parent, bool startupShown);
    ~RProjectPickerDlg() override;

    bool IsProjectChosen() const { return m_fProjectChosen; }
    // The chosen project's type, record, orientation and paper; nothing is
    // filled while no project is chosen.
    void GetProjectParams(RProjectParams& params) const;
    // A new calendar gets the month and year of the type page: every
    // calendar component of the document is told the date.
    void ApplyToDocument(CDocument* document) const;
    bool WasStartupShown() const { return m_fNotFirstStart; }
    // The list name of the project list's entry of the type; empty when the
    // list holds none.
    static RMBCString GetProjectListName(EProjType type);

    BOOL OnInitDialog() override;
    // The page codes of UM_PICKER_PAGE.
    void OnPageMessage(std::uint32_t code, LPARAM lParam);

    std::uint32_t GetState() const { return m_nState; }
    int GetKind() const { return m_ProjectPage.GetChosenKind(); }
    RPickerPage* GetCurrentPage() const { return m_pCurrentPage; }
    std::uint32_t GetPageBitmap() const { return m_nPageBitmap; }
    const std::vector<EProjType>& GetCandidateTypes() const { return m_CandidateTypes; }
    picker::RPickerResult GetResult() const { return {m_eProjectType, m_eOrientation, m_ePaperSize}; }
    // The choices the pages hold now.
    picker::RPickerChoices GetChoices() const;

    RProjectDlg& GetProjectPage() { return m_ProjectPage; }
    RConstructionDlg& GetConstructionPage() { return m_ConstructionPage; }
    RTypeDlg& GetTypePage() { return m_TypePage; }
    RFormatsDlg& GetFormatsPage() { return m_FormatsPage; }
    RThemeDlg& GetThemePage() { return m_ThemePage; }
    RPhotoThemeDlg& GetPhotoThemePage() { return m_PhotoThemePage; }
    RCustomizeDlg& GetCustomizePage() { return m_CustomizePage; }

protected:
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    RPickerPage* PageOf(std::uint32_t code);
    bool CreatePage(RPickerPage& page);
    // Shows the page of code (1 to 7); false when it could not be shown.
    bool ShowPage(std::uint32_t code, LPARAM lParam);
    void Present(RPickerPage& page, UINT captionId, bool withBackground);
    void ResetLaterPages(int format);
    bool ShowCustomizePage();
    void Finish();
    void EndPicker(int result);
    void LeaveProgramAtFirstStart() const;

    RProjectDlg m_ProjectPage;
    RConstructionDlg m_ConstructionPage;
    RTypeDlg m_TypePage;
    RFormatsDlg m_FormatsPage;
    RThemeDlg m_ThemePage;
    RPhotoThemeDlg m_PhotoThemePage;
    RCustomizeDlg m_CustomizePage;
    RProjInfo m_ProjInfo;
    std::uint32_t m_nState = picker::kProjectTypePage;
    bool m_fBackAllowed = true;
    EProjType m_eProjectType = 0;
    std::uint32_t m_eOrientation = 0;
    std::int32_t m_ePaperSize = 0;
    bool m_fProjectChosen = false;
    std::uint32_t m_nPageBitmap = 0;
    std::vector<EProjType> m_CandidateTypes;
    RPickerPage* m_pCurrentPage = nullptr;
    bool m_fNotFirstStart;
};
