#include "framework/components/interfaces/RBorderOptionInterface.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/components/interfaces/RGraphicInterface.h"
#include "framework/graphics/RGraphicData.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Dark pixels on the row (or column) through the middle of the bitmap.
int DarkAcross(const RBitmapImage& image, bool horizontal)
{
    int count = 0;
    const std::uint32_t length = horizontal ? image.GetWidthInPixels() : image.GetHeightInPixels();
    for (std::uint32_t i = 0; i < length; ++i)
    {
        const RSolidColor c = horizontal ? image.GetPixelColor(i, image.GetHeightInPixels() / 2)
                                         : image.GetPixelColor(image.GetWidthInPixels() / 2, i);
        count += c.GetRed() < 128 ? 1 : 0;
    }
    return count;
}

// An item record (28 bytes), a backdrop's size block when asked, then the
// graphic data; mainLength overrides the true length when not zero.
std::vector<std::uint8_t> ItemBytes(std::int16_t itemType, std::uint8_t itemKind, bool sizeBlock,
                                    std::uint32_t mainLength = 0)
{
    RGraphicData data;
    data.m_Width = 10;
    data.m_Height = 10;
    RGraphicData::RFigure figure;
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, EPathOperator(2), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (RIntPoint p : {RIntPoint(0, 0), RIntPoint(10, 0), RIntPoint(10, 10)})
        points.Append(p);
    figure.path.Define(operators, points);
    figure.fill = RSolidColor(0, 0, 200);
    data.m_Figures.push_back(figure);
    RBufferStream main;
    data.Write(main);
    RBufferStream item;
    item << std::uint32_t(1) << itemType;
    for (int i = 6; i < 17; ++i)
        item << std::uint8_t(0);
    item << itemKind << std::uint16_t(0) << (mainLength ? mainLength : main.GetSize()) << std::uint32_t(0);
    if (sizeBlock)
        for (int i = 0; i < 14; ++i)
            item << std::uint8_t(0);
    item.Write(main.GetSize(), main.GetBuffer());
    return std::vector<std::uint8_t>(item.GetBuffer(), item.GetBuffer() + item.GetSize());
}

void Load(RComponentDocument& graphic, const std::vector<std::uint8_t>& bytes, std::uint32_t kind)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    dynamic_cast<RGraphicInterface&>(*graphic.GetInterface(kGraphicInterfaceId)).LoadGraphic(stream, kind);
}
} // namespace

TEST(GraphicComponent, LinesRunAlongTheirAxisAndBordersStretch)
{
    ScopedServers servers;
    struct Case
    {
        const char* type;
        float width, height;
        bool horizontal; // the stroke crosses the middle along this direction
    } cases[] = {
        {"HorizontalLine", 2880, 240, true},
        {"VerticalLine", 240, 2880, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const RBitmapImage drawn = RenderToBitmap(*servers.Make(c.type, c.width, c.height));
        const std::uint32_t length = c.horizontal ? drawn.GetWidthInPixels() : drawn.GetHeightInPixels();
        EXPECT_GE(DarkAcross(drawn, c.horizontal), int(length) - 2);
    }
    // A border follows the frame's edges whatever its proportions.
    const RBitmapImage border = RenderToBitmap(*servers.Make("Border", 2880, 1440));
    EXPECT_LT(border.GetPixelColor(2, 144).GetRed(), 128);
    EXPECT_LT(border.GetPixelColor(285, 144).GetRed(), 128);
    EXPECT_EQ(border.GetPixelColor(144, 72), RSolidColor(kColorWhite));
}

TEST(GraphicComponent, TheOneInkIsReplacedAndTheBorderOptionKept)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> border = servers.Make("Border");
    dynamic_cast<RColorInterface&>(*border->GetInterface(kColorInterfaceId)).SetColor(RSolidColor(0, 160, 0));
    dynamic_cast<RBorderOptionInterface&>(*border->GetInterface(kBorderOptionInterfaceId)).SetBorderOption(3);
    const RBitmapImage drawn = RenderToBitmap(*border);
    EXPECT_EQ(drawn.GetPixelColor(2, 72), RSolidColor(0, 160, 0));
    std::unique_ptr<RComponentDocument> read = ReadComponent(*servers.operator->(), WriteComponent(*border));
    EXPECT_EQ(dynamic_cast<RBorderOptionInterface&>(*read->GetInterface(kBorderOptionInterfaceId))
                  .GetBorderOption(),
              3);
    EXPECT_TRUE(SamePixels(drawn, RenderToBitmap(*read)));
}

TEST(GraphicComponent, ATiledBackdropRepeatsItsDesign)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> stretched = servers.Make("Backdrop", 2880, 2880);
    std::unique_ptr<RComponentDocument> tiled = servers.Make("Backdrop", 2880, 2880);
    Load(*stretched, ItemBytes(3, 1, true), 6);
    Load(*tiled, ItemBytes(3, 7, true), 9);
    const RBitmapImage one = RenderToBitmap(*stretched);
    const RBitmapImage many = RenderToBitmap(*tiled);
    // The design fills its upper-right half: once over the whole frame when
    // stretched, once per tile (89 pixels here) when tiled.
    EXPECT_EQ(one.GetPixelColor(60, 200), RSolidColor(kColorWhite));
    EXPECT_EQ(many.GetPixelColor(60, 200), RSolidColor(0, 0, 200));
    EXPECT_EQ(one.GetPixelColor(250, 30), RSolidColor(0, 0, 200));
    EXPECT_TRUE(
        SamePixels(many, RenderToBitmap(*ReadComponent(*servers.operator->(), WriteComponent(*tiled)))));
}

TEST(GraphicComponent, DamagedItemsThrowAndChangeNothing)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> graphic = servers.Make("SquareGraphic");
    const RBitmapImage before = RenderToBitmap(*graphic);
    const std::vector<std::uint8_t> good = ItemBytes(0, 0, false);
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t kind;
    } cases[] = {
        {"short record", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), 0},
        {"main data past the end", ItemBytes(0, 0, false, 100000), 0},
        {"truncated data", std::vector<std::uint8_t>(good.begin(), good.end() - 4), 0},
        {"backdrop without its size block", good, 6},
        {"kind out of range", good, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Load(*graphic, c.bytes, c.kind), YException);
        EXPECT_TRUE(SamePixels(before, RenderToBitmap(*graphic)));
    }
}
