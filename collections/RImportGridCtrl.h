// The import page's thumbnail grid: the picture files of one folder, each
// shown as a cell named after the file, and made into a new "Image"
// component when chosen. Files that cannot be read show a placeholder.
#pragma once

#include "collections/RBackdropGridCntrl.h"
#include "framework/core/ErrorCodes.h"
#include "framework/images/RBitmapImage.h"

#include <set>
#include <string>
#include <vector>

inline constexpr UINT kImportPlaceholderBitmap = 13127;
// Posted to the grid itself: the thumbnail failures found while painting.
inline constexpr UINT UM_THUMBNAIL_ERRORS = WM_USER + 104;

class RImportGridCtrl : public RBackdropGridCntrl
{
public:
    RImportGridCtrl(IComponentInfo* info, UINT gridStyle);
    ~RImportGridCtrl() override;

    // Full paths; an empty list clears the grid and keeps the folder.
    void SetFiles(const std::vector<std::string>* files);
    // The file's component: the whole picture, or for a thumbnail a preview
    // at the cell size (the placeholder when the file lacks data or is too
    // large). Null for an index outside the files, or when the file cannot
    // be loaded: the user is told why, for a thumbnail once per file and
    // list, after the paint.
    std::unique_ptr<RComponentDocument> CreateComponent(int index, std::uint8_t fThumbnail) override;
    static void ReportImportError(YException code);

    const std::string& GetFolder() const { return m_Folder; }
    int GetFileCount() const { return m_FileResults.Count(); }
    // The full path of file index, or "" outside the files.
    std::string GetFilePath(int index) const;

    DECLARE_MESSAGE_MAP()

private:
    void QueueThumbnailError(const std::string& path, YException code);
    LRESULT OnThumbnailErrors(const MSG& message);

    RArray<SearchResult> m_FileResults;
    std::string m_Folder;
    std::vector<std::string> m_FileNames;  // as the file system names them
    std::vector<std::string> m_LabelNames; // as the grid shows them
    RBitmapImage m_Placeholder;
    std::set<std::string> m_ReportedFiles;
    std::vector<YException> m_PendingErrors;
    IComponentInfo* m_pImageInfo;
};
