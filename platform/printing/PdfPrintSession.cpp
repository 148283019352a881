/*
 * Writes a document through one QPainter on a QPdfWriter over an exclusively created file. The
 * painter stays active from OpenDocument to CloseDocument, and pages are only breaks in between.
 * Failures after the file is created go through DiscardDocument, which removes it.
 */
#include "platform/printing/PdfPrintSession.h"

#include "platform/printing/PageSizes.h"

#include <QFileInfo>
#include <QPdfWriter>

RPdfPrintSession::RPdfPrintSession(RPrinterInfo printer) : RPrintSession(std::move(printer), kDotsPerInch)
{
}

RPdfPrintSession::~RPdfPrintSession()
{
    // Done here because the base destructor can no longer reach this class's override.
    if (IsDocumentOpen())
    {
        DiscardDocument();
    }
}

EPrintStatus RPdfPrintSession::OpenDocument(const RDocumentRecord& record)
{
    if (record.output.empty())
    {
        return EPrintStatus::kNoOutputFile;
    }
    const QString path = QString::fromStdString(record.output);
    m_File.setFileName(path);
    // NewOnly creates the file exclusively, so a file that appears meanwhile is not replaced either.
    if (!m_File.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    {
        return QFileInfo::exists(path) ? EPrintStatus::kFileExists : EPrintStatus::kOutputFailed;
    }
    m_Writer = std::make_unique<QPdfWriter>(&m_File);
    m_Writer->setResolution(kDotsPerInch);
    m_Writer->setTitle(QString::fromStdString(record.title));
    // Zero margins put the painter's origin at the sheet's corner, from which the session measures
    // its printable offset.
    m_Writer->setPageLayout(QPageLayout(ToPageSize(Printer().paper), ToPageOrientation(Printer().orientation),
                                        QMarginsF(0, 0, 0, 0)));
    if (!m_Painter.begin(m_Writer.get()))
    {
        DiscardDocument();
        return EPrintStatus::kOutputFailed;
    }
    m_PagesOpened = 0;
    return EPrintStatus::kOk;
}

QPainter* RPdfPrintSession::OpenPage()
{
    // The writer opens the first page itself; each later one follows the last.
    if (m_PagesOpened > 0 && !m_Writer->newPage())
    {
        return nullptr;
    }
    // Counted only once the page exists, so a refused page leaves the count unchanged.
    ++m_PagesOpened;
    return &m_Painter;
}

EPrintStatus RPdfPrintSession::ClosePage()
{
    return EPrintStatus::kOk;
}

EPrintStatus RPdfPrintSession::CloseDocument()
{
    // Ending the painter completes the PDF, so write errors such as a full disk can be checked
    // only afterwards.
    m_Painter.end();
    const bool written = m_File.flush() && m_File.error() == QFileDevice::NoError;
    if (!written)
    {
        DiscardDocument();
        return EPrintStatus::kOutputFailed;
    }
    // The writer holds a pointer to the file and goes before the file is closed.
    m_Writer.reset();
    m_File.close();
    return EPrintStatus::kOk;
}

void RPdfPrintSession::DiscardDocument()
{
    if (m_Painter.isActive())
    {
        m_Painter.end();
    }
    m_Writer.reset();
    // An open file is one this session created, so an existing file that made OpenDocument fail is
    // never removed.
    if (m_File.isOpen())
    {
        m_File.close();
        m_File.remove();
    }
}
