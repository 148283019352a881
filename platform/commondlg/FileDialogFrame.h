// The open and save dialog itself: Qt's file chooser over the file area, a
// file name field, OK and Cancel (and Help) below it, and the caller's child
// template in a panel beside it, served by the hook. The selection, filter
// and answers live here; the chooser and scripts both drive them.
#pragma once

#include "platform/commondlg/CommDlg.h"
#include "platform/dialogs/CDialog.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QFileDialog;
class RFileHookDialog;

class RFileDialogFrame : public CDialog
{
public:
    RFileDialogFrame(OPENFILENAME& description, bool save);
    ~RFileDialogFrame() override;

    // The selection moved to path (absolute, or relative to the folder).
    void Select(const std::string& path);
    // 1-based; out of range is ignored.
    void ChooseFilter(DWORD index);
    // OK with the current name: FALSE while the dialog stays open.
    BOOL Accept();

    DWORD FilterIndex() const { return m_filterIndex; }
    const std::vector<std::pair<std::string, std::string>>& Filters() const { return m_filters; }
    DWORD Error() const { return m_error; }
    const std::string& Folder() const { return m_folder; }
    // The named file, resolved against the folder.
    std::string FullPath() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    LRESULT Notify(UINT code);
    bool Refuses(const std::string& text, UINT type) const;
    void EmbedChooser();
    void EnterFolder(const std::string& folder);
    void Unlink();

    OPENFILENAME& m_description;
    bool m_save;
    std::vector<std::pair<std::string, std::string>> m_filters;
    DWORD m_filterIndex = 1;
    std::string m_folder;
    DWORD m_error = 0;
    bool m_shown = false;
    std::unique_ptr<RFileHookDialog> m_hook;
    QPointer<QFileDialog> m_qt;
    QStringList m_qtFilters;
    // Set while the model is mirrored into the chooser, whose echoes are ignored.
    bool m_mirroring = false;
    // The context of the chooser's connections: gone with the window, so a
    // chooser Qt deletes later never calls into this object.
    std::unique_ptr<QObject> m_link;
};
