#include "editors/RTabbedEditImage.h"

#include "editors/ImageEditGeometry.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/RAlert.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "platform/controls/ControlDefs.h"

namespace
{
constexpr YResourceId kLoadImageQueryId = 10637;
} // namespace

RTabbedEditImage::RTabbedEditImage(RComponentDocument* image, int initialPage, CWnd* parent)
    : CDialog(kTemplateId, parent), m_pSource(image), m_InitialPage(initialPage)
{
}

RTabbedEditImage::~RTabbedEditImage() = default;

std::unique_ptr<RComponentDocument> RTabbedEditImage::DetachComponent()
{
    if (!m_fEdited)
        return nullptr;
    return std::move(m_pWorking);
}

bool RTabbedEditImage::SetupImage(bool askUser)
{
    if (m_pSource == nullptr)
        return false;
    std::unique_ptr<RInterface> object = m_pSource->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr)
        return false;
    if (!access->IsImageReady() && askUser)
    {
        if (RAlert::QueryUser(kLoadImageQueryId) == kAlertNo || !access->PrepareImage())
            return false;
    }
    auto* picture = dynamic_cast<RBitmapImage*>(access->GetImage());
    if (picture == nullptr)
        return false;
    m_fRestricted = picture->IsRestricted();

    // Everything is built before anything is replaced, so a failure keeps
    // what the editor held.
    std::unique_ptr<RBitmapImage> copy = access->CopyImage();
    if (copy == nullptr)
        return false;
    if (copy->GetBitDepth() != 24)
    {
        RImageLibrary library;
        if (!library.ChangeBitDepth(*copy, 24))
            return false;
    }
    RComponentAttributes attributes = m_pSource->GetComponentAttributes();
    attributes.SetSelectable(false);
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        return false;
    std::unique_ptr<RComponentDocument> working =
        manager->CreateNewComponent("Image", nullptr, nullptr, attributes,
                                    RRealVectorRect(RRealRect(picture->GetSizeInLogicalUnits())), 0);
    if (working == nullptr)
        return false;
    std::unique_ptr<RInterface> workingObject = working->GetInterface(kImageInterfaceId);
    auto* workingAccess = dynamic_cast<RImageInterface*>(workingObject.get());
    if (workingAccess == nullptr)
        return false;
    workingAccess->SetImage(*copy);
    {
        // The crop is the component's, not the picture's: it comes along.
        std::unique_ptr<RInterface> from = m_pSource->GetInterface(kEditImageInterfaceId);
        std::unique_ptr<RInterface> to = working->GetInterface(kEditImageInterfaceId);
        auto* sourceEdit = dynamic_cast<REditImageInterface*>(from.get());
        auto* workingEdit = dynamic_cast<REditImageInterface*>(to.get());
        if (sourceEdit != nullptr && workingEdit != nullptr)
            workingEdit->SetCropSettings(sourceEdit->GetCropSettings());
    }
    m_pWorking = std::move(working);
    m_pImageCopy = std::move(copy);
    m_fEdited = false;
    return true;
}

void RTabbedEditImage::ApplyImage()
{
    if (m_pWorking == nullptr || m_pImageCopy == nullptr)
        return;
    std::unique_ptr<RInterface> object = m_pWorking->GetInterface(kImageInterfaceId);
    if (auto* access = dynamic_cast<RImageInterface*>(object.get()))
        access->SetImage(*m_pImageCopy);
}

void RTabbedEditImage::ReplaceImage(std::unique_ptr<RBitmapImage> image)
{
    if (image != nullptr && image.get() != m_pImageCopy.get())
        m_pImageCopy = std::move(image);
}

void RTabbedEditImage::RefreshImage()
{
    if (m_pWorking == nullptr)
        return;
    std::unique_ptr<RInterface> object = m_pWorking->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr)
        return;
    if (std::unique_ptr<RBitmapImage> copy = access->CopyImage())
        m_pImageCopy = std::move(copy);
}

RIntRect RTabbedEditImage::GetCropPixelRect() const
{
    if (m_pWorking == nullptr || m_pImageCopy == nullptr)
        return RIntRect();
    std::unique_ptr<RInterface> object = m_pWorking->GetInterface(kEditImageInterfaceId);
    auto* edit = dynamic_cast<REditImageInterface*>(object.get());
    const RCropSettings crop = edit != nullptr ? edit->GetCropSettings() : RCropSettings{};
    return ::GetCropPixelRect(LONG(m_pImageCopy->GetWidthInPixels()), LONG(m_pImageCopy->GetHeightInPixels()),
                              crop);
}

void RTabbedEditImage::ShowActionButtons(bool show, bool latch)
{
    if (m_fLatched)
        return;
    for (const int id : {IDOK, kResetButtonId})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show && latch)
        m_fLatched = true;
}

void RTabbedEditImage::SetEdited(bool edited)
{
    m_fEdited = edited;
    ShowActionButtons(edited, false);
}

BOOL RTabbedEditImage::OnInitDialog()
{
    CDialog::OnInitDialog();
    RWaitCursor wait;
    if (!SetupImage(true))
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ShowActionButtons(false, false);
    return TRUE;
}

BOOL RTabbedEditImage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kResetButtonId && HIWORD(wParam) == BN_CLICKED)
    {
        OnReset();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void RTabbedEditImage::OnReset()
{
    RWaitCursor wait;
    SetupImage(false);
    m_fLatched = false;
    ShowActionButtons(false, false);
}
