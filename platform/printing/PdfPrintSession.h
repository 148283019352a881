// The PDF printer's session: one PDF file per document, written to the file
// the document record names, never over an existing file. The whole sheet is
// printable. An aborted document leaves no file behind.
#pragma once

#include "platform/printing/PrintSession.h"

#include <QFile>
#include <QPainter>

#include <memory>

class QPdfWriter;

class RPdfPrintSession final : public RPrintSession
{
public:
    static constexpr int kDotsPerInch = 600;

    explicit RPdfPrintSession(RPrinterInfo printer);
    ~RPdfPrintSession() override;

protected:
    EPrintStatus OpenDocument(const RDocumentRecord& record) override;
    QPainter* OpenPage() override;
    EPrintStatus ClosePage() override;
    EPrintStatus CloseDocument() override;
    void DiscardDocument() override;

private:
    void Release();

    QFile m_File;
    std::unique_ptr<QPdfWriter> m_Writer;
    QPainter m_Painter;
    int m_PagesOpened = 0;
};
