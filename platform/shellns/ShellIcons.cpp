/*
 * Paints a row of small icons with QPainter and turns it into an image list that the whole program
 * shares. The first call of ShellSmallIconList runs MakeList, which has DrawIcon fill one cell
 * after another of a QImage and then adds the result to the list with its background masked out.
 * An icon's enumerator value is also its cell index, so the order of EShellIcon decides the order
 * of the cells.
 */
#include "platform/shellns/ShellIcons.h"

#include "platform/bitmaps/ImageList.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace
{
constexpr int kSize = 16;
const QColor kOutline(64, 64, 64);
const QColor kFolderYellow(240, 200, 80);
const QColor kDriveGrey(192, 192, 192);

// The body that fixed and network drives share; the light's colour differs. The outline pen stays
// set, and the network drive draws its cable with it.
void DrawDrive(QPainter& painter, QColor light)
{
    painter.setPen(kOutline);
    painter.setBrush(kDriveGrey);
    // The one-pixel pen adds a pixel to each dimension: this covers x 1 to 14 and y 6 to 12.
    painter.drawRect(1, 6, 13, 6);
    painter.fillRect(11, 9, 2, 2, light);
}

void DrawIcon(QPainter& painter, EShellIcon icon)
{
    painter.setPen(kOutline);
    switch (icon)
    {
    case EShellIcon::kDesktop:
        painter.setBrush(QColor(40, 110, 200));
        painter.drawRect(1, 2, 13, 9);
        painter.fillRect(5, 12, 6, 2, kOutline);
        break;
    case EShellIcon::kComputer:
        painter.setBrush(QColor(200, 230, 255));
        painter.drawRect(2, 1, 11, 8);
        painter.setBrush(kDriveGrey);
        painter.drawRect(0, 11, 15, 3);
        break;
    case EShellIcon::kFixedDrive:
        DrawDrive(painter, QColor(0, 170, 0));
        break;
    case EShellIcon::kRemovableDrive:
        painter.setBrush(QColor(60, 90, 200));
        painter.drawRect(3, 5, 10, 7);
        painter.setBrush(kDriveGrey);
        painter.drawRect(13, 7, 2, 3);
        break;
    case EShellIcon::kCdDrive:
        painter.setBrush(QColor(220, 220, 235));
        painter.drawEllipse(1, 1, 13, 13);
        painter.setBrush(Qt::white);
        painter.drawEllipse(6, 6, 3, 3);
        break;
    case EShellIcon::kNetworkDrive:
        DrawDrive(painter, QColor(0, 120, 220));
        painter.drawLine(7, 12, 7, 15);
        painter.drawLine(2, 15, 12, 15);
        break;
    case EShellIcon::kFolder:
        painter.setBrush(kFolderYellow);
        painter.drawPolygon(QPolygon(
            {QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(14, 5), QPoint(14, 13), QPoint(1, 13)}));
        break;
    case EShellIcon::kOpenFolder:
        painter.setBrush(kFolderYellow.darker(115));
        painter.drawPolygon(QPolygon(
            {QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(13, 5), QPoint(13, 7), QPoint(1, 13)}));
        painter.setBrush(kFolderYellow);
        painter.drawPolygon(QPolygon({QPoint(4, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
        break;
    case EShellIcon::kFile:
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
        painter.drawLine(10, 1, 10, 4);
        painter.drawLine(10, 4, 13, 4);
        break;
    // The number of cells, not an icon; the loop in MakeList ends before it.
    case EShellIcon::kCount:
        break;
    }
}

HIMAGELIST MakeList()
{
    constexpr int count = static_cast<int>(EShellIcon::kCount);
    // Transparent parts in a colour no icon uses, masked out.
    const QColor maskColour(255, 0, 255);
    // Nine icons make a strip of 144 x 16 pixels. The format has no alpha, hence the mask colour.
    QImage strip(kSize * count, kSize, QImage::Format_RGB32);
    strip.fill(maskColour);
    QPainter painter(&strip);
    for (int index = 0; index < count; ++index)
    {
        // Icons draw in cell coordinates; icon 2 is shifted to x = 32. Without the restore the
        // shifts would add up.
        painter.save();
        painter.translate(index * kSize, 0);
        DrawIcon(painter, static_cast<EShellIcon>(index));
        painter.restore();
    }
    painter.end();
    const HIMAGELIST list = ImageList_Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, count, 0);
    const HBITMAP bitmap = CreateBitmapFromImage(strip);
    // The same colour as maskColour. The painter draws without antialiasing, so no edge pixel is a
    // mixture that the mask would miss.
    ImageList_AddMasked(list, bitmap, RGB(255, 0, 255));
    DeleteObject(bitmap);
    return list;
}
} // namespace

HIMAGELIST ShellSmallIconList()
{
    static const HIMAGELIST list = MakeList();
    return list;
}
