// The banner configuration: its defaults and configuration values, its BCFG
// body (bounded whatever a file holds) and the length limits of the dialog.
#include "projects/BannerConfiguration.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ErrorCodes.h"
#include "framework/storage/RBufferStream.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{

// Runs each test in inch units unless it switches them, and puts the global flags back afterwards,
// since they are shared with other tests in the process. ReadBody and Body are opposites, from
// bytes to a configuration and back, each through a chunk in memory.
class BannerConfigurationTest : public testing::Test
{
protected:
    BannerConfigurationTest() : m_SavedFlags(RApplication::m_gsApplicationGlobals.m_uFlags)
    {
        UseInches(true);
    }
    ~BannerConfigurationTest() override { RApplication::m_gsApplicationGlobals.m_uFlags = m_SavedFlags; }

    // Replaces the whole flag word, so other flags are gone until the destructor restores the
    // saved value.
    static void UseInches(bool inches)
    {
        RApplication::m_gsApplicationGlobals.m_uFlags = inches ? kPaperSetLetter : kPaperSetMetric;
    }
    static void SetValue(const char* name, std::uint32_t value)
    {
        ASSERT_TRUE(RPowerUserConfiguration().SetLongValue(RMBCString(name), value));
    }

    // A BCFG chunk holding the bytes, read into a configuration.
    static BannerConfiguration ReadBody(const std::vector<std::uint8_t>& body)
    {
        RBufferStream stream;
        {
            RChunkStorage writer(stream, 1);
            writer.AddChunk(BannerConfiguration::kChunkTag);
            // The bytes go in unchecked, so a short or damaged body reaches Read exactly as the
            // test built it.
            writer.Write(std::uint32_t(body.size()), body.data());
            writer.SelectParentChunk();
            writer.Close();
        }
        stream.SeekAbsolute(0);
        RChunkStorage reader(stream, 0);
        RChunkStorage::RChunkSearcher found = reader.Start(BannerConfiguration::kChunkTag, 0);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_FALSE(found.End());
        BannerConfiguration configuration;
        configuration.Read(reader);
        return configuration;
    }

    static std::vector<std::uint8_t> Body(const BannerConfiguration& configuration)
    {
        RBufferStream stream;
        {
            RChunkStorage writer(stream, 1);
            writer.AddChunk(BannerConfiguration::kChunkTag);
            configuration.Write(writer);
            writer.SelectParentChunk();
            writer.Close();
        }
        stream.SeekAbsolute(0);
        RChunkStorage reader(stream, 0);
        RChunkStorage::RChunkSearcher found = reader.Start(BannerConfiguration::kChunkTag, 0);
        EXPECT_FALSE(found.End());
        // The size comes from the chunk and not from kBodySize, so a body of another length fails
        // the comparison in the test.
        std::vector<std::uint8_t> body(reader.GetCurrentChunkSize());
        reader.Read(std::uint32_t(body.size()), body.data());
        return body;
    }

    template <class T>
    static void Put(std::vector<std::uint8_t>& body, std::size_t offset, T value)
    {
        // Copying bytes works at offsets that are not aligned, such as 21. The value has to fit:
        // offset plus its size must not pass the end of the body.
        std::memcpy(body.data() + offset, &value, sizeof value);
    }

    CScratchFolder m_Scratch;
    std::uint32_t m_SavedFlags;
};

TEST_F(BannerConfigurationTest, WithoutConfigurationValuesANewBannerHasTheDefaults)
{
    const BannerConfiguration configuration;
    // Lengths are in units of 1440 to the inch: the object height of 3600 is 2.5 inches and each
    // margin is one inch.
    EXPECT_EQ(configuration.minimumLength, 2);
    EXPECT_EQ(configuration.height, 1);
    EXPECT_EQ(configuration.objectHeight, 3600.0f);
    EXPECT_EQ(configuration.headMargin, 1440.0f);
    EXPECT_EQ(configuration.tailMargin, 1440.0f);
    EXPECT_EQ(configuration.fixedLength, 0);
    EXPECT_EQ(configuration.fixedLengthSheets, 2);
    EXPECT_EQ(configuration.GetMaximumLength(1, 1, 11), 35);
}

TEST_F(BannerConfigurationTest, CentimetreUnitsMakeTheMarginsWholeCentimetres)
{
    // The units are switched before the configuration is made because its constructor picks the
    // margins. The exact figure is 2 x 1440 / 2.54 = 1133.86, which is rounded to 1134.
    UseInches(false);
    const BannerConfiguration configuration;
    // One inch is 2.54 cm, shown as 2: 2 cm is 1134 units.
    EXPECT_EQ(configuration.headMargin, 1134.0f);
    EXPECT_EQ(configuration.tailMargin, 1134.0f);
}

TEST_F(BannerConfigurationTest, ConfigurationValuesSetHeightsAndAreIgnoredOutsideTheirRange)
{
    const struct
    {
        const char* name;
        // Unsigned, so negative numbers appear as large ones: 0xFFFFFFFF is -1 and 0x80000000 the
        // lowest 32-bit integer. An accepted object height is in inches, so 4 gives 4 x 1440 =
        // 5760, while a rejected value leaves 3600.
        std::uint32_t value;
        std::int32_t height;
        float objectHeight;
        std::int32_t maximum;
    } cases[] = {
        {"BannerObjectHeight", 4, 1, 5760.0f, 35},
        {"BannerObjectHeight", 0, 1, 3600.0f, 35},
        {"BannerObjectHeight", 0xFFFFFFFF, 1, 3600.0f, 35},
        {"BannerHeight", 2, 2, 3600.0f, 35},
        {"BannerHeight", 0, 1, 3600.0f, 35},
        {"BannerHeight", 0x80000000, 1, 3600.0f, 35},
        {"MaxBannerLength", 50, 1, 3600.0f, 50},
        {"MaxBannerLength", 0, 1, 3600.0f, 35},
        {"MaxBannerLength", 1000000, 1, 3600.0f, 35},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        // The scratch folder is made before the value is set, and the configuration after it, so
        // that the constructor finds the value of this case.
        CScratchFolder store;
        SetValue(c.name, c.value);
        const BannerConfiguration configuration;
        EXPECT_EQ(configuration.height, c.height);
        EXPECT_EQ(configuration.objectHeight, c.objectHeight);
        EXPECT_EQ(configuration.GetMaximumLength(0, 0, 0), c.maximum);
    }
}

TEST_F(BannerConfigurationTest, TheMinimumLengthCoversBothMarginsInInches)
{
    const BannerConfiguration configuration;
    // Margins of 1 + 1 inches fit on one 11-inch sheet, so the minimum of 2 decides. With 20 + 20
    // inches, 40 / 11 = 3.6 is rounded up to 4 sheets. A sheet length of 0 cannot be divided by
    // and falls back to the minimum.
    EXPECT_EQ(configuration.GetMinimumLength(1, 1, 11), 2);
    EXPECT_EQ(configuration.GetMinimumLength(20, 20, 11), 4);
    EXPECT_EQ(configuration.GetMinimumLength(20, 20, 0), 2) << "no sheet length keeps minimumLength";
    UseInches(false);
    // Without the conversion, 51 + 51 would count as 102 inches and need 10 sheets.
    EXPECT_EQ(configuration.GetMinimumLength(51, 51, 11), 4) << "51 cm is 20 inches";
}

TEST_F(BannerConfigurationTest, TheBodyIsTwentyFiveBytesInFieldOrder)
{
    BannerConfiguration configuration;
    configuration.minimumLength = 3;
    configuration.height = 2;
    configuration.objectHeight = 5760.0f;
    configuration.headMargin = 720.0f;
    configuration.tailMargin = 2880.0f;
    configuration.fixedLength = 1;
    configuration.fixedLengthSheets = 7;

    // The expected bytes are laid out by hand and checked in both directions, so a mistake shared
    // by Write and Read cannot cancel itself out. The one-byte flag at 20 has no padding behind
    // it, which puts the last integer at 21 and the end at 25.
    std::vector<std::uint8_t> golden(BannerConfiguration::kBodySize);
    Put(golden, 0, std::int32_t(3));
    Put(golden, 4, std::int32_t(2));
    Put(golden, 8, 5760.0f);
    Put(golden, 12, 720.0f);
    Put(golden, 16, 2880.0f);
    golden[20] = 1;
    Put(golden, 21, std::int32_t(7));
    EXPECT_EQ(Body(configuration), golden);
    EXPECT_EQ(ReadBody(golden), configuration);
}

TEST_F(BannerConfigurationTest, DamagedValuesReadAsTheirDefaults)
{
    const BannerConfiguration defaults;
    // Three fields differ from the defaults, so a reader that reset the whole configuration over
    // one bad field would be noticed.
    const auto good = [] {
        BannerConfiguration configuration;
        configuration.fixedLength = 1;
        configuration.fixedLengthSheets = 5;
        configuration.headMargin = 720.0f;
        return configuration;
    }();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* damage;
        // The offset and bytes overwrite one stored field, low byte first: FB FF FF FF is -5 and
        // 00 CA 9A 3B is 0x3B9ACA00, or 10^9. An empty list of bytes stands for the NaN.
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
        // Exactly one of the two member pointers is set in each case, and the loop uses it to pick
        // the field expected to change.
        std::int32_t BannerConfiguration::* count; // the field that takes its default, if a count
        float BannerConfiguration::* value;        // or this field
    } cases[] = {
        {"height 0", 4, {0, 0, 0, 0}, &BannerConfiguration::height, nullptr},
        {"height -5", 4, {0xFB, 0xFF, 0xFF, 0xFF}, &BannerConfiguration::height, nullptr},
        {"height 10^9", 4, {0x00, 0xCA, 0x9A, 0x3B}, &BannerConfiguration::height, nullptr},
        {"minimum 0", 0, {0, 0, 0, 0}, &BannerConfiguration::minimumLength, nullptr},
        {"fixed length 2^31-1", 21, {0xFF, 0xFF, 0xFF, 0x7F}, &BannerConfiguration::fixedLengthSheets, nullptr},
        {"margin -1", 12, {0x00, 0x00, 0x80, 0xBF}, nullptr, &BannerConfiguration::headMargin},
        {"margin 10^30", 16, {0xCA, 0xF2, 0x49, 0x71}, nullptr, &BannerConfiguration::tailMargin},
        {"NaN object height", 8, {}, nullptr, &BannerConfiguration::objectHeight},
        {"object height 0", 8, {0, 0, 0, 0}, nullptr, &BannerConfiguration::objectHeight},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.damage);
        std::vector<std::uint8_t> body = Body(good);
        if (c.bytes.empty())
            Put(body, c.offset, nan);
        else
            std::memcpy(body.data() + c.offset, c.bytes.data(), c.bytes.size());
        const BannerConfiguration read = ReadBody(body);
        // Starts from the undamaged values and replaces one field, so the comparison also proves
        // that the rest was kept.
        BannerConfiguration expected = good;
        if (c.count != nullptr)
            expected.*c.count = defaults.*c.count;
        else
            expected.*c.value = defaults.*c.value;
        EXPECT_EQ(read, expected);
    }

    std::vector<std::uint8_t> body = Body(good);
    // Byte 20 is the fixed-length flag. It was 1 in the good body, and 2 gives the default 0
    // instead of counting as set.
    body[20] = 2;
    EXPECT_EQ(ReadBody(body).fixedLength, 0) << "a flag other than 0 or 1";
}

TEST_F(BannerConfigurationTest, AShortBodyFailsTheRead)
{
    // One byte less than the full 25 cuts into the last integer. Unlike a bad value, which is
    // replaced by its default, a missing byte makes the whole read fail.
    std::vector<std::uint8_t> body = Body(BannerConfiguration());
    body.pop_back();
    try
    {
        ReadBody(body);
        ADD_FAILURE() << "24 bytes were read";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kDataFormatInvalid);
    }
}

} // namespace
