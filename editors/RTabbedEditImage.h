// The image editor: works on a copy of an image component, page by page
// (crop first), and hands the edited copy back.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <memory>

class RComponentDocument;

class RTabbedEditImage : public CDialog
{
public:
    static constexpr UINT kTemplateId = 13112;

    // initialPage: 0 to 4.
    RTabbedEditImage(RComponentDocument* image, int initialPage, CWnd* parent);

    // After OK: the edited copy, which the caller owns from then on; null
    // when nothing was edited.
    std::unique_ptr<RComponentDocument> DetachComponent();

    int GetInitialPage() const { return m_InitialPage; }

private:
    RComponentDocument* m_pImage;
    int m_InitialPage;
};
