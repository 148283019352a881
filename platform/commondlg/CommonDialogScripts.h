// Script steps for the common dialogs, for the scripted modal runner: move
// the file selection, pick a filter, choose a colour, paper and
// orientation. OK and Cancel are clicks on IDOK and IDCANCEL.
#pragma once

#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/printing/PrinterPaper.h"

#include <string>

RDialogScript::RStep SelectFile(std::string path);
RDialogScript::RStep ChooseFilter(DWORD index);
RDialogScript::RStep ChooseColour(COLORREF colour);
RDialogScript::RStep ChoosePaper(EPrinterPaper paper, EPrinterOrientation orientation);
