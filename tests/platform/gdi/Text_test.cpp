// Fonts, face substitution and text drawing, on the UI thread and off it.
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QPainter>

#include <cstring>
#include <future>
#include <string>

namespace
{
// Gives a new font that the caller must delete. A negative height asks for the character height
// and a positive one for the whole cell. Escapement is in tenths of a degree, and the orientation
// is set to match so that the letters turn together with their baseline.
HFONT MakeFont(const char* face, LONG height, LONG weight = FW_NORMAL, LONG escapement = 0)
{
    LOGFONT logFont;
    logFont.lfHeight = height;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = escapement;
    logFont.lfWeight = weight;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied, so the last byte of the array is left for the
    // terminator.
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}

// Text rendered into a white 32-bit bitmap, as its pixels.
std::vector<COLORREF> Render(const char* face, const char* text)
{
    RTestSurface surface(120, 30, false);
    surface.Fill(kWhite);
    const HFONT font = MakeFont(face, -16);
    const HGDIOBJ old = SelectObject(surface.dc, font);
    TextOut(surface.dc, 2, 2, text, int(std::strlen(text)));
    // The old font goes back in first, so that the new one is no longer selected when it is
    // deleted.
    SelectObject(surface.dc, old);
    DeleteObject(font);
    return surface.Pixels();
}

// Results are held by value, so two runs can be compared after their surfaces and fonts are gone,
// even when one of them ran on another thread.
struct RMeasure
{
    SIZE extent;
    TEXTMETRIC metrics;
    std::vector<COLORREF> pixels;
};

// Makes its own surface and font and shares nothing with the caller, so the same function can run
// unchanged on any thread.
RMeasure MeasureAndDraw()
{
    // What the font list's worker does: a mono strip written in black on white.
    RMeasure out;
    RTestSurface strip(160, 24, true);
    strip.Fill(kWhite);
    const HFONT font = MakeFont("Times New Roman", 18);
    const HGDIOBJ old = SelectObject(strip.dc, font);
    SetTextColor(strip.dc, kBlack);
    SetBkColor(strip.dc, kWhite);
    const char text[] = "Sample Qy";
    GetTextExtentPoint32(strip.dc, text, int(std::strlen(text)), &out.extent);
    GetTextMetrics(strip.dc, &out.metrics);
    TextOut(strip.dc, 0, 0, text, int(std::strlen(text)));
    out.pixels = strip.Pixels();
    SelectObject(strip.dc, old);
    DeleteObject(font);
    return out;
}

TEST(FontFaces, MissingFacesAreNotInstalledAndHaveStandIns)
{
    struct RCase
    {
        const char* face;
        const char* substitute;
        const char* fallback; // when Liberation is missing
    };
    const RCase cases[] = {
        {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
        {"Arial", "Liberation Sans", "DejaVu Sans"},
        {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
        {"Techno", "DejaVu Sans", "DejaVu Sans"},
        {"Fallowmere 2", "DejaVu Sans", "DejaVu Sans"},
        {"No Such Face 77", "DejaVu Sans", "DejaVu Sans"},
    };
    // Liberation Sans decides for the three Liberation rows: with it installed Arial must give
    // "Liberation Sans", without it "DejaVu Sans". The last three rows expect DejaVu Sans either
    // way.
    const bool liberation = IsFontInstalled("Liberation Sans");
    for (const RCase& c : cases)
    {
        EXPECT_FALSE(IsFontInstalled(c.face)) << c.face;
        EXPECT_EQ(GetSubstituteFace(c.face), liberation ? c.substitute : c.fallback) << c.face;
    }
    // Installed faces stand for themselves, asked in any letter case.
    EXPECT_TRUE(IsFontInstalled("dejavu SANS"));
    // The answer carries the spelling of the installed family, not that of the question.
    EXPECT_EQ(GetSubstituteFace("dejavu sans"), "DejaVu Sans");
    EXPECT_FALSE(IsFontInstalled(""));
    const std::vector<std::string> families = GetInstalledFontFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
    EXPECT_EQ(std::find(families.begin(), families.end(), "Techno"), families.end());
}

TEST(FontFaces, AMissingFaceRendersWithItsSubstituteAndKeepsItsName)
{
    const std::vector<COLORREF> missing = Render("Techno", "Wave 42");
    EXPECT_EQ(missing, Render("DejaVu Sans", "Wave 42"));
    // One changed digit must change the pixels. Without this check the equality above would also
    // hold if no text were drawn at all.
    EXPECT_NE(missing, Render("DejaVu Sans", "Wave 43"));
    EXPECT_NE(std::count(missing.begin(), missing.end(), kBlack), 0); // aliased: pure black ink
    // The assertion stops at the first blended pixel instead of reporting up to 3600 of them.
    for (const COLORREF pixel : missing)
        ASSERT_TRUE(pixel == kBlack || pixel == kWhite);

    // The font keeps the name it was asked for, which GetObject returns, while GetTextFace names
    // the face the context really draws with.
    const HFONT font = MakeFont("Techno", -12);
    LOGFONT stored;
    GetObject(font, sizeof(stored), &stored);
    EXPECT_STREQ(stored.lfFaceName, "Techno");
    const HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, "DejaVu Sans");
    // The font is still selected here, so the context goes first and the font after it.
    DeleteDC(dc);
    DeleteObject(font);
}

TEST(TextOnThreads, AWorkerMeasuresAndDrawsAsTheUiThreadDoes)
{
    const RMeasure here = MeasureAndDraw();
    // The async policy forces a new thread. With the default policy the call might be deferred and
    // run on this thread inside get(), and the comparison would prove nothing.
    const RMeasure there = std::async(std::launch::async, MeasureAndDraw).get();
    EXPECT_EQ(here.extent, there.extent);
    EXPECT_EQ(here.metrics.tmHeight, there.metrics.tmHeight);
    EXPECT_EQ(here.metrics.tmAscent, there.metrics.tmAscent);
    EXPECT_EQ(here.pixels, there.pixels);
    // Two blank strips would compare equal too, so some ink is required.
    EXPECT_NE(std::count(here.pixels.begin(), here.pixels.end(), kBlack), 0);
    // A positive height asks for the cell height.
    EXPECT_NEAR(here.metrics.tmHeight, 18, 1);
    EXPECT_EQ(here.metrics.tmHeight, here.metrics.tmAscent + here.metrics.tmDescent);
    // The text is a single line, so its extent is exactly one cell high.
    EXPECT_EQ(here.extent.cy, here.metrics.tmHeight);
}

TEST(Fonts, PointFontsFollowTheContextsResolution)
{
    struct RCase
    {
        int dpi, tenths;
        LONG height;
    };
    // The size is in tenths of a point and a point is 1/72 inch, so the height is -(tenths * dpi /
    // 720), rounded. 120 at 96 dpi gives -16, 80 at 96 dpi gives 10.67 and so -11, and 120 at 600
    // dpi gives -100.
    for (const RCase& c : {RCase{96, 120, -16}, RCase{96, 80, -11}, RCase{600, 120, -100}})
    {
        QImage page(10, 10, QImage::Format_RGB32);
        QPainter painter(&page);
        RDeviceFacts facts;
        facts.dpiX = facts.dpiY = c.dpi;
        const HDC dc = CreatePainterDC(&painter, facts);
        const HFONT font = CreatePointFont(c.tenths, "Arial", dc);
        LOGFONT logFont;
        GetObject(font, sizeof(logFont), &logFont);
        EXPECT_EQ(logFont.lfHeight, c.height) << c.dpi << " " << c.tenths;
        EXPECT_STREQ(logFont.lfFaceName, "Arial");
        DeleteObject(font);
        DeleteDC(dc);
    }
    // The low word holds the horizontal base unit and the high word the vertical one.
    const LONG units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(DWORD(units)), 4);
    EXPECT_GT(HIWORD(DWORD(units)), 10);
    LOGFONT gui;
    ASSERT_TRUE(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui));
    EXPECT_LT(gui.lfHeight, 0);
}

// Fonts made once are kept for the next drawing: each variant still measures
// as itself, however the variants follow each other.
TEST(Fonts, EachVariantOfAFontMeasuresAsItselfWhenDrawnAgain)
{
    struct RVariant
    {
        const char* face;
        LONG height, weight;
    };
    // Each later variant differs from the first in exactly one property: height, weight or face.
    // If kept fonts were looked up without one of these, that variant would measure as the first
    // and fail below.
    const RVariant variants[] = {{"DejaVu Sans", -16, FW_NORMAL},
                                 {"DejaVu Sans", -24, FW_NORMAL},
                                 {"DejaVu Sans", -16, FW_BOLD},
                                 {"DejaVu Serif", -16, FW_NORMAL}};
    RTestSurface surface(10, 10, false);
    // Creates a new font handle on every call, so a repeated variant can match an earlier font by
    // its description but not by its handle. The count 20 is the full length of the text.
    auto measure = [&](const RVariant& variant)
    {
        LOGFONT logFont;
        logFont.lfHeight = variant.height;
        logFont.lfWeight = variant.weight;
        std::strncpy(logFont.lfFaceName, variant.face, LF_FACESIZE - 1);
        const HGDIOBJ old = SelectObject(surface.dc, CreateFontIndirect(&logFont));
        SIZE size{};
        GetTextExtentPoint32(surface.dc, "Wide words, measured", 20, &size);
        // SelectObject puts the old font back and returns the variant's font, which is then free
        // to be deleted.
        DeleteObject(SelectObject(surface.dc, old));
        return std::pair(size.cx, size.cy);
    };
    std::vector<std::pair<LONG, LONG>> first;
    for (const RVariant& variant : variants)
        first.push_back(measure(variant));
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_NE(first[i], first[0]) << "variant " << i << " measured as the first";
    // Runs backwards, so variants follow other neighbours than in the first pass. The condition
    // tests i before lowering it, so the body sees 3, 2, 1, 0 and the unsigned index is never used
    // after wrapping.
    for (std::size_t i = first.size(); i-- > 0;)
        EXPECT_EQ(measure(variants[i]), first[i]) << "variant " << i;
}

TEST(TextOut, AlignmentOpaqueBackgroundAndCurrentPosition)
{
    RTestSurface surface(200, 40, false);
    const HFONT font = MakeFont("DejaVu Sans", -14);
    SelectObject(surface.dc, font);
    const char text[] = "Align";
    SIZE extent;
    GetTextExtentPoint32(surface.dc, text, 5, &extent);
    TEXTMETRIC metrics;
    GetTextMetrics(surface.dc, &metrics);

    struct RCase
    {
        UINT align;
        int left; // expected left edge of the opaque cell when drawn at x 100
        int top;  // expected top when drawn at y 20
    };
    // For an extent of 40 by 17 and an ascent of 14, TA_RIGHT covers x 60 to 99, TA_CENTER starts
    // at x 80, TA_BOTTOM covers y 3 to 19 and TA_BASELINE starts at y 6.
    const RCase cases[] = {
        {TA_LEFT | TA_TOP, 100, 20},
        {TA_RIGHT | TA_TOP, 100 - extent.cx, 20},
        {TA_CENTER | TA_TOP, 100 - extent.cx / 2, 20},
        {TA_LEFT | TA_BOTTOM, 100, 20 - extent.cy},
        {TA_LEFT | TA_BASELINE, 100, 20 - metrics.tmAscent},
    };
    const COLORREF background = RGB(0, 200, 0);
    for (const RCase& c : cases)
    {
        surface.Fill(kWhite);
        SetTextAlign(surface.dc, c.align);
        // An opaque background fills the whole cell, so the box around all pixels that are not
        // white is the cell itself and not just the ink of the letters.
        SetBkMode(surface.dc, OPAQUE);
        SetBkColor(surface.dc, background);
        TextOut(surface.dc, 100, 20, text, 5);
        // The start values lie outside the surface on the wrong side. If nothing is drawn they
        // stay at 1000 and -1, and the checks fail.
        int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (surface.At(x, y) != kWhite)
                {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, c.left) << c.align;
        EXPECT_EQ(maxX, c.left + extent.cx - 1) << c.align;
        // A cell that reaches above the surface is cut off at row 0.
        EXPECT_EQ(minY, std::max(0, c.top)) << c.align;
        EXPECT_EQ(maxY, c.top + extent.cy - 1) << c.align;
    }
    // The transparent mode leaves the background; the current position advances.
    surface.Fill(kWhite);
    SetBkMode(surface.dc, TRANSPARENT);
    // With TA_UPDATECP the run starts at the current position (5, 5), and the 0, 0 passed to
    // TextOut is ignored.
    SetTextAlign(surface.dc, TA_UPDATECP);
    MoveToEx(surface.dc, 5, 5, nullptr);
    TextOut(surface.dc, 0, 0, text, 5);
    POINT position;
    // MoveToEx hands back the position it replaces, which here is the one TextOut left behind:
    // moved right by the width of the run, with y unchanged.
    MoveToEx(surface.dc, 0, 0, &position);
    EXPECT_EQ(position, (POINT{5 + extent.cx, 5}));
    // The green background colour is still set, so any cell filling would show up as a third
    // colour.
    for (const COLORREF pixel : surface.Pixels())
        ASSERT_TRUE(pixel == kWhite || pixel == kBlack);
    // Selecting a stock font releases the test's own font for deletion. The stock font itself
    // needs no cleanup.
    SelectObject(surface.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(TextOut, AnEscapementTurnsTheRunAboutItsReferencePoint)
{
    RTestSurface surface(200, 200, false);
    const HFONT upright = MakeFont("DejaVu Sans", -14);
    SelectObject(surface.dc, upright);
    SIZE extent;
    GetTextExtentPoint32(surface.dc, "Turn", 4, &extent);
    // The cells follow from turning the upright one about (100, 100). For an extent of 30 by 17, a
    // turn of 900, which is 90 degrees, makes the run climb: its width becomes the height, giving
    // left 100, top 70, right 117 and bottom 100.
    const struct
    {
        LONG escapement;
        RECT cell; // the opaque cell drawn at (100, 100), counter-clockwise turns
    } cases[] = {
        {0, {100, 100, 100 + extent.cx, 100 + extent.cy}},
        {900, {100, 100 - extent.cx, 100 + extent.cy, 100}},
        {1800, {100 - extent.cx, 100 - extent.cy, 100, 100}},
        {2700, {100 - extent.cy, 100, 100, 100 + extent.cx}},
    };
    for (const auto& c : cases)
    {
        const HFONT font = MakeFont("DejaVu Sans", -14, FW_NORMAL, c.escapement);
        SelectObject(surface.dc, font);
        SIZE measured;
        GetTextExtentPoint32(surface.dc, "Turn", 4, &measured);
        EXPECT_EQ(measured.cx, extent.cx) << "measures stay upright";
        surface.Fill(kWhite);
        SetTextAlign(surface.dc, TA_LEFT | TA_TOP);
        SetBkMode(surface.dc, OPAQUE);
        SetBkColor(surface.dc, RGB(0, 200, 0));
        TextOut(surface.dc, 100, 100, "Turn", 4);
        int minX = 1000, minY = 1000, maxX = -1, maxY = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (surface.At(x, y) != kWhite)
                {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                }
        // Turned edges may round to the neighbouring pixel, hence the tolerance of 1. Right and
        // bottom are exclusive in a RECT, so 1 is added to the last drawn column and row.
        EXPECT_NEAR(minX, c.cell.left, 1) << c.escapement;
        EXPECT_NEAR(minY, c.cell.top, 1) << c.escapement;
        EXPECT_NEAR(maxX + 1, c.cell.right, 1) << c.escapement;
        EXPECT_NEAR(maxY + 1, c.cell.bottom, 1) << c.escapement;
        // The turned font has to leave the context before it is deleted, and the next round
        // selects its own.
        SelectObject(surface.dc, upright);
        DeleteObject(font);
    }
    SelectObject(surface.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(upright);
}

TEST(DrawText, MeasuresBreaksAlignsAndUnderlinesPrefixes)
{
    RTestSurface surface(120, 60, false);
    surface.Fill(kWhite);
    const HFONT font = MakeFont("DejaVu Sans", -12);
    SelectObject(surface.dc, font);
    SIZE one;
    GetTextExtentPoint32(surface.dc, "File", 4, &one);

    // DT_CALCRECT only measures and writes the size back into the rectangle. The result is that of
    // plain "File", because the prefix mark takes up no width.
    RECT calc{0, 0, 0, 0};
    EXPECT_EQ(DrawText(surface.dc, "&File", -1, &calc, DT_CALCRECT | DT_SINGLELINE), one.cy);
    EXPECT_EQ(calc, (RECT{0, 0, one.cx, one.cy}));
    RECT two{0, 0, 0, 0};
    EXPECT_EQ(DrawText(surface.dc, "File\nFile", -1, &two, DT_CALCRECT), 2 * one.cy);
    // The width holds one word and 2 pixels more, which is too little for a second word, so the
    // three words take three lines.
    RECT wrapped{0, 0, one.cx + 2, 0};
    EXPECT_EQ(DrawText(surface.dc, "File File File", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK), 3 * one.cy);

    // Right-aligned and clipped to its rectangle.
    RECT box{10, 10, 110, 10 + one.cy};
    SetBkMode(surface.dc, TRANSPARENT);
    DrawText(surface.dc, "File", 4, &box, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    int minX = 1000, maxX = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            if (surface.At(x, y) != kWhite)
            {
                EXPECT_GE(y, 10);
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // The right edge 110 is exclusive, so column 109 is the last one that may hold ink.
    EXPECT_LE(maxX, 109);
    EXPECT_GE(minX, 110 - one.cx);

    // "&F" underlines F: a row of ink under the baseline that "F" alone lacks.
    auto inkRows = [&](const char* text, UINT format = 0)
    {
        // Counts the rows from 30 to 59 that hold any ink. "File" has no descenders, so an
        // underline below it adds at least one row to the count.
        surface.Fill(kWhite);
        RECT at{0, 30, 120, 60};
        DrawText(surface.dc, text, -1, &at, DT_SINGLELINE | format);
        int rows = 0;
        for (int y = 30; y < 60; ++y)
        {
            bool ink = false;
            for (int x = 0; x < 120; ++x)
                ink = ink || surface.At(x, y) != kWhite;
            rows += ink;
        }
        return rows;
    };
    EXPECT_GT(inkRows("&File"), inkRows("File"));
    // "&&" is a plain ampersand.
    EXPECT_EQ(inkRows("&&File"), inkRows("&File", DT_NOPREFIX));
    SelectObject(surface.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(TextTargets, PainterTargetsDrawTextAsText)
{
    QImage page(100, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the page's pixels are read.
        QPainter painter(&page);
        const HDC dc = CreatePainterDC(&painter, RDeviceFacts{});
        const HFONT font = MakeFont("Arial", -16);
        SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        EXPECT_TRUE(TextOut(dc, 2, 2, "Print", 5));
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        DeleteDC(dc);
    }
    // White paper is also strong in red, so a pixel counts only if its green is low as well. This
    // leaves out the paper and the faint edges of smoothed letters.
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            red += qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 100;
    EXPECT_GT(red, 10);
}
} // namespace
