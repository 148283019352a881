/*
 * Checks the shadow and glow presets, from pointer geometry up to the shipped resources. A preset
 * is a record of nine 16-bit words: settings are turned into one, the bytes of a resource are read
 * into one, and matching compares two of them. The first tests work on values made in memory. The
 * ShippedPresetsTest fixture loads Resource.dll and makes it the current resource module, so its
 * tests need the built library. They send each shipped preset through the settings and back, then
 * look it up again by its words.
 */
#include "editors/shadowglow/RPresetGridCtrl.h"
#include "editors/shadowglow/ShadowDirection.h"
#include "editors/shadowglow/ShadowGlowPreset.h"
#include "framework/resources/RResourceManager.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
const float kPi = static_cast<float>(2.0 * std::asin(1.0));

// Writes each word low byte first, then cuts or zero-pads the result to size bytes. Nine words
// with a size of 17 lose the high byte of the last one, which gives a record that ends in the
// middle of a word.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> words, std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    for (int word : words)
    {
        bytes.push_back(std::uint8_t(word & 0xFF));
        bytes.push_back(std::uint8_t((word >> 8) & 0xFF));
    }
    bytes.resize(size);
    return bytes;
}

TEST(ShadowDirectionTest, AngleGrowsClockwiseFromStraightRight)
{
    const RRealPoint centre(100, 100);
    // Straight right gives a full turn, 2 * pi, and not 0. y grows downwards, so (100, 150) lies
    // below the centre, a quarter turn clockwise.
    EXPECT_FLOAT_EQ(ShadowAngleOfPoint(centre, RRealPoint(150, 100)), 2 * kPi);
    EXPECT_FLOAT_EQ(ShadowAngleOfPoint(centre, RRealPoint(100, 50)), 3 * kPi / 2);
    EXPECT_FLOAT_EQ(ShadowAngleOfPoint(centre, RRealPoint(100, 150)), kPi / 2);
    EXPECT_FLOAT_EQ(ShadowAngleOfPoint(centre, RRealPoint(50, 100)), kPi);
}

TEST(ShadowDirectionTest, DistanceIsClampedToTheRing)
{
    const RRealPoint centre(0, 0);
    EXPECT_EQ(ShadowDistanceOfPoint(centre, RRealPoint(5, 0), 10, 110), 0.0f);
    EXPECT_EQ(ShadowDistanceOfPoint(centre, RRealPoint(10, 0), 10, 110), 0.0f);
    // The ring runs from radius 10 to radius 110, so radius 60 gives (60 - 10) / (110 - 10) = 0.5.
    EXPECT_FLOAT_EQ(ShadowDistanceOfPoint(centre, RRealPoint(0, 60), 10, 110), 0.5f);
    EXPECT_EQ(ShadowDistanceOfPoint(centre, RRealPoint(200, 0), 10, 110), 1.0f);
}

TEST(ShadowGlowPresetTest, PercentRoundsHalvesUpAndTowardsZeroBelow)
{
    EXPECT_EQ(ToPercent(0.005f), 1);
    // Half a percent goes up to 1 and minus half goes up to 0. Rounding halves away from zero, as
    // std::round does, would give -1 here.
    EXPECT_EQ(ToPercent(-0.005f), 0);
    EXPECT_EQ(ToPercent(0.6f), 60);
    EXPECT_EQ(ToPercent(1.0f), 100);
}

TEST(ShadowGlowPresetTest, ShadowRoundTripsThroughTheRecord)
{
    RSoftShadowSettings shadow;
    shadow.on = true;
    shadow.distance = 0.08f;
    shadow.angle = kPi / 4;
    shadow.opacity = 0.6f;
    shadow.color = RSolidColor(0x10, 0x20, 0x30);
    shadow.softness = 0.1f;
    ShadowGlowPreset preset;
    SettingsToPreset(shadow, preset);
    // The words are kind, on, opacity, red, green, blue, softness, distance and angle. Fractions
    // are stored as whole percents and the angle as whole degrees: 0.08 becomes 8 and pi / 4
    // becomes 45. A finer value would not come back the same.
    EXPECT_EQ(preset.words, (std::array<std::int16_t, 9>{0, 1, 60, 0x10, 0x20, 0x30, 10, 8, 45}));
    const RSoftShadowSettings back = PresetToShadow(preset);
    EXPECT_TRUE(back.on);
    EXPECT_FLOAT_EQ(back.angle, kPi / 4);
    EXPECT_FLOAT_EQ(back.opacity, 0.6f);
    EXPECT_EQ(back.color, shadow.color);
    EXPECT_FLOAT_EQ(back.distance, 0.08f);
}

TEST(ShadowGlowPresetTest, GlowRecordKeepsTheShadowWordsAndDropsSoftnessWhenOff)
{
    ShadowGlowPreset preset;
    // Words 7 and 8 are a shadow's distance and angle. They get values first, to show that writing
    // a glow leaves them alone.
    preset.words[7] = 33;
    preset.words[8] = 44;
    RSoftGlowSettings glow;
    glow.on = false;
    glow.softness = 0.4f;
    SettingsToPreset(glow, preset);
    EXPECT_EQ(preset.Kind(), 1);
    EXPECT_EQ(preset.words[6], 40);
    EXPECT_EQ(preset.words[7], 33);
    EXPECT_EQ(preset.words[8], 44);
    // The record still holds the softness, 40. It is reading it back that gives 0 while the on
    // word is off, so switching that word on below brings 0.4 back.
    EXPECT_EQ(PresetToGlow(preset).softness, 0.0f);
    preset.words[1] = 0x0101; // only the low byte counts
    EXPECT_FLOAT_EQ(PresetToGlow(preset).softness, 0.4f);
}

struct ReadCase
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool found;
    std::array<std::int16_t, 9> words;
};

TEST(ShadowGlowPresetTest, ReadsOnlyTheBytesTheResourceHolds)
{
    // Seven words, 14 bytes, are the least that is accepted. Words 7 and 8 are read just for a
    // shadow, and just when both of their bytes are there: at 17 bytes word 7 is read as 7, but
    // word 8 stays 0.
    const std::vector<ReadCase> cases = {
        {"short", Bytes({0, 1, 50, 0, 0}, 10), false, {}},
        {"glow", Bytes({1, 1, 50, 255, 0, 0, 20}, 14), true, {1, 1, 50, 255, 0, 0, 20, 0, 0}},
        {"shadow of 14", Bytes({0, 1, 50, 0, 0, 0, 20}, 14), true, {0, 1, 50, 0, 0, 0, 20, 0, 0}},
        {"shadow of 17", Bytes({0, 1, 50, 0, 0, 0, 20, 7, 90}, 17), true, {0, 1, 50, 0, 0, 0, 20, 7, 0}},
        {"shadow", Bytes({0, 1, 50, 0, 0, 0, 20, 7, 90}, 18), true, {0, 1, 50, 0, 0, 0, 20, 7, 90}},
        {"glow ignores 7-8", Bytes({1, 1, 50, 0, 0, 0, 20, 7, 90}, 18), true, {1, 1, 50, 0, 0, 0, 20, 0, 0}},
    };
    for (const ReadCase& test : cases)
    {
        ShadowGlowPreset read;
        // Filled with 9 so that a word left untouched shows up. Even the refused short record must
        // come back as nine zeros.
        read.words.fill(9);
        EXPECT_EQ(ReadPreset(test.bytes, read), test.found) << test.name;
        EXPECT_EQ(read.words, test.words) << test.name;
    }
}

TEST(ShadowGlowPresetTest, MatchingComparesTheWordsOfTheKind)
{
    ShadowGlowPreset first;
    first.words = {1, 1, 50, 1, 2, 3, 20, 7, 90};
    ShadowGlowPreset second = first;
    second.words[7] = 0;
    second.words[8] = 0;
    EXPECT_TRUE(PresetsMatch(first, second));
    // Both records now become shadows, so the words 7 and 8 that a glow ignores make them differ.
    // After that the words are made equal again and the kind alone differs.
    second.words[0] = 0;
    first.words[0] = 0;
    EXPECT_FALSE(PresetsMatch(first, second));
    second.words = first.words;
    second.words[0] = 1;
    EXPECT_FALSE(PresetsMatch(first, second));
}

TEST(ShadowGlowPresetTest, ApplyVerdict)
{
    RSoftShadowSettings off;
    RSoftShadowSettings on;
    on.on = true;
    RSoftShadowSettings offChanged = off;
    offChanged.opacity = 0.9f;
    // The arguments are the mixed flag, the settings now and the settings at the start. A change
    // matters if the effect is on at either end.
    EXPECT_TRUE(MustApplyEffect(true, off, off));         // mixed
    EXPECT_FALSE(MustApplyEffect(false, on, on));         // unchanged
    EXPECT_TRUE(MustApplyEffect(false, on, off));         // on now
    EXPECT_TRUE(MustApplyEffect(false, off, on));         // on at start
    EXPECT_FALSE(MustApplyEffect(false, offChanged, off)); // changed while off
}

// The presets the program ships, from the built resource library.
class ShippedPresetsTest : public testing::Test
{
protected:
    // The former resource handle is read here, before the body replaces it. ADD_FAILURE reports
    // the missing library because the ASSERT macros of gtest cannot be used in a constructor.
    ShippedPresetsTest() : m_Library(LoadLibrary("Resource.dll")), m_PreviousResources(AfxGetResourceHandle())
    {
        if (!m_Library)
        {
            ADD_FAILURE() << "Resource.dll is not in the program folder";
            return;
        }
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
        AfxSetResourceHandle(HINSTANCE(m_Library.id));
    }
    ~ShippedPresetsTest() override
    {
        if (!m_Library)
            return;
        // Undoes the constructor's steps in reverse. FreeLibrary comes last, since until then the
        // resource handle and the manager still refer to the library.
        AfxSetResourceHandle(m_PreviousResources);
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        FreeLibrary(m_Library);
    }

    HMODULE Module() const { return m_Library; }

    HMODULE m_Library;
    HINSTANCE m_PreviousResources;
};

TEST_F(ShippedPresetsTest, EveryPresetIsOnAndFoundAsItself)
{
    for (const bool shadow : {true, false})
    {
        const UINT first = shadow ? kShadowPresetFirstId : kGlowPresetFirstId;
        const UINT last = shadow ? kShadowPresetLastId : kGlowPresetLastId;
        std::set<std::array<std::int16_t, 9>> seen;
        for (UINT id = first; id <= last; ++id)
        {
            ShadowGlowPreset preset;
            ASSERT_TRUE(LoadPreset(Module(), id, shadow, preset)) << id;
            EXPECT_EQ(preset.Kind(), shadow ? 0 : 1) << id;
            EXPECT_EQ(preset.words[1], 1) << id;
            // Two presets with the same words would give the same search result, so one of them
            // could not be found under its own index.
            EXPECT_TRUE(seen.insert(preset.words).second) << id << " repeats a preset";
            // Through the settings and back, as the editor finds it when it opens.
            ShadowGlowPreset current;
            if (shadow)
                SettingsToPreset(PresetToShadow(preset), current);
            else
                SettingsToPreset(PresetToGlow(preset), current);
            // The index counts from the first id of the kind, so preset first + 2 is found as 2.
            EXPECT_EQ(FindMatchingPreset(Module(), shadow, current), int(id - first)) << id;
        }
        ShadowGlowPreset beyond;
        // An id past the end fails and leaves the preset in its default state.
        EXPECT_FALSE(LoadPreset(Module(), last + 1, shadow, beyond));
        EXPECT_EQ(beyond, ShadowGlowPreset());
    }
}

TEST_F(ShippedPresetsTest, SettingsOfNoPresetMatchNone)
{
    RSoftShadowSettings shadow;
    shadow.on = true;
    shadow.opacity = 0.33f;
    ShadowGlowPreset current;
    SettingsToPreset(shadow, current);
    EXPECT_EQ(FindMatchingPreset(Module(), true, current), -1);
}

TEST_F(ShippedPresetsTest, GridLoadsEveryPictureInOrderAndStopsAtAMissingOne)
{
    RPresetGridCtrl glows;
    EXPECT_TRUE(glows.LoadPresets(kGlowPresetFirstId, kGlowPresetLastId));
    EXPECT_EQ(glows.GetCount(), 4);

    RPresetGridCtrl pastTheEnd;
    // Asks for three ids, the last of which does not exist. The call fails, yet the two pictures
    // before it stay in the grid and can be measured.
    EXPECT_FALSE(pastTheEnd.LoadPresets(kShadowPresetLastId - 1, kShadowPresetLastId + 1));
    EXPECT_EQ(pastTheEnd.GetCount(), 2);
    MEASUREITEMSTRUCT measure{};
    measure.itemID = 1;
    pastTheEnd.MeasureItem(&measure);
    EXPECT_EQ(measure.itemWidth, 64u);
    EXPECT_EQ(measure.itemHeight, 64u);
}
} // namespace
