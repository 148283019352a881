/*
 * Tests how the animation control opens, plays and stops a clip held as a resource. The fixture
 * encodes a three-frame PNG strip and registers it before each test. Playback follows a fake
 * clock: a test advances it, pumps messages, then compares the painted pixel and the notifications
 * logged so far.
 */
#include "platform/resources/ImageResources.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <QBuffer>
#include <QImage>

using namespace control_test;

namespace
{
constexpr WORD kClip = 1066;
constexpr WORD kDelayMs = 100;
// Each frame is one solid colour, so a single pixel tells which frame is showing.
constexpr QRgb kFrames[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// Lays the frames side by side in one 30 x 10 image: column x of a frame lands at frame * 10 + x,
// so blue fills columns 20 to 29.
std::vector<std::byte> Strip()
{
    QImage image(30, 10, QImage::Format_RGB32);
    for (int frame = 0; frame < 3; ++frame)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                image.setPixel(frame * 10 + x, y, kFrames[frame]);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
    return std::vector<std::byte>(data, data + bytes.size());
}

class Animations : public RControlFixture
{
protected:
    void SetUp() override
    {
        AnimationResource clip;
        clip.frameCount = 3;
        clip.frameDelayMs = kDelayMs;
        clip.png = Strip();
        ResourceLibraryBuilder builder;
        ASSERT_TRUE(
            builder.Add(ResourceName::FromText(RT_ANIMATION), ResourceName::FromId(kClip), clip.Encode()));
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(builder.Write()));
    }
    // Registers a library with no entries, so the clip does not stay behind for later tests.
    void TearDown() override { ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write()); }

    static LRESULT Open(HWND animation, WORD id)
    {
        return SendMessage(animation, ACM_OPEN, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(id)));
    }

    // The colour shown at a point, after the control painted.
    static QRgb Shown(HWND animation, int x = 5, int y = 5)
    {
        UpdateWindow(animation);
        const QImage* image = GetWindowBackingImage(animation);
        // The alpha byte of an RGB32 pixel carries no meaning, so it is forced opaque to equal the
        // qRgb constants; 0 for a missing image matches none of them.
        return image ? image->pixel(x, y) | 0xFF000000u : 0;
    }

    RFakeClock m_clock;
};

TEST_F(Animations, PlaysItsFramesOnTheClockAndStops)
{
    const HWND animation = Make("SysAnimate32", 0, 1009, RECT{0, 0, 90, 140});
    ASSERT_TRUE(Open(animation, kClip));
    RECT client;
    GetClientRect(animation, &client);
    // Without ACS_CENTER, opening shrinks the 90 x 140 window to the size of one frame.
    EXPECT_EQ(client, (RECT{0, 0, 10, 10}));
    // Two rounds, from frame 0 to 0xFFFF, which stands for the last frame.
    ASSERT_TRUE(SendMessage(animation, ACM_PLAY, 2, MAKELPARAM(0, 0xFFFF)));
    // The steps add up on one clock and the log is not cleared between them. The frame turns at
    // exactly 100 ms, not at 99; two rounds of three frames end at 600 ms, when ACN_STOP arrives
    // and blue stays.
    struct RStep
    {
        std::uint64_t advanceMs;
        QRgb colour;
        std::vector<WORD> commands;
    } const steps[] = {
        {0, kFrames[0], {ACN_START}},
        {99, kFrames[0], {ACN_START}},
        {1, kFrames[1], {ACN_START}},
        {100, kFrames[2], {ACN_START}},
        {100, kFrames[0], {ACN_START}}, // the second time round
        {100, kFrames[1], {ACN_START}},
        {100, kFrames[2], {ACN_START}},
        {100, kFrames[2], {ACN_START, ACN_STOP}},
        {500, kFrames[2], {ACN_START, ACN_STOP}},
    };
    for (const RStep& step : steps)
    {
        m_clock.Advance(step.advanceMs);
        PumpAll();
        EXPECT_EQ(Shown(animation), step.colour) << step.advanceMs;
        EXPECT_EQ(Commands(animation), step.commands);
    }
}

TEST_F(Animations, StopHoldsTheFrameAndASingleFrameOnlyShows)
{
    const HWND animation = Make("SysAnimate32", ACS_CENTER, 1009, RECT{0, 0, 30, 30});
    ASSERT_TRUE(Open(animation, kClip));
    // Repeats without end over frames 1 and 2, so red cannot appear before the last play request.
    ASSERT_TRUE(SendMessage(animation, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(1, 2)));
    // Each step builds on the state the one before left. Playing the range 0 to 0 just shows red:
    // no second ACN_START is logged.
    struct RStep
    {
        const char* name;
        std::function<void()> act;
        QRgb colour;
        std::vector<WORD> commands;
    } const steps[] = {
        {"starts at the first frame asked for", [] {}, kFrames[1], {ACN_START}},
        {"on", [&] { m_clock.Advance(kDelayMs); }, kFrames[2], {ACN_START}},
        {"back to the first frame asked for", [&] { m_clock.Advance(kDelayMs); }, kFrames[1], {ACN_START}},
        {"stopped", [&] { SendMessage(animation, ACM_STOP, 0, 0); }, kFrames[1], {ACN_START, ACN_STOP}},
        {"no more frames", [&] { m_clock.Advance(kDelayMs); }, kFrames[1], {ACN_START, ACN_STOP}},
        {"one frame only shows",
         [&] { EXPECT_TRUE(SendMessage(animation, ACM_PLAY, 1, MAKELPARAM(0, 0))); },
         kFrames[0],
         {ACN_START, ACN_STOP}},
        {"and does not move", [&] { m_clock.Advance(5 * kDelayMs); }, kFrames[0], {ACN_START, ACN_STOP}},
    };
    for (const RStep& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act();
        PumpAll();
        // Centred: the 10 x 10 frame sits at 10..20.
        EXPECT_EQ(Shown(animation, 15, 15), step.colour);
        EXPECT_NE(Shown(animation, 5, 5), step.colour);
        EXPECT_EQ(Commands(animation), step.commands);
    }
}

TEST_F(Animations, OpeningOrPlayingWhatIsNotThereFails)
{
    const HWND animation = Make("SysAnimate32", ACS_CENTER, 1009);
    EXPECT_FALSE(SendMessage(animation, ACM_PLAY, 1, MAKELPARAM(0, 0xFFFF)));
    EXPECT_FALSE(Open(animation, 4242));
    ASSERT_TRUE(Open(animation, kClip));
    // Valid frames are 0 to 2, so 3 is past the end; the next call starts after its own end.
    EXPECT_FALSE(SendMessage(animation, ACM_PLAY, 1, MAKELPARAM(0, 3)));
    EXPECT_FALSE(SendMessage(animation, ACM_PLAY, 1, MAKELPARAM(2, 1)));
    // Closing: nothing left to play.
    EXPECT_TRUE(SendMessage(animation, ACM_OPEN, 0, 0));
    EXPECT_FALSE(SendMessage(animation, ACM_PLAY, 1, MAKELPARAM(0, 0xFFFF)));
    EXPECT_TRUE(Commands(animation).empty());
}
} // namespace
