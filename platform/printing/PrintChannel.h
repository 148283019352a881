// A print document's way to its printer, without Qt: the document and page
// calls of the printer's session, and the open page as a device context whose
// origin is the printable area's top-left corner. A system or PDF printer gets
// a session of its own; a test printer's calls go to its recording printer.
#pragma once

#include "platform/WinTypes.h"
#include "platform/printing/PrintTypes.h"
#include "platform/printing/PrinterInfo.h"

#include <memory>

class RPrintSession;

class RPrintChannel
{
public:
    // Null when the printer has no way to print (a test printer that no test made).
    static std::unique_ptr<RPrintChannel> Open(const RPrinterInfo& printer);

    // An open document is aborted.
    ~RPrintChannel();
    RPrintChannel(const RPrintChannel&) = delete;
    RPrintChannel& operator=(const RPrintChannel&) = delete;

    EPrintStatus StartDoc(const RDocumentRecord& record);
    // On success PageDC() draws on the page until EndPage or AbortDoc.
    EPrintStatus StartPage();
    EPrintStatus EndPage();
    EPrintStatus EndDoc();
    // Cancels the system job or removes the PDF file: nothing of the document is submitted.
    EPrintStatus AbortDoc();

    HDC PageDC() const { return m_PageDC; }
    bool IsDocumentOpen() const;
    bool IsPageOpen() const { return static_cast<bool>(m_PageDC); }
    int DotsPerInch() const;

private:
    RPrintChannel(std::unique_ptr<RPrintSession> owned, RPrintSession& session);
    void ReleasePageDC();

    std::unique_ptr<RPrintSession> m_Owned;
    RPrintSession& m_Session;
    HDC m_PageDC;
};
