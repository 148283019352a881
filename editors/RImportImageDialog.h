// The picture import dialog: the user picks a picture file, which becomes
// an image component.
#pragma once

#include <memory>

class CWnd;
class RComponentDocument;
class RCorvaneDocument;

class RImportImageDialog
{
public:
    // edited: the image being replaced, or null.
    RImportImageDialog(RCorvaneDocument* document, RComponentDocument* edited);

    // The chosen picture's component, or null when nothing was chosen.
    std::unique_ptr<RComponentDocument> DoModal(CWnd* parent);

private:
    RCorvaneDocument* m_pDocument;
    RComponentDocument* m_pEdited;
};
