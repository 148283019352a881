/*
 * Collects the machine's details, the program's settings and the default printer into one
 * RSystemRowSources and lets BuildSystemRows turn them into text. The list controls receive only
 * finished label and value pairs. InsertColumns has to run before AddRow, because the value goes
 * into the second column. All of this happens once, in OnInitDialog, which also reports whatever
 * fails.
 */
#include "app/frame/about/RSystemChildDialog.h"

#include "app/frame/about/SystemStringIds.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/printing/RPrintManager.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"

namespace
{
std::string ResourceText(UINT id)
{
    // The result holds its own copy of the characters, so callers need not keep the resource
    // string alive.
    return RResourceManager::GetResourceManager().GetResourceString(id).c_str();
}
} // namespace

RSystemRowSources RSystemChildDialog::CurrentSources()
{
    RSystemRowSources sources;
    sources.machine = MachineDetails();
    sources.facts = SystemFacts();
    sources.fontCount = RApplication::m_gsApplicationGlobals.m_nFonts;
    sources.authoring = RApplication::m_gsApplicationGlobals.m_fAuthoring;
    // Without a default printer the optional stays empty, and BuildSystemRows adds no printer
    // rows.
    if (const RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter())
        sources.printer = RDefaultPrinterFacts{printer->GetPrinterName().c_str(), printer->GetPortName().c_str(),
                                               printer->GetDriverName().c_str()};
    sources.grouping = UserNumberGrouping();
    sources.text = ResourceText;
    return sources;
}

void RSystemChildDialog::InsertColumns(CWnd& list)
{
    const struct
    {
        UINT title;
        int width;
    } columns[] = {{kSysItemColumn, 150}, {kSysValueColumn, 200}};
    for (int i = 0; i < 2; ++i)
    {
        // LVCOLUMN takes a writable pointer, so the title is a local string that lives until the
        // message has been handled.
        std::string title = ResourceText(columns[i].title);
        LVCOLUMN column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = columns[i].width;
        column.pszText = title.data();
        column.iSubItem = i;
        list.SendMessage(LVM_INSERTCOLUMN, WPARAM(i), reinterpret_cast<LPARAM>(&column));
    }
    // The two widths span the list in the dialog units they were made for; in
    // a wider list the values take the rest, so that they are not cut early.
    list.SendMessage(LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    // A second column that came out at 150 is set back to 200, while one of 260 is kept.
    if (list.SendMessage(LVM_GETCOLUMNWIDTH, 1, 0) < columns[1].width)
        list.SendMessage(LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(columns[1].width, 0));
}

void RSystemChildDialog::AddRow(CWnd& list, int& count, const RSystemRow& row)
{
    std::string label = row.label;
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = count;
    item.pszText = label.data();
    // The value goes to the index the list returns, since a sorting list may insert the item
    // elsewhere than asked.
    const auto index = int(list.SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
    std::string value = row.value;
    LVITEM sub{};
    sub.iSubItem = 1;
    sub.pszText = value.data();
    list.SendMessage(LVM_SETITEMTEXT, WPARAM(index), reinterpret_cast<LPARAM>(&sub));
    ++count;
}

BOOL RSystemChildDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* list = GetDlgItem(kMainList);
    try
    {
        const RSystemRowSources sources = CurrentSources();
        if (list != nullptr)
        {
            InsertColumns(*list);
            for (const RSystemRow& row : BuildSystemRows(sources))
                AddRow(*list, m_nRowCount, row);
        }
        if (CWnd* folders = GetDlgItem(kFolderList))
            if (const std::optional<RSystemRow> row = ProgramFolderRow(sources.machine, sources.text))
            {
                InsertColumns(*folders);
                // The folder list counts its own rows, so its row goes in at index 0 and
                // m_nRowCount covers the main list alone.
                int count = 0;
                AddRow(*folders, count, *row);
            }
    }
    catch (YException code)
    {
        // Exceptions end here: the page still opens, with the rows added before the failure.
        ReportException(code);
    }
    catch (const std::exception&)
    {
        // Any standard exception is reported as kMemory, whatever its kind.
        ReportException(kMemory);
    }
    return TRUE;
}
