#include "editors/RTabbedEditImage.h"

#include "framework/components/RComponentDocument.h"
#include "framework/controls/OkCancelTemplate.h"

RTabbedEditImage::RTabbedEditImage(RComponentDocument* image, int initialPage, CWnd* parent)
    : CDialog(kTemplateId, parent), m_pImage(image), m_InitialPage(initialPage)
{
    InitModalIndirect(OkCancelTemplate("Edit Picture", "The picture editor has no pages yet."),
                      ResourceName::FromId(kTemplateId));
}

std::unique_ptr<RComponentDocument> RTabbedEditImage::DetachComponent()
{
    return nullptr;
}
