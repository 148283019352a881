// A session on a system printer: the document goes through Qt's native
// printing to the printer's CUPS queue, its port.
#pragma once

#include "platform/printing/PrintSession.h"

#include <QPainter>
#include <QPrinter>

class RSystemPrintSession final : public RPrintSession
{
public:
    explicit RSystemPrintSession(RPrinterInfo printer);
    ~RSystemPrintSession() override;

protected:
    EPrintStatus OpenDocument(const RDocumentRecord& record) override;
    QPainter* OpenPage() override;
    EPrintStatus ClosePage() override;
    EPrintStatus CloseDocument() override;
    void DiscardDocument() override;

private:
    QPrinter m_QtPrinter;
    QPainter m_Painter;
    int m_PagesOpened = 0;
};
