// The picture import dialog: the open-file dialog with a side panel that
// previews the selected file, switches the preview, opens the image editor
// on the picture before it is placed and writes its palette data. It answers
// an image component holding the chosen picture.
#pragma once

#include "controls/filedialog/RHookedFileDialog.h"
#include "controls/picture/RImagePreviewCtrl.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"

#include <memory>
#include <string>

class CWnd;
class RComponentDocument;
class RCorvaneDocument;

class RImportImageDialog : public RHookedFileDialog
{
public:
    static constexpr UINT kTemplateId = 13101;
    enum EControl : int
    {
        kEditButton = 1000,
        kPreviewCheck = 1001,
        kPreviewArea = 1002,
        kPaletteButton = 1004,
    };

    // edited: the image being replaced, or null.
    RImportImageDialog(RCorvaneDocument* document, RComponentDocument* edited);
    ~RImportImageDialog() override;

    // The chosen picture's component (the caller owns it), holding the whole
    // picture, or null when cancelled. When an image is being replaced the
    // dialog starts in its file's folder with the file selected.
    std::unique_ptr<RComponentDocument> DoModal(CWnd* parent);

    // While the dialog runs: the component the picture is loaded into.
    RComponentDocument* GetPreviewComponent() const { return m_pPreview.get(); }

protected:
    virtual void OnInitDone();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnSelectionChange();
    // False keeps the dialog open.
    virtual bool OnFileOk();

private:
    // What the preview component holds of the selected file.
    enum class EHeld
    {
        kNothing,
        kPreview,
        kFull,
    };

    UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A new empty component in place of the old one; false keeps the old.
    bool CreatePreviewComponent();
    EHeld Held() const;
    std::string CurrentPath() const;
    // Shows a reduced picture of the selected file, unless the component
    // holds its picture already.
    void LoadPreviewPicture();
    // Loads the selected file's full picture; on failure the alert for its
    // error is shown when alert is set.
    bool LoadFullPicture(bool alert);
    bool IsPreviewOn() const;
    void ShowPreview();
    void OnEdit();
    void OnPalette();
    void Enable(int id, bool enable) const;

    RCorvaneDocument* m_pDocument;
    RComponentDocument* m_pEdited;
    std::unique_ptr<RComponentDocument> m_pPreview;
    std::string m_Path;
    std::string m_HeldPath; // the file whose picture, whole or preview, the component holds
    RIntSize m_PreviewSize{1, 1};
    RBitmapImage m_Placeholder;
    RImageLibrary m_Library;
    RImagePreviewCtrl m_PreviewCtrl;
};
