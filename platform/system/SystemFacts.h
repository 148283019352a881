// The facts about the machine that start-up checks and information pages
// read: system version, processor, free temporary space and the screen.
// They come from the system and Qt unless a test puts its own in place.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

inline constexpr DWORD PROCESSOR_INTEL_386 = 386;
inline constexpr DWORD PROCESSOR_INTEL_486 = 486;
inline constexpr DWORD PROCESSOR_INTEL_PENTIUM = 586;

struct RSystemFacts
{
    DWORD majorVersion = 5;
    DWORD minorVersion = 1;
    DWORD buildNumber = 2600;
    DWORD platformId = VER_PLATFORM_WIN32_NT;
    DWORD processorType = PROCESSOR_INTEL_PENTIUM;
    WORD processorLevel = 6;
    DWORD processorCount = 1;
    // The temporary folder; nullopt when there is none.
    std::optional<std::string> temporaryPath;
    // Free bytes on the temporary folder's own file system; nullopt when
    // they cannot be had.
    std::optional<std::uint64_t> temporaryFreeBytes;
    int screenWidth = 800;
    int screenHeight = 800;
    int colourDepth = 32; // bits per pixel
    int dpiX = 96;
    int dpiY = 96;
};

// The machine's own facts: the screen from Qt's primary screen when a
// QGuiApplication exists (else the defaults above), the processor count
// from the system, free space from the temporary folder's file system.
RSystemFacts MachineFacts();

// The facts in use: the installed ones, else the machine's.
RSystemFacts SystemFacts();

// Installs facts for its lifetime (tests), restoring the previous ones.
class RScopedSystemFacts
{
public:
    explicit RScopedSystemFacts(const RSystemFacts& facts);
    ~RScopedSystemFacts();
    RScopedSystemFacts(const RScopedSystemFacts&) = delete;
    RScopedSystemFacts& operator=(const RScopedSystemFacts&) = delete;

private:
    std::optional<RSystemFacts> fPrevious;
};

// The platform's version and processor calls, answered from SystemFacts().
struct OSVERSIONINFO
{
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};

struct SYSTEM_INFO
{
    DWORD dwNumberOfProcessors = 0;
    DWORD dwProcessorType = 0;
    WORD wProcessorLevel = 0;
};

// Low byte the major version, next byte the minor version.
DWORD GetVersion();
// FALSE unless dwOSVersionInfoSize is sizeof(OSVERSIONINFO).
BOOL GetVersionEx(OSVERSIONINFO* info);
void GetSystemInfo(SYSTEM_INFO* info);

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
// The screen's width and height in pixels; 0 for other indices.
int GetSystemMetrics(int index);
