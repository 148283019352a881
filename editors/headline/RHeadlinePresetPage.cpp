/*
 * Connects a grid of pictures with preset records stored as resources, for pages that derive from
 * it. The link between the two is arithmetic: picture i belongs to resource id kFirstPresetId + i.
 * ShowStrip has to fill the grid before SelectFirstMatch can find anything, since ids beyond the
 * grid's count are skipped. A selection made by the user goes to the derived page's
 * OnPresetSelected, which is expected to update its own state and then call NotifyChange.
 */
#include "editors/headline/RHeadlinePresetPage.h"

#include "framework/graphics/RWinColorDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CWinApp.h"

#include <algorithm>

namespace
{
BOOL CollectPresetId(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    // Only numeric ids can be turned into a picture index; a resource named by a string is passed
    // over. Returning TRUE keeps the enumeration going.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(param)->push_back(int(reinterpret_cast<std::uintptr_t>(name)));
    return TRUE;
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlinePresetPage, CDialog)
ON_CONTROL(LBN_SELCHANGE, RHeadlinePresetPage::kPresetGrid, &RHeadlinePresetPage::OnGridSelChange)
END_MESSAGE_MAP()

RHeadlinePresetPage::RHeadlinePresetPage(UINT templateId, const char* presetType, UINT message, bool sendMessage)
    : CDialog(templateId, nullptr), m_pPresetType(presetType), m_Message(message), m_fSendMessage(sendMessage)
{
    // The window class must exist before a dialog template that names it is created, so
    // registration happens as early as construction.
    RGridCtrlBase::RegisterWindowClass();
}

void RHeadlinePresetPage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kPresetGrid, m_Grid);
}

std::vector<std::byte> RHeadlinePresetPage::ReadPresetRecord(const char* type, int item)
{
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC found = FindResource(module, MAKEINTRESOURCE(kFirstPresetId + item), type);
    if (!found)
        return {};
    const auto* data = static_cast<const std::byte*>(LockResource(LoadResource(module, found)));
    if (data == nullptr)
        return {};
    // The locked data is the module's own memory, so callers get a copy they can keep.
    return std::vector<std::byte>(data, data + SizeofResource(module, found));
}

bool RHeadlinePresetPage::ShowStrip(UINT bitmapId, int count)
{
    if (!m_Strip.Create(bitmapId, kCellWidth, kCellHeight, 0, kNoMaskColor))
    {
        // The grid lets go of the strip when its bitmap could not be loaded, so it is not left
        // drawing from it.
        m_Grid.SetImageList(nullptr, 0);
        return false;
    }
    m_Grid.SetImageList(&m_Strip, count);
    m_Grid.SizeCellsToClient(2, 7);
    return true;
}

void RHeadlinePresetPage::SelectFirstMatch(const std::function<bool(std::span<const std::byte>)>& matches)
{
    if (!HasWindow())
        return;
    std::vector<int> ids;
    EnumResourceNames(AfxGetResourceHandle(), m_pPresetType, &CollectPresetId, LONG_PTR(&ids));
    for (int id : ids)
    {
        const int item = id - kFirstPresetId;
        // With 11 pictures, id 103 gives item 3 and is tested, while id 111 gives item 11 and is
        // skipped because no picture could show it.
        if (item < 0 || item >= m_Grid.GetCount())
            continue;
        const std::vector<std::byte> record = ReadPresetRecord(m_pPresetType, item);
        if (matches(record))
        {
            m_Grid.SetCurSel(item);
            return;
        }
    }
    m_Grid.SetCurSel(-1);
}

void RHeadlinePresetPage::NotifyChange()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // A sent message is handled before this returns; a posted one waits in the queue until the
    // current handler has finished.
    if (m_fSendMessage)
        parent->SendMessage(m_Message, WPARAM(GetDlgCtrlID()), 0);
    else
        parent->PostMessage(m_Message, WPARAM(GetDlgCtrlID()), 0);
}

bool RHeadlinePresetPage::ChooseColor(RColor& color, unsigned short flags)
{
    RWinColorDlg dialog(this, flags);
    dialog.SetColor(color);
    if (dialog.DoModal() != IDOK)
        return false;
    // The caller's colour is written only after OK, so cancelling leaves it as it was.
    color = dialog.SelectedColor();
    return true;
}

void RHeadlinePresetPage::EnableControl(int id, bool enable) const
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

LRESULT RHeadlinePresetPage::OnGridSelChange(const MSG&)
{
    const int selected = m_Grid.GetCurSel();
    // The index is negative when nothing is selected, and then there is no preset to pass on.
    if (selected >= 0)
        OnPresetSelected(selected);
    return 0;
}
