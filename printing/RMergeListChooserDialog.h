// The merge list's entries for the user to pick: every entry's name in a
// list box of many selections, buttons that select all (1004) or none
// (1005), and one (1002) that replaces the entries with a list file's,
// remembering the file for the next time. OK makes the selected rows the
// entries that print.
#pragma once

#include "framework/text/RMBCString.h"
#include "platform/dialogs/CDialog.h"

class RMergeData;

class RMergeListChooserDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1523;
    static constexpr int kOpenButton = 1002;
    static constexpr int kEntryList = 1003;
    static constexpr int kSelectAllButton = 1004;
    static constexpr int kSelectNoneButton = 1005;
    // Shown when a list file gives no entries.
    static constexpr std::uint32_t kNoEntriesAlertId = 6529;

    // data must outlive the dialog; pathValueName names the list settings'
    // value that remembers the file last opened.
    RMergeListChooserDialog(RMergeData& data, RMBCString pathValueName, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Opens a list file in place of the entries (the open button's work,
    // after its file dialog); false when it cannot be read or is empty.
    bool OpenListFile(const RMBCString& path);

protected:
    void OnOK() override;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnOpen(const MSG& message);
    LRESULT OnSelectAll(const MSG& message);
    LRESULT OnSelectNone(const MSG& message);
    void FillList();
    void SelectAll(bool fSelected);

    RMergeData& m_Data;
    RMBCString m_PathValueName;
};
