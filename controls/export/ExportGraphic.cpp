#include "controls/export/ExportGraphic.h"

#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/images/RImage.h"
#include "framework/images/RImageLibrary.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/dialogs/MessageBox.h"

#include <array>
#include <string>

namespace
{
constexpr UINT kExportTitleStringId = 13213;
constexpr UINT kFirstFilterStringId = 13240;
constexpr std::array<int, 5> kRasterFormats{1, 4, 5, 6, 7};

// The filter last used for a raster export, for the next dialog.
DWORD g_FilterIndex = 1;
} // namespace

void ExportGraphic(const RImage& image)
{
    std::string filter;
    std::vector<int> formats;
    RImageLibrary library;
    for (std::size_t i = 0; i < kRasterFormats.size(); ++i)
    {
        if (!library.IsFormatSupported(kRasterFormats[i]))
            continue;
        CString text;
        if (!text.LoadString(kFirstFilterStringId + UINT(i)))
            continue;
        filter += text.GetString();
        formats.push_back(kRasterFormats[i]);
    }
    if (formats.empty())
        return;
    filter += '|';

    CFileDialog dialog(FALSE, nullptr, nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER,
                       filter.c_str(), nullptr);
    CString title;
    title.LoadString(kExportTitleStringId);
    std::string titleText = title.GetString();
    dialog.m_ofn.lpstrTitle = titleText.c_str();
    dialog.m_ofn.nFilterIndex = g_FilterIndex <= formats.size() ? g_FilterIndex : 1;
    if (dialog.DoModal() != IDOK)
        return;
    const DWORD index = dialog.m_ofn.nFilterIndex;
    if (index < 1 || index > formats.size())
        return;
    g_FilterIndex = index;
    const std::string path = dialog.GetPathName().GetString();
    const bool written = library.ExportImage(image, RMBCString(path.c_str()), formats[index - 1]);
    const YException code = library.GetLastException();
    if (code != kNoError)
        ReportException(code);
    else if (!written)
        ReportException(kCannotOpenOrWrite); // never a failure passed off as done
}
