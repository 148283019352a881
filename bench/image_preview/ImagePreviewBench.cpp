// What the picture import dialog pays per selected file: the image
// component's preview load at the preview area's size, against the whole
// load that OK makes, for a 12-megapixel JPEG and PNG file. Target: the
// JPEG's preview within a quarter of its whole load (it decodes at a reduced
// scale); a PNG decodes whole before it is reduced, so its preview saves
// less, but the component still holds only the small picture.
#include "bench/support/TwelveMegapixelPicture.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RFileStream.h"
#include "platform/system/Files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
RComponentManager* gManager = nullptr;

// The side panel's preview area in pixels.
const RIntSize kPreviewArea(168, 163);

// The benchmarks' photo, written once in the format.
const std::string& PictureFile(int format)
{
    static std::string files[2];
    std::string& file = files[format == RImageLibrary::kImageFormatJpeg ? 0 : 1];
    if (!file.empty())
        return file;
    const RBitmapImage picture = TwelveMegapixelPicture();
    file =
        (std::filesystem::temp_directory_path() /
         (format == RImageLibrary::kImageFormatJpeg ? "image_preview_bench.jpg" : "image_preview_bench.png"))
            .string();
    RImageLibrary library;
    library.ExportImage(picture, RMBCString(file.c_str()), format);
    return file;
}

std::unique_ptr<RComponentDocument> NewImage()
{
    return gManager->CreateNewComponent(RMBCString("Image"), nullptr, nullptr, {},
                                        RRealVectorRect(RRealRect(0, 0, 1, 1)), 0);
}

void PreviewLoad(benchmark::State& state, int format)
{
    const RMBCString path(PictureFile(format).c_str());
    std::unique_ptr<RComponentDocument> image = NewImage();
    std::unique_ptr<RInterface> object = image != nullptr ? image->GetInterface(kImageInterfaceId) : nullptr;
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr)
    {
        state.SkipWithError("no image component");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(access->LoadPreview(path, kPreviewArea, nullptr));
}

void WholeLoad(benchmark::State& state, int format)
{
    const RMBCString path(PictureFile(format).c_str());
    std::unique_ptr<RComponentDocument> image = NewImage();
    std::unique_ptr<RInterface> object = image != nullptr ? image->GetInterface(kImageInterfaceId) : nullptr;
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    if (access == nullptr)
    {
        state.SkipWithError("no image component");
        return;
    }
    for (auto _ : state)
    {
        RFileStream file(path, 0);
        access->LoadFromStorage(file, file.GetSize(), nullptr, &path);
        benchmark::DoNotOptimize(access->GetImage());
    }
}

BENCHMARK_CAPTURE(PreviewLoad, jpeg, int(RImageLibrary::kImageFormatJpeg))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeLoad, jpeg, int(RImageLibrary::kImageFormatJpeg))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewLoad, png, int(RImageLibrary::kImageFormatPng))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeLoad, png, int(RImageLibrary::kImageFormatPng))->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    SetProgramFolder(DESIGNER_RUNTIME_DIR);
    RComponentManager manager;
    manager.LoadComponentServers();
    gManager = &manager;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int format : {int(RImageLibrary::kImageFormatJpeg), int(RImageLibrary::kImageFormatPng)})
        std::filesystem::remove(PictureFile(format));
    return 0;
}
