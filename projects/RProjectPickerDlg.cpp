#include "projects/RProjectPickerDlg.h"

#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"

namespace
{
const char kPickerLibrary[] = "Picker.dll";
const char kResourceLibrary[] = "Resource.dll";
} // namespace

RProjectPickerDlg::RProjectPickerDlg(CWnd* parent, bool startupShown)
    : CDialog(kTemplateId, parent), m_fStartupShown(startupShown)
{
    if (const HMODULE picker = GetModuleHandle(kPickerLibrary))
        AfxSetResourceHandle(picker);
}

RProjectPickerDlg::~RProjectPickerDlg()
{
    if (const HMODULE resources = GetModuleHandle(kResourceLibrary))
        AfxSetResourceHandle(resources);
}

void RProjectPickerDlg::GetProjectParams(RProjectParams&) const
{
}

void RProjectPickerDlg::ApplyToDocument(CDocument*) const
{
}
