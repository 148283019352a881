/*
 * Builds script steps as closures that drive a running dialog through its own public methods. As
 * checks the dialog's type first and throws std::logic_error on a mismatch, so a step meant for
 * another dialog fails loudly.
 */
#include "platform/commondlg/CommonDialogScripts.h"

#include "platform/commondlg/CColorDialog.h"
#include "platform/commondlg/CPrintSetupDialog.h"
#include "platform/commondlg/FileDialogFrame.h"

#include <stdexcept>

namespace
{
template <typename T>
T& As(CDialog& dialog)
{
    auto* typed = dynamic_cast<T*>(&dialog);
    if (!typed)
        throw std::logic_error("the script step does not fit this dialog");
    return *typed;
}
} // namespace

RDialogScript::RStep SelectFile(std::string path)
{
    // The closure owns its copy of the path, so the step can run after this call has returned.
    return [path = std::move(path)](CDialog& dialog) { As<RFileDialogFrame>(dialog).Select(path); };
}

RDialogScript::RStep ChooseFilter(DWORD index)
{
    return [index](CDialog& dialog) { As<RFileDialogFrame>(dialog).ChooseFilter(index); };
}

RDialogScript::RStep ChooseColour(COLORREF colour)
{
    return [colour](CDialog& dialog) { As<RColorDialogFrame>(dialog).Choose(colour); };
}

RDialogScript::RStep ChoosePaper(EPrinterPaper paper, EPrinterOrientation orientation)
{
    return [paper, orientation](CDialog& dialog) { As<CPrintSetupDialog>(dialog).Choose(paper, orientation); };
}
