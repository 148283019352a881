/*
 * Checks the facts about the machine and the Windows-style calls that report them. One test reads
 * the real machine, and another puts its own facts in force through RScopedSystemFacts and reads
 * them back through SystemFacts, GetVersion, GetVersionEx and GetSystemInfo. The last covers the
 * size field that GetVersionEx looks at.
 */
#include "platform/system/SystemFacts.h"

#include <gtest/gtest.h>

namespace
{
TEST(SystemFactsTest, MachineFactsPassTheStartUpChecks)
{
    const RSystemFacts facts = MachineFacts();
    // The suite runs on Qt's offscreen platform.
    EXPECT_EQ(facts.screenWidth, 800);
    EXPECT_EQ(facts.screenHeight, 800);
    EXPECT_EQ(facts.colourDepth, 32);
    EXPECT_EQ(facts.dpiX, 96);
    EXPECT_EQ(facts.dpiY, 96);
    EXPECT_TRUE(facts.temporaryFreeBytes.has_value());

    // The low byte is the major version and the next byte the minor one.
    EXPECT_GE(LOBYTE(GetVersion()), 4);
    OSVERSIONINFO version;
    ASSERT_TRUE(GetVersionEx(&version));
    EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    EXPECT_NE(system.dwProcessorType, PROCESSOR_INTEL_386);
    EXPECT_GE(system.dwNumberOfProcessors, 1u);
}

TEST(SystemFactsTest, TestsSetBoundaryValues)
{
    struct RCase
    {
        DWORD major;
        DWORD minor;
        DWORD processor;
        std::optional<std::uint64_t> freeBytes;
        int width;
        int height;
        int depth;
    };
    // The second row lies just below the first in version, free bytes, width, height and depth.
    // The third has no known free space, which must come back as no value and not as zero.
    const RCase cases[] = {
        {4, 0, PROCESSOR_INTEL_486, 15728640, 800, 600, 16},
        {3, 255, PROCESSOR_INTEL_386, 15728639, 799, 599, 15},
        {10, 0, PROCESSOR_INTEL_PENTIUM, std::nullopt, 3840, 2160, 32},
    };
    for (const RCase& test : cases)
    {
        RSystemFacts facts = MachineFacts();
        facts.majorVersion = test.major;
        facts.minorVersion = test.minor;
        facts.processorType = test.processor;
        facts.temporaryFreeBytes = test.freeBytes;
        facts.screenWidth = test.width;
        facts.screenHeight = test.height;
        facts.colourDepth = test.depth;
        // Lasts until the end of this pass, so each case starts again from the machine's own
        // facts.
        RScopedSystemFacts scope(facts);

        const RSystemFacts seen = SystemFacts();
        EXPECT_EQ(seen.temporaryFreeBytes, test.freeBytes);
        EXPECT_EQ(seen.screenWidth, test.width);
        EXPECT_EQ(seen.screenHeight, test.height);
        EXPECT_EQ(seen.colourDepth, test.depth);
        EXPECT_EQ(LOBYTE(GetVersion()), test.major);
        EXPECT_EQ(HIBYTE(GetVersion()), test.minor);
        OSVERSIONINFO version;
        ASSERT_TRUE(GetVersionEx(&version));
        // Folding both parts into one number keeps their order: 4.0 gives 1024 and 3.255 gives
        // 1023.
        EXPECT_EQ(version.dwMajorVersion * 256 + version.dwMinorVersion, test.major * 256 + test.minor);
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        EXPECT_EQ(system.dwProcessorType, test.processor);
    }
    // The last case set 2160, so 800 shows that the end of the scope brought the machine's facts
    // back.
    EXPECT_EQ(SystemFacts().screenHeight, 800);
}

TEST(SystemFactsTest, VersionInfoNeedsItsSize)
{
    OSVERSIONINFO version;
    // The call must refuse a structure that does not state its size.
    version.dwOSVersionInfoSize = 0;
    EXPECT_FALSE(GetVersionEx(&version));
}
} // namespace
