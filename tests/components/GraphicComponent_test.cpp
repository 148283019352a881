/*
 * Tests components that draw a stored design: lines, a border, backdrops and graphics. The helpers
 * build a small triangle design, pack a design into the bytes of an item and load them through the
 * graphic interface; each test then renders the component to a bitmap and probes chosen pixels or
 * compares whole images. Round trips write a component, read it back and expect the same pixels.
 * The SVG tests turn markup into figures, print these on a PDF page and compare the rasterised
 * page with what Qt's SVG renderer paints. They skip when the outside tool or sample file is
 * absent.
 */
#include "framework/components/interfaces/RBorderOptionInterface.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/components/interfaces/RGraphicInterface.h"
#include "framework/graphics/RGraphicData.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/support/PdfImages.h"
#include "tests/support/RunTool.h"
#include "tools/collection-builder/SvgGraphic.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
// Dark pixels on the row (or column) through the middle of the bitmap.
int DarkAcross(const RBitmapImage& image, bool horizontal)
{
    int count = 0;
    const std::uint32_t length = horizontal ? image.GetWidthInPixels() : image.GetHeightInPixels();
    for (std::uint32_t i = 0; i < length; ++i)
    {
        // The fixed coordinate is half the other dimension, so a stroke counts only if it covers
        // the exact middle row or column; one pushed to an edge of the frame gives 0.
        const RSolidColor c = horizontal ? image.GetPixelColor(i, image.GetHeightInPixels() / 2)
                                         : image.GetPixelColor(image.GetWidthInPixels() / 2, i);
        // Only red is tested, which is enough for black on white, but blue or green ink would
        // count as dark too.
        count += c.GetRed() < 128 ? 1 : 0;
    }
    return count;
}

RGraphicData BlueTriangle()
{
    // The corners (0,0), (10,0) and (10,10) enclose the points where x is greater than y. With y
    // growing downwards that is the upper-right half, and the backdrop test relies on this to tell
    // one large design from many small ones.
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
    return data;
}

// An item record (28 bytes), a backdrop's size block when asked, then the
// graphic data; mainLength overrides the true length when not zero.
std::vector<std::uint8_t> ItemBytes(std::int16_t itemType, std::uint8_t itemKind, bool sizeBlock,
                                    std::uint32_t mainLength = 0, const RGraphicData& data = BlueTriangle())
{
    // The design is written to its own buffer first because the record in front of it must state
    // its length.
    RBufferStream main;
    data.Write(main);
    RBufferStream item;
    item << std::uint32_t(1) << itemType;
    // Four bytes of number and two of type come before this loop, so the zeros fill offsets 6 to
    // 16 and itemKind lands at offset 17.
    for (int i = 6; i < 17; ++i)
        item << std::uint8_t(0);
    // After itemKind come two bytes, then the length at offset 20 and four more zero bytes, which
    // makes 28. Since 0 selects the true length, a record claiming zero bytes can't be built here.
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
    // The interface object is a temporary that lives until the end of this statement, so
    // LoadGraphic has to be called within it. The cast to a reference throws std::bad_cast if the
    // object is of another type.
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
        // Two light pixels are tolerated, for the ends of the stroke. The frames are twelve times
        // longer than wide, so a design scaled evenly to fit would cover only about a twelfth of
        // the length and fail.
        EXPECT_GE(DarkAcross(drawn, c.horizontal), int(length) - 2);
    }
    // A border follows the frame's edges whatever its proportions.
    const RBitmapImage border = RenderToBitmap(*servers.Make("Border", 2880, 1440));
    // These two points lie close to the left and right edges. The frame is twice as wide as high,
    // so a border that stayed square and centred would touch neither.
    EXPECT_LT(border.GetPixelColor(2, 144).GetRed(), 128);
    EXPECT_LT(border.GetPixelColor(285, 144).GetRed(), 128);
    // The centre stays white, so the border is hollow and not a filled box.
    EXPECT_EQ(border.GetPixelColor(144, 72), RSolidColor(kColorWhite));
}

TEST(GraphicComponent, TheOneInkIsReplacedAndTheBorderOptionKept)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> border = servers.Make("Border");
    dynamic_cast<RColorInterface&>(*border->GetInterface(kColorInterfaceId)).SetColor(RSolidColor(0, 160, 0));
    dynamic_cast<RBorderOptionInterface&>(*border->GetInterface(kBorderOptionInterfaceId)).SetBorderOption(3);
    const RBitmapImage drawn = RenderToBitmap(*border);
    // The comparison is exact: the new colour must replace the ink outright, not be blended with
    // the old one.
    EXPECT_EQ(drawn.GetPixelColor(2, 72), RSolidColor(0, 160, 0));
    std::unique_ptr<RComponentDocument> read = ReadComponent(*servers.operator->(), WriteComponent(*border));
    EXPECT_EQ(dynamic_cast<RBorderOptionInterface&>(*read->GetInterface(kBorderOptionInterfaceId))
                  .GetBorderOption(),
              3);
    // The pixels also cover the colour, which has no check of its own after reading.
    EXPECT_TRUE(SamePixels(drawn, RenderToBitmap(*read)));
}

TEST(GraphicComponent, ATiledBackdropRepeatsItsDesign)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> stretched = servers.Make("Backdrop", 2880, 2880);
    std::unique_ptr<RComponentDocument> tiled = servers.Make("Backdrop", 2880, 2880);
    // Both backdrops get the same triangle; only itemKind and the kind handed to the loader
    // differ. Both items carry the 14-byte size block.
    Load(*stretched, ItemBytes(3, 1, true), 6);
    Load(*tiled, ItemBytes(3, 7, true), 9);
    const RBitmapImage one = RenderToBitmap(*stretched);
    const RBitmapImage many = RenderToBitmap(*tiled);
    // The design fills its upper-right half: once over the whole frame when
    // stretched, once per tile (89 pixels here) when tiled.
    EXPECT_EQ(one.GetPixelColor(60, 200), RSolidColor(kColorWhite));
    // Row 200 is row 22 of its tile (200 - 2 * 89), and column 60 lies in the first tile. There 60
    // is greater than 22, so the point is blue, while in the single large triangle 60 is less than
    // 200 and the point stays white.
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
    // This item is well formed, so each case below has one thing wrong: its bytes, its stated
    // length or the kind it's loaded as.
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
    // The cases share one graphic and compare with the same first image, so a load that altered it
    // before throwing would show at once and in the cases that follow.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Load(*graphic, c.bytes, c.kind), YException);
        EXPECT_TRUE(SamePixels(before, RenderToBitmap(*graphic)));
    }
}

namespace
{
// Two gradients as clip art draws them: one across the figure's own box, one
// in the drawing's units, turned and off its focal point.
const char kGradientArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
 <defs>
  <linearGradient id="sky" x1="0" y1="0" x2="1" y2="1">
   <stop offset="0" stop-color="#d01020"/><stop offset="0.5" stop-color="#f0e020"/><stop offset="1" stop-color="#1030e0"/>
  </linearGradient>
  <radialGradient id="sun" gradientUnits="userSpaceOnUse" cx="140" cy="140" r="55" fx="120" fy="125"
                  gradientTransform="rotate(20 140 140)">
   <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#208020"/>
  </radialGradient>
 </defs>
 <rect x="10" y="10" width="120" height="120" fill="url(#sky)"/>
 <circle cx="140" cy="140" r="55" fill="url(#sun)"/>
 <path d="M20 180 L80 150 L60 195 Z" fill="#3050a0"/>
</svg>)svg";

int ChannelDistance(QRgb a, QRgb b)
{
    // The largest difference of the three channels, not their sum: (200,100,50) against
    // (190,130,50) gives 30. Alpha is ignored.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The file as a graphic two inches square, one inch from the corner of a PDF
// page at 600 dots per inch: the page holds no picture, and read back at 72
// dots per inch its colours are those the SVG renderer gives the file.
void ExpectPrintedAsTheRendererDrawsIt(const std::string& svg)
{
    // The assertions and the skip in this helper return from the helper only; the calling test
    // carries on after it.
    const RSvgGraphic art = ReadSvgGraphic(svg);
    ASSERT_EQ(art.result, RSvgGraphic::EResult::kDrawn);
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> graphic = servers.Make("SquareGraphic", 2880, 2880);
    ASSERT_NE(graphic, nullptr);
    // The 0 for mainLength keeps the true length and is there to reach the last parameter, which
    // puts the converted art in place of the triangle.
    Load(*graphic, ItemBytes(1, 0, false, 0, art.graphic), 0);

    QTemporaryDir folder;
    const std::string pdf = folder.filePath("art.pdf").toStdString();
    const std::string bytes = PrintOnPdfPage(*graphic, pdf);
    ASSERT_FALSE(bytes.empty());
    // No image in the file together with a shading entry shows that the gradient was printed as a
    // gradient and not as a picture of one.
    EXPECT_TRUE(ListPdfImages(bytes).empty());
    EXPECT_NE(bytes.find("/ShadingType"), std::string::npos);

    // With -singlefile the tool adds only .png to this name and no page number, which is the name
    // opened below.
    const std::string root = folder.filePath("page").toStdString();
    if (!RunTool({"pdftoppm", "-r", "72", "-png", "-singlefile", pdf, root}))
        GTEST_SKIP() << "pdftoppm is not installed";
    const QImage page(QString::fromStdString(root + ".png"));
    ASSERT_FALSE(page.isNull());
    // The graphic keeps its proportions, centred in the square.
    const double longer = std::max(art.graphic.m_Width, art.graphic.m_Height);
    // The longer side fills the 144 pixels, two inches at 72 to the inch. Art of 200 by 100 would
    // give 144 by 72, with 36 white rows above and below.
    const double width = 144 * art.graphic.m_Width / longer;
    const double height = 144 * art.graphic.m_Height / longer;
    QImage expected(144, 144, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter painter(&expected);
        QSvgRenderer(QByteArray(svg.data(), qsizetype(svg.size())))
            .render(&painter, QRectF((144 - width) / 2, (144 - height) / 2, width, height));
    }
    // Edges are smoothed apart; the colours inside must agree.
    int off = 0;
    // The offset of 72 skips the one-inch margin, so (0,0) of the expected image meets the
    // graphic's corner on the page.
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 144; ++x)
            off += ChannelDistance(page.pixel(72 + x, 72 + y), expected.pixel(x, y)) > 24 ? 1 : 0;
    // The limit is 518 of 20736 pixels, about 2.5 percent, each counted when a channel is off by
    // more than 24.
    EXPECT_LT(off, 144 * 144 / 40) << off << " pixels differ";
}
} // namespace

TEST(GraphicComponent, ClipArtGradientsAreKeptAsGradients)
{
    const RSvgGraphic art = ReadSvgGraphic(kGradientArt);
    ASSERT_EQ(art.result, RSvgGraphic::EResult::kDrawn);
    // Figures keep the order of the markup: the square, the circle, then the plain path, which
    // must not gain a gradient. The size is asserted before indexing.
    ASSERT_EQ(art.graphic.m_Figures.size(), 3u);
    EXPECT_TRUE(art.graphic.m_Figures[0].gradient.has_value());
    EXPECT_TRUE(art.graphic.m_Figures[1].gradient.has_value());
    EXPECT_FALSE(art.graphic.m_Figures[2].gradient.has_value());
    // A gradient that fades out stays one solid colour.
    std::string fading = kGradientArt;
    const std::string white = "stop-color=\"#ffffff\"";
    // White occurs once in the markup, as the first stop of the circle's gradient, so only figure
    // 1 is affected.
    fading.replace(fading.find(white), white.size(), white + " stop-opacity=\"0.2\"");
    const RSvgGraphic faded = ReadSvgGraphic(fading);
    ASSERT_EQ(faded.graphic.m_Figures.size(), 3u);
    EXPECT_FALSE(faded.graphic.m_Figures[1].gradient.has_value());
    EXPECT_TRUE(faded.graphic.m_Figures[1].fill.has_value());
}

TEST(GraphicComponent, PrintedClipArtIsVectorAndLooksAsTheSvgRendererDrawsIt)
{
    {
        SCOPED_TRACE("two gradients");
        ExpectPrintedAsTheRendererDrawsIt(kGradientArt);
    }
    // A file of the clip-art package, where it is installed.
    const std::string orange = "/usr/share/openclipart/svg/food/fruit/rondelle_orange_01.svg";
    std::ifstream in(orange, std::ios::binary);
    if (!in)
        GTEST_SKIP() << "the clip-art package openclipart-svg is not installed";
    SCOPED_TRACE(orange);
    // The stream iterators copy the file byte by byte and keep its white space, which formatted
    // reading would drop.
    ExpectPrintedAsTheRendererDrawsIt(std::string(std::istreambuf_iterator<char>(in), {}));
}
