// The process-wide record of the framework's application services, read and
// written directly through RApplication::m_gsApplicationGlobals.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RCommandTarget.h"

#include <cstdint>
#include <vector>

class RApplication;
class RComponentManager;
class RCursor;
class ROffscreenDrawingSurface;
class RResourceManager;
class RView;

// Makes the colour dialog the program supplies: asks it for interface id and
// answers whether it gave one in out.
using YCreateColorDialogFunction = bool (*)(unsigned long id, void** out);

// The paper set the program offers: 1 Letter sizes, 2 metric sizes; a stored
// preference may also choose 6.
inline constexpr std::uint32_t kPaperSetLetter = 1;
inline constexpr std::uint32_t kPaperSetMetric = 2;
inline constexpr std::uint32_t kPaperSetBoth = 6;

struct RApplicationGlobals
{
    YCreateColorDialogFunction m_pfnCreateColorDialog = nullptr;
    RApplication* m_pApplication = nullptr;
    // A surface any drawing code may borrow for measuring and scratch work.
    ROffscreenDrawingSurface* m_pOffscreenSurface = nullptr;
    RCursor* m_pCursor = nullptr;
    RResourceManager* m_pResourceManager = nullptr;
    RComponentManager* m_pComponentManager = nullptr;
    // The installed font families separated by "|", and their count.
    RMBCString m_FontList;
    int m_nFonts = 0;
    bool m_fAuthoring = false;
    // Held while the framework loads or saves a document or loads servers.
    bool m_fBusy = false;
    std::uint32_t m_uFlags = kPaperSetMetric;
    // The active standalone view, or none.
    RView* m_pActiveObject = nullptr;

    // Rebuilds m_FontList and m_nFonts from the installed families.
    void BuildFontList();
};

// The paper set: the stored preference when it is 1, 2 or 6, else Letter
// where the locale's paper is Letter and metric elsewhere.
std::uint32_t ChoosePaperSet(bool localePaperIsLetter, const std::uint32_t* storedPreference);

// The application: the framework's process-wide services live in its globals.
class RApplication : public RCommandTarget
{
public:
    ~RApplication() override = default;

    static RApplicationGlobals m_gsApplicationGlobals;

protected:
    RApplication() = default;
    RApplication(const RApplication&) = delete;
    RApplication& operator=(const RApplication&) = delete;
};
