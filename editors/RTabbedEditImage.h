// The image editor: works on a copy of an image component, page by page
// (crop, adjust colour, effects, brightness and focus), and hands the
// edited copy back. The source component is never changed.
#pragma once

#include "editors/IImageEditorHost.h"
#include "editors/RTabbedEditCrop.h"
#include "editors/adjust/RAdjustColorPage.h"
#include "editors/adjust/RBrightFocusPage.h"
#include "editors/adjust/REffectsPage.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework_templates/RRect.h"

#include <array>
#include <memory>

class RBitmapImage;
class RComponentDocument;
class RScrollControlDocument;

class RTabbedEditImage : public RBitmapBackDlg, public IImageEditorHost
{
public:
    static constexpr UINT kTemplateId = 13112;
    static constexpr int kResetButtonId = 1001;
    static constexpr int kExportButtonId = 1002;
    // Up, down and focus faces of OK, Cancel and Reset.
    static constexpr UINT kOkFaces[3] = {22206, 22204, 22205};
    static constexpr UINT kCancelFaces[3] = {22212, 22210, 22211};
    static constexpr UINT kResetFaces[3] = {22260, 22258, 22259};

    enum EPage : int
    {
        kCropPage,
        kAdjustColorPage,
        kEffectsPage,
        kBrightFocusPage,
        kPageCount,
    };

    // initialPage: one of EPage; any other index opens the crop page.
    RTabbedEditImage(RComponentDocument* image, int initialPage, CWnd* parent);
    ~RTabbedEditImage() override;

    // After OK: the edited copy, which the caller owns from then on; null
    // when nothing was edited.
    std::unique_ptr<RComponentDocument> DetachComponent();

    int GetInitialPage() const { return m_InitialPage; }

    // Builds the working component and the 24-bit image copy from the
    // source; with askUser a picture that is not ready asks to be loaded.
    bool SetupImage(bool askUser);
    bool IsRestricted() const { return m_fRestricted; }
    // The working component takes a copy of the image copy.
    void ApplyImage();
    // The crop rectangle of the working component in the copy's pixels.
    RIntRect GetCropPixelRect() const;
    // Shows or hides OK and Reset; a latched show stays until Reset.
    void ShowActionButtons(bool show, bool latch);
    // Marks the working copy as changed by a page's step, or unchanged again
    // when the page's history is empty.
    void SetEdited(bool edited);

    // The page shows the working component in its document while it is
    // shown: it borrows the component and gives it back when hidden.
    std::unique_ptr<RComponentDocument> LendWorkingComponent();
    void ReturnWorkingComponent(std::unique_ptr<RComponentDocument> working);
    // Empties a page's history.
    void ClearUndoHistory(RScrollControlDocument& document);

    RTabbedEditCrop& GetCropPage() { return m_CropPage; }
    RAdjustColorPage& GetAdjustColorPage() { return m_AdjustColorPage; }
    REffectsPage& GetEffectsPage() { return m_EffectsPage; }
    RBrightFocusPage& GetBrightFocusPage() { return m_BrightFocusPage; }
    CDialog* GetCurrentPage() const { return m_pCurrentPage; }

    // Hides the current page (which keeps its changes) and shows the page of
    // that index, selecting its tab.
    void SelectPage(int index);

    // Undoes a page's last step for good: nothing can be redone.
    void UndoAndDiscard(RScrollControlDocument& document);

    // The image copy made small to fit the window's client area, for a
    // page's previews; null without an image copy.
    std::unique_ptr<RBitmapImage> CreatePreview(const CWnd& window) const;
    // The picture drawn at size (the caller owns the result).
    static std::unique_ptr<RBitmapImage> RenderPreview(RBitmapImage& picture, const RIntSize& size);

    // IImageEditorHost
    RBitmapImage* GetImageCopy() override { return m_pImageCopy.get(); }
    RComponentDocument* GetWorkingComponent() override { return m_pWorkingRef; }
    void ReplaceImage(std::unique_ptr<RBitmapImage> image) override;
    void RefreshImage() override;
    float GetImageScale() const override;
    void RelayoutImage() override;

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void OnReset();
    void OnExport();
    LRESULT SendToPage(UINT message) const;
    struct RPageEntry
    {
        CDialog* page;
        UINT templateId;
        UINT tabStringId;
    };
    void InsertTabs();
    void DestroyPages();

    RBitmapButton m_OkButton;
    RBitmapButton m_CancelButton;
    RBitmapButton m_ResetButton;
    RComponentDocument* m_pSource;
    int m_InitialPage;
    std::unique_ptr<RComponentDocument> m_pWorking; // null while a page holds it
    RComponentDocument* m_pWorkingRef = nullptr;
    std::unique_ptr<RBitmapImage> m_pImageCopy;
    bool m_fRestricted = false;
    bool m_fLatched = false;
    bool m_fEdited = false;
    CDialog* m_pCurrentPage = nullptr;
    RAdjustColorPage m_AdjustColorPage;
    REffectsPage m_EffectsPage;
    RBrightFocusPage m_BrightFocusPage;
    RTabbedEditCrop m_CropPage; // last: destroyed first, giving the component back
    std::array<RPageEntry, kPageCount> m_Pages;
};
