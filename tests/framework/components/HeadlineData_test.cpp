// A headline's description in its archive: the versioned form keeps every
// value, the earlier form reads with the later values at their defaults.
#include "framework/components/interfaces/RHeadlineData.h"
#include "framework/storage/RBufferStream.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Sets fields well away from a fresh object's values. One test writes the result to an archive;
// another uses it as a target that is already full, so that leftovers show.
RHeadlineData EveryValueSet()
{
    RHeadlineData data;
    data.text = "Two\r\nlines";
    data.fontName = "Serif";
    data.fontStyle = 3;
    data.shapeKind = 5;
    data.outlineStyle = 17;
    // A gradient with two stops makes the archive carry a list and not just one solid colour.
    data.faceColor = RColor::Gradient(EGradientType::kRadial, 0.5f,
                                      {{0, RSolidColor(255, 0, 0)}, {1, RSolidColor(0, 0, 255)}});
    data.shapeNumber = 47;
    data.warpFlag = 1;
    data.shapeParam1 = -12;
    data.shapeParam2 = 30;
    data.shapeParam3 = 0.25f;
    data.positionMode = 2;
    data.positionFlag = 1;
    data.proportion1 = 60;
    data.proportion2 = 100;
    data.proportion3 = 140;
    data.shapeColor = RColor(RSolidColor(1, 2, 3));
    data.shapeColor2 = RSolidColor(4, 5, 6);
    data.shapeColor3 = RSolidColor(7, 8, 9);
    data.shapeFill = 6;
    data.outlineWidth = 40;
    data.shadowMode = 3;
    // The negative parts here and in projectionOffset show that signs survive the archive.
    data.shadowOffset = {-3, 0};
    data.shadowScale = 0.75f;
    data.projectionOffset = {0, -5};
    data.projectionScale = 0.5f;
    return data;
}
} // namespace

TEST(HeadlineData, EveryValueSurvivesTheArchive)
{
    const RHeadlineData written = EveryValueSet();
    RBufferStream stream;
    stream << written;
    // A second stream over the written bytes starts reading at the first of them.
    RBufferStream input(stream.GetBuffer(), stream.GetSize());
    RHeadlineData read;
    input >> read;
    EXPECT_EQ(read, written);
}

TEST(HeadlineData, EarlierFormReadsTheLaterValuesAtTheirDefaults)
{
    RBufferStream stream;
    // The order of these values is the earlier format itself, and no version number leads it. The
    // expected fields below show which value lands where: the first 1 is the font style, the 2
    // after it the justification.
    stream << RMBCString("Old") << RMBCString("Sans") << std::int32_t(1) << std::int32_t(2) << std::int32_t(0)
           << std::int32_t(1) << RColor(RSolidColor(10, 20, 30)) << std::int32_t(4) << RSolidColor(1, 1, 1)
           << RSolidColor(2, 2, 2) << std::int32_t(1) << RColor(RSolidColor(3, 3, 3)) << std::int32_t(2)
           << RColor(RSolidColor(4, 4, 4)) << std::uint32_t(77);
    RBufferStream input(stream.GetBuffer(), stream.GetSize());
    // The target starts full on purpose. A reader that left later fields alone would keep
    // shapeNumber at 47 and fail the comparison.
    RHeadlineData read = EveryValueSet();
    ReadEarlierHeadlineData(input, read);

    // Starts from a default object, so each field not named below must come back at its default.
    RHeadlineData expected;
    expected.text = "Old";
    expected.fontName = "Sans";
    expected.fontStyle = 1;
    expected.justification = 2;
    expected.shapeKind = 1;
    expected.faceColor = RColor(RSolidColor(10, 20, 30));
    expected.outlineStyle = 4;
    expected.outlineColor = RSolidColor(1, 1, 1);
    expected.altOutlineColor = RSolidColor(2, 2, 2);
    expected.shadowEffect = 1;
    expected.shadowColor = RColor(RSolidColor(3, 3, 3));
    expected.projectionEffect = 2;
    expected.projectionColor = RColor(RSolidColor(4, 4, 4));
    expected.readyMadeNumber = 77;
    EXPECT_EQ(read, expected);
}

TEST(HeadlineData, ForeignVersionsAndNonFiniteValuesAreRefusedAndLeaveTheData)
{
    RBufferStream foreign;
    // The leading 9 stands where the reader looks for the version; a whole record follows it.
    foreign << std::uint32_t(9) << EveryValueSet();
    RHeadlineData notFinite = EveryValueSet();
    // Writing takes the infinity without complaint; the refusal has to come from the reader.
    notFinite.shadowOffset.x = std::numeric_limits<float>::infinity();
    RBufferStream infinite;
    infinite << notFinite;

    for (RBufferStream* stream : {&foreign, &infinite})
    {
        RBufferStream input(stream->GetBuffer(), stream->GetSize());
        RHeadlineData read;
        EXPECT_ANY_THROW(input >> read);
        // The throw must leave the target as it was, so no value may reach it before the whole
        // record has passed.
        EXPECT_EQ(read, RHeadlineData());
    }
}
