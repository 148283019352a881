#include "editors/RImportImageDialog.h"

#include "framework/components/RComponentDocument.h"

RImportImageDialog::RImportImageDialog(RCorvaneDocument* document, RComponentDocument* edited)
    : m_pDocument(document), m_pEdited(edited)
{
}

std::unique_ptr<RComponentDocument> RImportImageDialog::DoModal(CWnd*)
{
    return nullptr; // no file can be picked yet
}
