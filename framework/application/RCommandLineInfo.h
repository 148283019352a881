// What the program's command line asks for: the base's file to open, and
// "-p"/"/p" to print it instead.
#pragma once

#include "platform/shell/CWinApp.h"

class RCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(const char* param, BOOL isSwitch, BOOL last) override;
    bool m_fPrint = false;
};
