/*
 * Checks how ElideToWidth fits a string into a pixel width: it comes back unchanged when it fits,
 * and otherwise as its longest fitting start followed by an ellipsis. The fixture sets a font on
 * an off-screen surface, and Width measures on that same surface, so the expected limits follow
 * the font rather than fixed numbers.
 */
#include "framework/surfaces/ElidedText.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include <gtest/gtest.h>

namespace
{
class ElidedText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Image.Initialize(10, 10, 24);
        m_Surface.SetImage(&m_Image);
        YFontInfo font;
        font.height = -14;
        font.faceName = RMBCString("DejaVu Sans");
        m_Surface.SetFont(font);
    }
    void TearDown() override { m_Surface.ReleaseImage(); }
    int Width(const RMBCString& text) { return m_Surface.GetActualTextSize(text).width; }

    RBitmapImage m_Image;
    ROffscreenDrawingSurface m_Surface;
};

TEST_F(ElidedText, ANameThatFitsStaysAndALongOneEndsInAnEllipsisWithinTheWidth)
{
    const RMBCString name("00 moonphases openclipart");
    EXPECT_EQ(ElideToWidth(m_Surface, name, Width(name)), name);

    // Half the full width is too narrow for the name, so the shortening path runs whatever the
    // font measures.
    const int room = Width(name) / 2;
    const RMBCString shortened = ElideToWidth(m_Surface, name, room);
    ASSERT_GT(shortened.GetStringLength(), 1);
    EXPECT_EQ(shortened.Right(1), RMBCString("\u2026"));
    EXPECT_LE(Width(shortened), room);
    // The longest start that fits: one more character does not.
    const int kept = shortened.GetStringLength() - 1;
    EXPECT_EQ(name.Left(kept), shortened.Left(kept));
    EXPECT_GT(Width(name.Left(kept + 1) + RMBCString("\u2026")), room);
}

TEST_F(ElidedText, NoRoomLeavesTheEllipsisAlone)
{
    EXPECT_EQ(ElideToWidth(m_Surface, RMBCString("Birthday Kit Top Fold Spread"), 1), RMBCString("\u2026"));
}
} // namespace
