// Paper codes as Qt page sizes and back, for the printing back-ends.
#pragma once

#include "platform/printing/PrinterPaper.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <optional>

QPageSize ToPageSize(EPrinterPaper paper);
QPageLayout::Orientation ToPageOrientation(EPrinterOrientation orientation);
// The paper code of a page size, when it is one of ours (matched by its dimensions).
std::optional<EPrinterPaper> PaperOfPageSize(const QPageSize& size);
