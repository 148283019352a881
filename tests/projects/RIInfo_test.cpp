/*
 * Checks the record of one panel item: its defaults, which values of its three integers count as
 * valid, and its form in a stream, which leaves the rectangle out.
 */
#include "projects/RIInfo.h"

#include "framework/storage/RBufferStream.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(RIInfo, DefaultItemIsSelectedActiveAndValid)
{
    const RIInfo item;
    EXPECT_TRUE(item.IsSelected());
    EXPECT_TRUE(item.IsActive());
    EXPECT_FALSE(item.IsExcluded());
    EXPECT_EQ(item.m_Index, 0);
    EXPECT_TRUE(item.IsValid());
}

TEST(RIInfo, ValidityOfEachField)
{
    struct Case
    {
        std::int32_t index, state, active;
        bool valid;
    };
    // The accepted rows keep the state within 0 to 2, active at 0 or 1 and the index at 0; each
    // rejected row steps outside just one of these.
    const Case cases[] = {
        {0, 0, 0, true},  {0, 2, 1, true},  {0, 3, 1, false}, {0, -1, 1, false},
        {0, 1, 2, false}, {0, 1, -1, false}, {1, 1, 1, false}, {-1, 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RIInfo(c.index, c.state, c.active).IsValid(), c.valid)
            << "index " << c.index << " state " << c.state << " active " << c.active;
}

TEST(RIInfo, StoresThreeWordsWithoutTheRectangle)
{
    RIInfo item(0, 2, 0);
    item.m_Rect = RRect<LONG>(1, 2, 3, 4);
    RBufferStream stream;
    item.Write(stream);
    ASSERT_EQ(stream.GetSize(), 12u);
    // The state comes first, low byte first: 2 is stored as 2, 0, 0, 0.
    const std::uint8_t expected[12] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(stream.GetBuffer(), expected, 12), 0);

    stream.SeekAbsolute(0);
    RIInfo read;
    read.Read(stream);
    EXPECT_EQ(read.m_State, 2);
    EXPECT_EQ(read.m_Active, 0);
    EXPECT_EQ(read.m_Index, 0);
    EXPECT_EQ(read.m_Rect, RRect<LONG>());
}
