// Clips on a PDF printer's page: the output takes a clip only when a drawing
// needs it, so drawings under one clip share it, and every drawing is still
// clipped as its context says.
#include "tests/support/PdfImages.h"
#include "tests/support/PdfPage.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace
{

class PdfPageClip : public RPdfPageTest
{
};

// The page's drawing operators: every compressed stream of the file inflated.
QByteArray PageContent(const std::string& pdf)
{
    const QByteArray file = QByteArray::fromStdString(ReadPdfFile(pdf));
    QByteArray content;
    for (qsizetype at = file.indexOf("stream\n"); at >= 0; at = file.indexOf("stream\n", at + 1))
    {
        const qsizetype begin = at + 7;
        const qsizetype end = file.indexOf("endstream", begin);
        if (end < 0)
            break;
        // Deflated streams only: a zlib stream's first byte is 0x78.
        if (file.at(begin) != '\x78')
        {
            at = end;
            continue;
        }
        // qUncompress wants zlib data behind a big-endian size hint.
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(1u << 22, packed.data());
        packed += file.mid(begin, end - begin);
        content += qUncompress(packed);
        at = end;
    }
    return content;
}

// Ink (any pixel not white) in the rectangle of the 72 dpi render.
bool InkIn(const QImage& page, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

void Text(HDC page, int x, int y, const char* text)
{
    TextOut(page, x, y, text, int(std::strlen(text)));
}

// A 72 point font, so a line of text is an inch high.
HFONT BigFont()
{
    LOGFONT font{};
    font.lfHeight = -600;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return CreateFontIndirect(&font);
}

TEST_F(PdfPageClip, DrawingsUnderOneClipShareItAndEachIsClippedAsItsContextSays)
{
    const std::string pdf = Print(
        "clips.pdf",
        [](HDC page)
        {
            const HGDIOBJ previousFont = SelectObject(page, BigFont());
            SetBkMode(page, TRANSPARENT);
            // Three lines under one clip, two inches wide: the text runs past its right edge.
            const int saved = SaveDC(page);
            IntersectClipRect(page, 600, 600, 1800, 2400);
            Text(page, 600, 600, "MMMMMMMM");
            Text(page, 600, 1200, "MMMMMMMM");
            Text(page, 600, 1800, "MMMMMMMM");
            RestoreDC(page, saved);
            // After the clip is gone, a line draws whole.
            Text(page, 600, 3000, "MMMMMMMM");
            // Another clip further down: only its inside takes ink.
            IntersectClipRect(page, 600, 4200, 1200, 4800);
            const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
            const RECT whole{0, 3900, 5000, 5100};
            FillRect(page, &whole, black);
            DeleteObject(black);
            DeleteObject(SelectObject(page, previousFont));
        });
    const QByteArray content = PageContent(pdf);
    // One clip path for the three clipped lines, one for the fill.
    const qsizetype clips = content.count("W* n") + content.count("W n");
    EXPECT_EQ(clips, 2) << content.left(4000).toStdString();

    const QImage page = Render(pdf);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    // Device 600 is 72 points: the clip spans x 72 to 216 and y 72 to 288.
    EXPECT_TRUE(InkIn(page, QRect(72, 72, 144, 216)));
    EXPECT_FALSE(InkIn(page, QRect(218, 60, 200, 240))) << "text past the clip";
    EXPECT_TRUE(InkIn(page, QRect(218, 360, 200, 72))) << "the line after the clip is whole";
    EXPECT_TRUE(InkIn(page, QRect(74, 506, 68, 68)));
    EXPECT_FALSE(InkIn(page, QRect(0, 470, 70, 140))) << "fill left of its clip";
    EXPECT_FALSE(InkIn(page, QRect(146, 470, 400, 140))) << "fill right of its clip";
}

} // namespace
