// Time to print one Letter page of 30 text items and 10 images to the PDF printer.
#include "platform/printing/PdfPrintSession.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

// Prints the same page of text and pictures to a new PDF file in each iteration, from opening the
// session to closing the document. The Qt application must exist before fonts and painters are
// used, so the benchmark asks for it first. It is created once, with static arguments because Qt
// keeps referring to them, and runs offscreen unless the environment already names a platform.
QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "printing_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication application(argc, argv);
    return application;
}

void PdfLetterPage(benchmark::State& state)
{
    Application();
    QTemporaryDir folder;
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
    {
        for (int x = 0; x < photo.width(); ++x)
        {
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        }
    }
    int document = 0;
    for (auto _ : state)
    {
        RPdfPrintSession session(MakePdfPrinter());
        const QString path = folder.filePath(QString("page-%1.pdf").arg(document++));
        session.StartDoc({"Bench", path.toStdString()});
        session.StartPage();
        {
            // The painter lives in its own block so that it has finished drawing before EndPage is
            // called.
            QPainter painter(session.PageDevice());
            QFont font("DejaVu Sans");
            font.setPointSize(12);
            painter.setFont(font);
            for (int item = 0; item < 30; ++item)
            {
                painter.drawText(300, 200 + item * 150, QString("Text item %1 on the page").arg(item));
            }
            for (int image = 0; image < 10; ++image)
            {
                // The pictures are 800 high but 450 apart, so neighbours overlap by 350; the last
                // one spans 4250 to 5050.
                painter.drawImage(QRect(2600, 200 + image * 450, 1200, 800), photo);
            }
        }
        session.EndPage();
        session.EndDoc();
    }
    state.SetLabel("one page per iteration");
}

} // namespace

BENCHMARK(PdfLetterPage)->Unit(benchmark::kMillisecond);
