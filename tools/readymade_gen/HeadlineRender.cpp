/*
 * Turns a headline description into plain pixels and saves byte arrays for the generators. Each
 * call to RenderHeadline creates a fresh component, gives it the text data and soft effects,
 * renders it into an offscreen bitmap and copies the result out, so settings of one picture do not
 * carry over to the next. A missing component or interface throws, as does a failed write, and the
 * generators' main functions turn that into a failed run.
 */
#include "tools/readymade_gen/HeadlineRender.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include <fstream>
#include <memory>
#include <stdexcept>

std::vector<std::uint32_t> RenderHeadline(RComponentManager& manager, const RHeadlinePicture& picture, int width,
                                          int height)
{
    // A 42 pixel width gives a frame of 840 units, which the render transform below scales back to
    // 42.
    const float scale = 0.05f; // local units to pixels
    std::unique_ptr<RComponentDocument> component = manager.CreateNewComponent(
        RMBCString(picture.vertical ? "VerticalHeadline" : "Headline"), nullptr, nullptr, {},
        RRealVectorRect(RRealRect(0, 0, width / scale, height / scale)), 0);
    if (component == nullptr)
        throw std::runtime_error("the text server offers no headline");
    std::unique_ptr<RInterface> found = component->GetInterface(kHeadlineInterfaceId);
    // This pointer does not own the interface; found must outlive its use.
    auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
    if (headline == nullptr)
        throw std::runtime_error("the headline has no headline interface");
    headline->SetHeadlineData(picture.data);
    component->SetShadowSettings(picture.shadow);
    component->SetGlowSettings(picture.glow);

    RBitmapImage image;
    image.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        component->Render(surface, R2dTransform(scale, 0, 0, scale, 0, 0), RIntRect(0, 0, width, height),
                          component->GetSize());
        surface.ReleaseImage();
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const RSolidColor color = image.GetPixelColor(std::uint32_t(x), std::uint32_t(y));
            // Red goes in the high byte: (20, 30, 120) becomes 0x141E78.
            pixels.push_back(std::uint32_t(color.GetRed()) << 16 | std::uint32_t(color.GetGreen()) << 8 |
                             color.GetBlue());
        }
    return pixels;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
