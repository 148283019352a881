// The field dialogs of the merge lists: the list's field titles in list box
// 1001, one row per field number, the first selected at start. A double
// click on a row accepts it as OK does.
#pragma once

#include "platform/dialogs/CDialog.h"

class RMergeData;

class RSelectListFieldDialog : public CDialog
{
public:
    static constexpr int kFieldList = 1001;

    // The field number of the chosen row, read after DoModal answers IDOK;
    // 0 when no row was selected.
    unsigned char GetChosenRow() const { return m_nChosenRow; }

    BOOL OnInitDialog() override;

protected:
    // Lists titles 1 to titleCount of data, which must outlive the dialog.
    RSelectListFieldDialog(UINT templateId, const char* caption, const RMergeData* data,
                           unsigned char titleCount, CWnd* parent);

    void DoDataExchange(CDataExchange* exchange) override;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnFieldDoubleClick(const MSG& message);

    const RMergeData* m_pData;
    unsigned char m_nTitleCount;
    unsigned char m_nChosenRow = 0;
};
