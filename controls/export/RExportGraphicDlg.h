// The picture export's save dialog: the file and the format, and beside them
// the picture's size in screen pixels, which only the vector format (always
// the last filter) lets the user change, keeping its proportions if asked.
#pragma once

#include "controls/filedialog/RHookedFileDialog.h"

#include <string>

class CWnd;
class RImage;

class RExportGraphicDlg : public RHookedFileDialog
{
public:
    static constexpr UINT kTemplateId = 13102;
    static constexpr DWORD kHelpContext = 144174;
    enum EControl : int
    {
        kWidthEdit = 1000,
        kHeightEdit = 1001,
        kKeepProportionsCheck = 1002,
        kHelpButton = 57670,
    };

    // filter: "description|patterns|" entries, then one more "|".
    RExportGraphicDlg(const RImage& image, std::string filter);

    void SetTitle(std::string title) { m_Title = std::move(title); }
    void SetFilterIndex(DWORD index) { m_FilterIndex = index; }
    // IDOK or IDCANCEL.
    int DoModal(CWnd* parent = nullptr);

    const std::string& GetPathName() const { return m_Path; }
    DWORD GetFilterIndex() const { return m_FilterIndex; }
    LONG GetWidth() const { return m_Width; }
    LONG GetHeight() const { return m_Height; }
    bool KeepsProportions() const { return m_fKeepProportions; }

private:
    UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void OnCommand(int id, WORD code);
    // The size can be changed only for the vector format.
    void LockSize(bool fLocked);
    void ReadSize();
    void Show(int id, LONG value);

    std::string m_Filter;
    std::string m_Title;
    std::string m_Path;
    DWORD m_FilterIndex = 1;
    DWORD m_VectorIndex = 0;
    LONG m_Width = 0;
    LONG m_Height = 0;
    float m_Proportion = 1;
    bool m_fKeepProportions = true;
    bool m_fSizeLocked = true;
    // Set while a size is shown, so its own change notice is not taken as the user's.
    bool m_fShowing = false;
};
