/*
 * Answers questions about the machine from one set of facts, either installed for a scope or
 * gathered anew on each call. The version, processor and screen calls all read through the same
 * function, so an installed set changes them together. A mutex guards the installed set.
 */
#include "platform/system/SystemFacts.h"

#include "platform/system/Files.h"

#include <QGuiApplication>
#include <QScreen>

#include <mutex>
#include <thread>

namespace
{
std::mutex gFactsMutex;
std::optional<RSystemFacts> gInstalled;
} // namespace

RSystemFacts MachineFacts()
{
    RSystemFacts facts;
    // hardware_concurrency may answer 0 when the count is unknown; callers get at least 1.
    facts.processorCount = std::max(1u, std::thread::hardware_concurrency());
    char temporary[MAX_PATH];
    std::uint64_t freeBytes = 0;
    if (GetTempPath(MAX_PATH, temporary) != 0)
    {
        facts.temporaryPath = temporary;
        // Stored only on success, so a failed query stays nullopt and is not taken for a full
        // disk.
        if (GetDiskFreeSpaceEx(temporary, &freeBytes, nullptr, nullptr))
            facts.temporaryFreeBytes = freeBytes;
    }
    if (QGuiApplication::instance() != nullptr)
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
        {
            facts.screenWidth = screen->geometry().width();
            facts.screenHeight = screen->geometry().height();
            facts.colourDepth = screen->depth();
            facts.dpiX = qRound(screen->logicalDotsPerInchX());
            facts.dpiY = qRound(screen->logicalDotsPerInchY());
        }
    }
    return facts;
}

RSystemFacts SystemFacts()
{
    {
        // The lock covers only the copy; the slower reading of the machine runs without it.
        std::lock_guard lock(gFactsMutex);
        if (gInstalled)
            return *gInstalled;
    }
    return MachineFacts();
}

RScopedSystemFacts::RScopedSystemFacts(const RSystemFacts& facts)
{
    std::lock_guard lock(gFactsMutex);
    // Scopes may nest if they end in reverse order, each putting back what it found, which may be
    // nothing.
    fPrevious = gInstalled;
    gInstalled = facts;
}

RScopedSystemFacts::~RScopedSystemFacts()
{
    std::lock_guard lock(gFactsMutex);
    gInstalled = fPrevious;
}

DWORD GetVersion()
{
    const RSystemFacts facts = SystemFacts();
    // With the default 5.1 build 2600 this is 5 + (1 << 8) + (2600 << 16) = 0x0A280105. The
    // build's mask keeps the top bit clear.
    return (facts.majorVersion & 0xFF) | ((facts.minorVersion & 0xFF) << 8) |
           ((facts.buildNumber & 0x7FFF) << 16);
}

BOOL GetVersionEx(OSVERSIONINFO* info)
{
    // The caller must have set the size; on a mismatch nothing is written.
    if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO))
        return FALSE;
    const RSystemFacts facts = SystemFacts();
    info->dwMajorVersion = facts.majorVersion;
    info->dwMinorVersion = facts.minorVersion;
    info->dwBuildNumber = facts.buildNumber;
    info->dwPlatformId = facts.platformId;
    info->szCSDVersion[0] = '\0';
    return TRUE;
}

void GetSystemInfo(SYSTEM_INFO* info)
{
    if (info == nullptr)
        return;
    const RSystemFacts facts = SystemFacts();
    info->dwNumberOfProcessors = facts.processorCount;
    info->dwProcessorType = facts.processorType;
    info->wProcessorLevel = facts.processorLevel;
}

int GetSystemMetrics(int index)
{
    switch (index)
    {
    case SM_CXSCREEN:
        return SystemFacts().screenWidth;
    case SM_CYSCREEN:
        return SystemFacts().screenHeight;
    default:
        return 0;
    }
}
