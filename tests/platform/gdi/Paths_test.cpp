// The path bracket: text inside it becomes glyph outlines instead of pixels.
#include "tests/platform/gdi/GdiTestSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Records text as a path and checks the points that come back. OutlineOf runs the whole order of
// calls: select a font, open the bracket, draw the text, close it, ask GetPath for the count, then
// fetch points and types into arrays of that size. BoundsOf reduces the points to a box, which the
// tests use to check where the outline lies and that moved origins do not show in the answer. The
// last test covers contexts with no path or an empty one.
struct ROutline
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

// "Io" in a 20-pixel face at (x, y), taken through the bracket.
ROutline OutlineOf(HDC dc, int x, int y)
{
    LOGFONT logFont;
    // A negative height asks for the size of the characters themselves, without the extra leading
    // a positive cell height would include.
    logFont.lfHeight = -20;
    std::strncpy(logFont.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirect(&logFont);
    const HGDIOBJ previous = SelectObject(dc, font);
    EXPECT_TRUE(BeginPath(dc));
    EXPECT_TRUE(TextOut(dc, x, y, "Io", 2));
    // A path still open is not answered.
    EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1);
    EXPECT_TRUE(EndPath(dc));
    // The font can go before the path is read, because the bracket has already turned the text
    // into points.
    SelectObject(dc, previous);
    DeleteObject(font);
    ROutline outline;
    const int count = GetPath(dc, nullptr, nullptr, 0);
    EXPECT_GT(count, 8);
    // The expectation above does not stop the function, and an answer of -1 converted to a size
    // would ask for an enormous array.
    if (count <= 0)
        return outline;
    outline.points.resize(std::size_t(count));
    outline.types.resize(std::size_t(count));
    // A buffer one point short is refused as a whole rather than filled in part.
    EXPECT_EQ(GetPath(dc, outline.points.data(), outline.types.data(), count - 1), -1);
    EXPECT_EQ(GetPath(dc, outline.points.data(), outline.types.data(), count), count);
    return outline;
}

// Needs at least one point, as it starts from the first. The right and bottom edges are the
// largest coordinates themselves, not one past them, and curve control points count too, so the
// box may be larger than the visible glyphs.
RECT BoundsOf(const ROutline& outline)
{
    RECT bounds{outline.points.front().x, outline.points.front().y, outline.points.front().x,
                outline.points.front().y};
    for (const POINT& point : outline.points)
    {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return bounds;
}
} // namespace

TEST(GdiPath, TextInTheBracketGivesClosedOutlinesAndDrawsNothing)
{
    RTestSurface surface(80, 40, false);
    surface.Fill(kWhite);
    const std::vector<COLORREF> before = surface.Pixels();
    const ROutline outline = OutlineOf(surface.dc, 4, 4);
    EXPECT_EQ(surface.Pixels(), before);
    ASSERT_FALSE(outline.types.empty());
    // "I" is one figure, "o" two (its hole): each starts with a move and
    // its last point closes it.
    int figures = 0;
    for (std::size_t i = 0; i < outline.types.size(); ++i)
    {
        // The closing flag is combined with the kind of the point, so it is masked off before the
        // kinds are compared.
        const BYTE kind = outline.types[i] & ~PT_CLOSEFIGURE;
        EXPECT_TRUE(kind == PT_MOVETO || kind == PT_LINETO || kind == PT_BEZIERTO) << i;
        if (kind == PT_MOVETO)
        {
            ++figures;
            if (i > 0)
            {
                EXPECT_TRUE(outline.types[i - 1] & PT_CLOSEFIGURE) << i;
            }
        }
    }
    EXPECT_EQ(outline.types.front(), PT_MOVETO);
    EXPECT_TRUE(outline.types.back() & PT_CLOSEFIGURE);
    EXPECT_GE(figures, 3);
    // The outlines lie where the text would be drawn.
    const RECT bounds = BoundsOf(outline);
    EXPECT_GE(bounds.left, 4);
    EXPECT_GE(bounds.top, 4);
    EXPECT_LT(bounds.right, 40);
    EXPECT_LT(bounds.bottom, 30);
}

TEST(GdiPath, PointsAreAnsweredInLogicalCoordinates)
{
    RTestSurface surface(80, 40, false);
    const RECT plain = BoundsOf(OutlineOf(surface.dc, 4, 4));
    // These origins move logical (4, 4) to device (4 - 5 + 30, 4 - 0 + 10) = (29, 14). GetPath has
    // to undo that shift for the box to match the plain one.
    SetViewportOrgEx(surface.dc, 30, 10, nullptr);
    SetWindowOrgEx(surface.dc, 5, 0, nullptr);
    const RECT moved = BoundsOf(OutlineOf(surface.dc, 4, 4));
    EXPECT_EQ(moved.left, plain.left);
    EXPECT_EQ(moved.top, plain.top);
    EXPECT_EQ(moved.right, plain.right);
}

TEST(GdiPath, WithoutAClosedBracketThereIsNoPath)
{
    RTestSurface surface(10, 10, false);
    EXPECT_EQ(GetPath(surface.dc, nullptr, nullptr, 0), -1);
    EXPECT_FALSE(EndPath(surface.dc));
    // A new bracket discards the old path.
    ASSERT_TRUE(BeginPath(surface.dc));
    ASSERT_TRUE(EndPath(surface.dc));
    // An empty but closed bracket answers 0 points, distinct from the -1 given when there is no
    // path.
    EXPECT_EQ(GetPath(surface.dc, nullptr, nullptr, 0), 0);
}
