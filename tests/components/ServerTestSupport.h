// Helpers of the component server tests: the real servers loaded from the
// build's program folder, components drawn into bitmaps, and components
// written to and read from bytes.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/printing/PrintChannel.h"
#include "platform/system/Files.h"
#include "tests/support/PdfImages.h"

#include <memory>
#include <string>
#include <vector>

// Puts a manager that loaded the servers of programFolder's Components/
// into the application globals for the test's lifetime.
class ScopedServers
{
public:
    explicit ScopedServers(const std::string& programFolder = DESIGNER_RUNTIME_DIR)
        : m_OldFolder(ProgramFolder()), m_pOld(RApplication::m_gsApplicationGlobals.m_pComponentManager)
    {
        SetProgramFolder(programFolder);
        m_Loaded = m_Manager.LoadComponentServers();
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &m_Manager;
    }
    ~ScopedServers()
    {
        RApplication::m_gsApplicationGlobals.m_pComponentManager = m_pOld;
        SetProgramFolder(m_OldFolder);
    }
    RComponentManager* operator->() { return &m_Manager; }
    int Loaded() const { return m_Loaded; }

    // A component of the type with a frame of width by height (1/1440 inch).
    std::unique_ptr<RComponentDocument> Make(const RMBCString& type, float width = 1440, float height = 1440)
    {
        return m_Manager.CreateNewComponent(type, nullptr, nullptr, {},
                                            RRealVectorRect(RRealRect(0, 0, width, height)), 0);
    }

private:
    std::string m_OldFolder;
    RComponentManager* m_pOld;
    RComponentManager m_Manager;
    int m_Loaded = 0;
};

// The component printed one inch from the corner of a PDF page at 600 dots
// per inch, into the file at pdf; the file's bytes, empty when printing failed.
inline std::string PrintOnPdfPage(const RComponentDocument& component, const std::string& pdf)
{
    std::unique_ptr<RPrintChannel> channel = RPrintChannel::Open(MakePdfPrinter());
    if (!channel || channel->StartDoc({"Component", pdf}) != EPrintStatus::kOk ||
        channel->StartPage() != EPrintStatus::kOk)
        return {};
    {
        RDcDrawingSurface surface(channel->PageDC(), true);
        const float scale = 600.0f / 1440.0f;
        const RRealSize size = component.GetSize();
        component.Render(surface, R2dTransform(scale, 0, 0, scale, 600, 600),
                         RIntRect(0, 0, LONG(600 + size.width * scale), LONG(600 + size.height * scale)), size);
    }
    if (channel->EndPage() != EPrintStatus::kOk || channel->EndDoc() != EPrintStatus::kOk)
        return {};
    return ReadPdfFile(pdf);
}

// The component drawn at pixelsPerInch onto a white bitmap of its frame.
inline RBitmapImage RenderToBitmap(const RComponentDocument& component, float pixelsPerInch = 144)
{
    const RRealSize size = component.GetSize();
    const float scale = pixelsPerInch / 1440.0f;
    RBitmapImage image;
    image.Initialize(std::uint32_t(size.width * scale + 0.5f), std::uint32_t(size.height * scale + 0.5f), 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        const RIntRect clip(0, 0, LONG(image.GetWidthInPixels()), LONG(image.GetHeightInPixels()));
        component.Render(surface, R2dTransform(scale, 0, 0, scale, 0, 0), clip, size);
        surface.ReleaseImage();
    }
    return image;
}

inline int CountNonWhite(const RBitmapImage& image)
{
    int count = 0;
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
            if (image.GetPixelColor(x, y) != RSolidColor(kColorWhite))
                ++count;
    return count;
}

inline bool SamePixels(const RBitmapImage& first, const RBitmapImage& second)
{
    return first.GetWidthInPixels() == second.GetWidthInPixels() &&
           first.GetHeightInPixels() == second.GetHeightInPixels() &&
           first.GetImageDataSize() == second.GetImageDataSize() &&
           std::equal(first.GetImageData(), first.GetImageData() + first.GetImageDataSize(),
                      second.GetImageData());
}

inline std::vector<std::uint8_t> WriteComponent(const RComponentDocument& component)
{
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        storage.AddChunk(kComponentTag);
        component.Write(storage, kWriteFile);
        storage.SelectParentChunk();
        storage.Close();
    }
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

inline std::unique_ptr<RComponentDocument> ReadComponent(RComponentManager& manager,
                                                         const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RChunkStorage storage(stream, 0);
    RChunkStorage::RChunkSearcher found = storage.Start(kComponentTag, 0);
    if (found.End())
        return nullptr;
    std::unique_ptr<RComponentDocument> component =
        manager.CreateComponentForReading(RComponentDocument::PeekComponentType(storage));
    component->Read(storage, kReadFile);
    return component;
}
