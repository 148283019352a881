// The open dialog for projects: the file dialog with a pane beside the list
// that shows the selected file's thumbnail once the selection has stayed on
// it for 400 ms, a placeholder for files without one, and nothing for
// folders and missing files. The filter chosen last is chosen again.
#pragma once

#include "controls/filedialog/RHookedFileDialog.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RRect.h"

#include <memory>
#include <string>

class RBitmapImage;
class RFileFormatCollection;

class RFileOpenPreviewDialog : public RHookedFileDialog
{
public:
    static constexpr UINT kTemplateId = 1525;
    static constexpr int kPreviewControlId = 1000;
    static constexpr UINT kTitleStringId = 7504;
    static constexpr UINT kPlaceholderBitmapId = 22003;
    static constexpr std::uintptr_t kPreviewTimerId = 42;
    static constexpr UINT kPreviewDelayMs = 400;

    explicit RFileOpenPreviewDialog(RFileFormatCollection* formats);
    ~RFileOpenPreviewDialog() override;

    // Non-zero when a file was chosen; path is then its path, else empty.
    BOOL DoModal(RMBCString& path);

    // Where a picture of width x height pixels is drawn in the area: shrunk
    // to fit with its shape kept and centred; a smaller one is grown on every
    // side by the smaller of its left and top gaps.
    static RIntRect PreviewRect(const RIntRect& area, int width, int height);
    // The filter index the last chosen file was found with; 0 before any.
    static DWORD GetLastFilterIndex() { return m_LastFilterIndex; }

    // The image the pane shows last, or null for none or the placeholder.
    const RBitmapImage* GetPreviewImage() const { return m_pPreviewImage.get(); }
    // Shows path's preview in the pane of the hook dialog.
    void UpdatePreview(const std::string& path, HWND hookDialog);

private:
    UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT_PTR OnShowWindow();
    void StopPreviewTimer();
    void DrawPreview(RBitmapImage& image, HDC dc, const RIntRect& area) const;

    std::string m_Path;
    std::uintptr_t m_PreviewTimer = 0;
    std::unique_ptr<RBitmapImage> m_pPreviewImage;
    RFileFormatCollection* m_pFormats;
    RMBCString m_Title;

    static DWORD m_LastFilterIndex;
};
