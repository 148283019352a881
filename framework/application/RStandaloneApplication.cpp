#include "framework/application/RStandaloneApplication.h"

#include "framework/ScreenResolution.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ReportException.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/system/Files.h"
#include "platform/system/LocalePaper.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/ExceptionReporter.h"

namespace
{
const RMBCString kPaperSetValue("PaperSet");

std::uint32_t PaperSetOfThisMachine()
{
    std::uint32_t stored = 0;
    RCorvaneUserPreferences preferences;
    const bool found = preferences.GetLongValue(kPaperSetValue, stored);
    return ChoosePaperSet(GetLocalePaperSize() == kLocalePaperLetter, found ? &stored : nullptr);
}
} // namespace

RStandaloneApplication::RStandaloneApplication() = default;

RStandaloneApplication::~RStandaloneApplication()
{
    Shutdown();
}

bool RStandaloneApplication::InitInstance()
{
    RApplicationGlobals& globals = m_gsApplicationGlobals;
    SetExceptionReporter(&ReportCaughtException);
    // Unit conversions use the screen the platform reports.
    const RSystemFacts facts = SystemFacts();
    SetScreenResolution(SIZE{facts.dpiX, facts.dpiY});
    m_fStarted = true;
    globals.m_pApplication = this;
    globals.m_pResourceManager = &RResourceManager::GetResourceManager();
    globals.m_pResourceManager->InstallAsStringSource();
    m_pCursor = std::make_unique<RCursor>();
    globals.m_pCursor = m_pCursor.get();
    m_pOffscreenSurface = std::make_unique<ROffscreenDrawingSurface>();
    globals.m_pOffscreenSurface = m_pOffscreenSurface.get();
    globals.BuildFontList();
    globals.m_uFlags = PaperSetOfThisMachine();
    return Initialize(globals);
}

bool RStandaloneApplication::Initialize(RApplicationGlobals&)
{
    return true;
}

void RStandaloneApplication::Shutdown()
{
    if (!m_fStarted)
        return;
    m_fStarted = false;
    RApplicationGlobals& globals = m_gsApplicationGlobals;
    SetExceptionReporter(nullptr);
    SetStringSource(RStringSource());
    if (globals.m_pApplication == this)
        globals.m_pApplication = nullptr;
    globals.m_pCursor = nullptr;
    globals.m_pOffscreenSurface = nullptr;
    globals.m_pResourceManager = nullptr;
    m_pCursor.reset();
    m_pOffscreenSurface.reset();
}

RMBCString RStandaloneApplication::GetApplicationPath()
{
    std::string folder = ProgramFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return RMBCString(folder);
}
