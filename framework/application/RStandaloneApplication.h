// The framework's side of a standalone program's start and end: InitInstance
// sets up the application globals and the failure reporting, then hands over
// to the program's Initialize; Shutdown undoes it.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/text/RMBCString.h"

#include <memory>

class RStandaloneApplication : public RApplication
{
public:
    RStandaloneApplication();
    ~RStandaloneApplication() override;

    // Fills the globals (this application, the resource manager as the
    // source of alert texts, the cursor, a shared off-screen surface, the
    // font list, the paper set), installs ReportException as the reporter of
    // failures caught in the event loop, then answers Initialize.
    virtual bool InitInstance();
    // The program's start-up; the framework's answers true.
    virtual bool Initialize(RApplicationGlobals& globals);
    // Takes the reporter, the string source and the globals' services away.
    virtual void Shutdown();

    // The program folder, ending in "/".
    static RMBCString GetApplicationPath();

private:
    std::unique_ptr<RCursor> m_pCursor;
    std::unique_ptr<ROffscreenDrawingSurface> m_pOffscreenSurface;
    bool m_fStarted = false;
};
