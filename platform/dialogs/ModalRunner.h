// How a modal dialog's loop runs. The real runner nests Qt's event loop until
// the dialog ends; tests put a scripted runner in place
// (ScriptedModalRunner.h), so no test waits in a loop.
#pragma once

class CDialog;

class RModalRunner
{
public:
    virtual ~RModalRunner() = default;

    // The dialog is initialised and shown; returns once it has ended or its
    // window has died.
    virtual void Run(CDialog& dialog) = 0;
    // The dialog ended (EndDialog) or died while Run was serving it.
    virtual void Ended(CDialog&) {}
};

// Answers the previous runner; null puts the real one back.
RModalRunner* SetModalRunner(RModalRunner* runner);
RModalRunner& CurrentModalRunner();
