// The about box's system page: a two-column report of this machine, filled
// once when the page starts, and the program's folder in a second list when
// the template has one.
#pragma once

#include "app/frame/about/SystemRows.h"
#include "platform/dialogs/CDialog.h"

class RSystemChildDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1727;
    static constexpr int kMainList = 1000;
    static constexpr int kFolderList = 1001;

    explicit RSystemChildDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

    BOOL OnInitDialog() override;

    // The report's sources as the program has them.
    static RSystemRowSources CurrentSources();

private:
    static void InsertColumns(CWnd& list);
    void AddRow(CWnd& list, int& count, const RSystemRow& row);

    int m_nRowCount = 0;
};
