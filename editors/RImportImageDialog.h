// The picture import dialog: the open-file dialog with a side panel that
// previews the selected file, switches the preview, opens the image editor
// on the picture before it is placed and writes its palette data. It answers
// an image component holding the chosen picture.
#pragma once

#include "controls/picture/RImagePreviewCtrl.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"

#include <memory>
#include <string>

class CWnd;
class RComponentDocument;
class RCorvaneDocument;

class RImportImageDialog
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
    virtual ~RImportImageDialog();
    RImportImageDialog(const RImportImageDialog&) = delete;
    RImportImageDialog& operator=(const RImportImageDialog&) = delete;

    // The chosen picture's component (the caller owns it), or null when
    // cancelled.
    std::unique_ptr<RComponentDocument> DoModal(CWnd* parent);

    // While the dialog runs: the component the picture is loaded into.
    RComponentDocument* GetPreviewComponent() const { return m_pPreview.get(); }
    HWND GetHookWindow() const { return m_hHook; }

protected:
    virtual void OnInitDone();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnSelectionChange();
    // False keeps the dialog open.
    virtual bool OnFileOk();

private:
    static UINT_PTR Hook(HWND hookDialog, UINT message, WPARAM wParam, LPARAM lParam);
    UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreatePreviewComponent();
    // Loads the selected file's full picture; on failure the alert for its
    // error is shown when alert is set.
    bool LoadPicture(bool alert);
    bool IsPreviewOn() const;
    void ShowPreview();
    void OnEdit();
    void OnPalette();
    void Enable(int id, bool enable) const;

    RCorvaneDocument* m_pDocument;
    RComponentDocument* m_pEdited;
    std::unique_ptr<RComponentDocument> m_pPreview;
    std::string m_Path;
    std::string m_LoadedPath; // the file whose full picture the component holds
    RBitmapImage m_Placeholder;
    RImageLibrary m_Library;
    RImagePreviewCtrl m_PreviewCtrl;
    HWND m_hHook{};
};
