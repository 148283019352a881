#include "collections/RImportGridCtrl.h"

#include "framework/application/RCursor.h"
#include "framework/components/IComponentInfo.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/RAlert.h"
#include "framework/images/RImage.h"
#include "framework/storage/RFileStream.h"
#include "framework/text/Cp1252.h"
#include <utility>

#include <algorithm>
#include <new>

BEGIN_MESSAGE_MAP(RImportGridCtrl, RBackdropGridCntrl)
ON_MESSAGE(UM_THUMBNAIL_ERRORS, &RImportGridCtrl::OnThumbnailErrors)
END_MESSAGE_MAP()

namespace
{
const RMBCString kImageType("Image");

// The picture's own proportions; no larger than the default size when one
// is given, so a large photo arrives on the panel at a usable size.
RRealSize PlacedSize(RRealSize natural, const RRealSize& limit)
{
    if (natural.width <= 0 || natural.height <= 0)
        return RRealSize(1, 1);
    if (limit.width > 0 && limit.height > 0)
    {
        const float scale = std::min({1.0f, limit.width / natural.width, limit.height / natural.height});
        natural = RRealSize(natural.width * scale, natural.height * scale);
    }
    return natural;
}
} // namespace

RImportGridCtrl::RImportGridCtrl(IComponentInfo* info, UINT gridStyle)
    : RBackdropGridCntrl(info, gridStyle), m_FileResults(64), m_pImageInfo(info)
{
    // Without the resource the cell of an unreadable file stays blank.
    m_Placeholder.Initialize(YResourceId(kImportPlaceholderBitmap));
}

RImportGridCtrl::~RImportGridCtrl()
{
    SetResults(nullptr);
}

void RImportGridCtrl::SetFiles(const std::vector<std::string>* files)
{
    // A new list tells each unreadable file once again.
    m_ReportedFiles.clear();
    m_PendingErrors.clear();
    // The grid lets go of the names before they change.
    SetResults(nullptr);
    m_FileResults.Empty();
    m_FileNames.clear();
    m_LabelNames.clear();
    if (files != nullptr && !files->empty())
    {
        const std::string& first = files->front();
        const std::size_t slash = first.rfind('/');
        m_Folder = slash == std::string::npos ? first : first.substr(0, slash + 1);
    }
    if (files != nullptr)
    {
        for (const std::string& file : *files)
        {
            const std::size_t slash = file.rfind('/');
            m_FileNames.push_back(slash == std::string::npos ? file : file.substr(slash + 1));
            m_LabelNames.push_back(Utf8ToCp1252(m_FileNames.back()));
        }
    }
    for (const std::string& label : m_LabelNames)
    {
        SearchResult result;
        result.name = label.c_str();
        m_FileResults.Append(result);
    }
    SetResults(&m_FileResults);
}

std::string RImportGridCtrl::GetFilePath(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_FileNames.size()))
        return std::string();
    return m_Folder + m_FileNames[static_cast<std::size_t>(index)];
}

std::unique_ptr<RComponentDocument> RImportGridCtrl::CreateComponent(int index, std::uint8_t fThumbnail)
{
    if (index < 0 || index >= static_cast<int>(m_FileNames.size()))
        return nullptr;
    RWaitCursor wait;
    const std::string path = GetFilePath(index);
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        return nullptr;
    const RComponentAttributes attributes = m_pImageInfo != nullptr
                                                ? m_pImageInfo->GetDefaultObjectAttributes(kImageType)
                                                : RComponentAttributes();
    std::unique_ptr<RComponentDocument> component = manager->CreateNewComponent(
        kImageType, nullptr, nullptr, attributes, RRealVectorRect(RRealRect(0, 0, 1, 1)), 0);
    if (component == nullptr)
        return nullptr;
    std::unique_ptr<RInterface> object = component->GetInterface(kImageInterfaceId);
    auto* image = dynamic_cast<RImageInterface*>(object.get());
    if (image == nullptr)
    {
        // Without the image server no picture can be loaded at all.
        if (fThumbnail != 0)
            QueueThumbnailError(path, kUnknownError);
        else
            ReportImportError(kUnknownError);
        return nullptr;
    }

    RRealSize limit;
    if (fThumbnail != 0)
    {
        const RIntSize cell(std::max(1, GetCellWidth()), std::max(1, GetCellHeight()));
        YException error = kUnknownError;
        if (!image->LoadPreview(RMBCString(path.c_str()), cell, &error))
        {
            // Missing data or a picture too large shows the placeholder;
            // other failures leave the cell empty and are told after the paint.
            if (error != kRequiredDataMissing && error != kImageTooLarge)
            {
                QueueThumbnailError(path, error);
                return nullptr;
            }
            if (m_Placeholder.GetWidthInPixels() == 0)
                return nullptr;
            image->SetImage(m_Placeholder);
        }
    }
    else
    {
        YException error = kNoError;
        try
        {
            RFileStream file(RMBCString(path.c_str()), 0);
            const RMBCString fileName(path.c_str());
            std::uint32_t format = 0;
            image->LoadFromStorage(file, file.GetSize(), &format, &fileName);
        }
        catch (YException code)
        {
            error = code;
        }
        catch (const std::bad_alloc&)
        {
            error = kMemory;
        }
        catch (...)
        {
            error = kUnknownError;
        }
        if (error != kNoError || image->GetImage() == nullptr)
        {
            ReportImportError(error != kNoError ? error : kUnknownError);
            return nullptr;
        }
        if (m_pImageInfo != nullptr)
            limit = m_pImageInfo->GetDefaultObjectSize(kImageType);
    }
    if (RImage* picture = image->GetImage())
    {
        const RRealSize size = PlacedSize(picture->GetSizeInLogicalUnits(), limit);
        component->SetFrame(RRealVectorRect(RRealRect(0, 0, size.width, size.height)));
    }
    return component;
}

void RImportGridCtrl::QueueThumbnailError(const std::string& path, YException code)
{
    if (code == kUserCancelled || !m_ReportedFiles.insert(path).second)
        return;
    m_PendingErrors.push_back(code);
    if (m_PendingErrors.size() == 1 && GetSafeHwnd())
        PostMessage(UM_THUMBNAIL_ERRORS);
}

LRESULT RImportGridCtrl::OnThumbnailErrors(const MSG&)
{
    // Alerts may paint the grid again: take the queue first.
    const std::vector<YException> errors = std::exchange(m_PendingErrors, {});
    for (const YException code : errors)
        ReportImportError(code);
    return 0;
}

void RImportGridCtrl::ReportImportError(YException code)
{
    YResourceId alert = 13016;
    switch (code)
    {
    case kMemory:
        alert = 13010;
        break;
    case kRequiredDataMissing:
        alert = 13011;
        break;
    case kImageTooLarge:
        alert = 13012;
        break;
    case kUnknownFormat:
    case kUnsupportedVariant:
        alert = 13013;
        break;
    case kNotFound:
    case kCannotOpenOrWrite:
        alert = 13014;
        break;
    case kDataFormatInvalid:
        alert = 13015;
        break;
    case kUserCancelled:
        return;
    default:
        break;
    }
    RAlert::AlertUser(alert);
}
