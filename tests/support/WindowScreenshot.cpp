/*
 * Handles the messages already waiting, grabs the window's widget as a picture, saves it as a PNG
 * and counts its distinct colours. A window that drew one flat colour answers 1, so a caller can
 * tell it from the 0 of a failure.
 */
#include "tests/support/WindowScreenshot.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowWidget.h"

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <set>

std::size_t SaveWindowScreenshot(HWND window, const std::string& name)
{
    // What was posted (a page switch, a repaint) shows first.
    for (MSG message; PeekMessage(&message, HWND(), 0, 0, PM_REMOVE);)
        DispatchMessage(&message);
    RWindowWidget* widget = GetWindowWidget(window);
    if (!widget)
        return 0;
    // RGB32 has no transparency, so pixels below differ only by their colour.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::filesystem::path folder(DESIGNER_TEST_ARTEFACTS_DIR);
    std::filesystem::create_directories(folder);
    if (picture.isNull() || !picture.save(QString::fromStdString((folder / (name + ".png")).string())))
        return 0;
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return colours.size();
}
