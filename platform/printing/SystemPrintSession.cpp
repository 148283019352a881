/*
 * Prints a document with one QPainter on a QPrinter: the painter begins in OpenDocument(), serves
 * every page, and ends in CloseDocument() or, after an abort, in DiscardDocument(). Beginning it
 * already supplies the first page, so OpenPage() asks Qt for a new one only from the second page
 * on.
 */
#include "platform/printing/SystemPrintSession.h"

#include "platform/printing/PageSizes.h"

RSystemPrintSession::RSystemPrintSession(RPrinterInfo printer)
    : RPrintSession(printer, 0), m_QtPrinter(QPrinter::HighResolution)
{
    m_QtPrinter.setOutputFormat(QPrinter::NativeFormat);
    m_QtPrinter.setPrinterName(QString::fromStdString(printer.port));
    // The session places the page at the printable corner itself, from the printer's margins.
    m_QtPrinter.setFullPage(true);
    m_QtPrinter.setPageSize(ToPageSize(printer.paper));
    m_QtPrinter.setPageOrientation(ToPageOrientation(printer.orientation));
    // The base starts with a resolution of 0, because the real one can be read only once
    // m_QtPrinter exists.
    Reconfigure(printer, m_QtPrinter.resolution());
}

RSystemPrintSession::~RSystemPrintSession()
{
    // Done here because this class's override and members are gone when the base destructor runs.
    if (IsDocumentOpen())
    {
        DiscardDocument();
    }
}

EPrintStatus RSystemPrintSession::OpenDocument(const RDocumentRecord& record)
{
    m_QtPrinter.setDocName(QString::fromStdString(record.title));
    if (!m_Painter.begin(&m_QtPrinter))
    {
        return EPrintStatus::kOutputFailed;
    }
    m_PagesOpened = 0;
    return EPrintStatus::kOk;
}

QPainter* RSystemPrintSession::OpenPage()
{
    if (m_PagesOpened > 0 && !m_QtPrinter.newPage())
    {
        return nullptr;
    }
    ++m_PagesOpened;
    return &m_Painter;
}

EPrintStatus RSystemPrintSession::ClosePage()
{
    return EPrintStatus::kOk;
}

EPrintStatus RSystemPrintSession::CloseDocument()
{
    // The printer's state is read after end(), so that an error met while finishing counts as
    // well.
    return m_Painter.end() && m_QtPrinter.printerState() != QPrinter::Error ? EPrintStatus::kOk
                                                                            : EPrintStatus::kOutputFailed;
}

void RSystemPrintSession::DiscardDocument()
{
    m_QtPrinter.abort();
    if (m_Painter.isActive())
    {
        m_Painter.end();
    }
}
