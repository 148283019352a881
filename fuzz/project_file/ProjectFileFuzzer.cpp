// Arbitrary bytes opened as a project file, as File Open does: the chunk
// storage and its IKD5 first, then the document reads the project.
#include "app/RCorvaneDocument.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/printing/RPrintManager.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/printing/TestPrinters.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace
{

// One printer, no system, no alerts on the screen.
struct RFuzzSetup
{
    RFuzzSetup() : printer("Fuzz printer", {720, 540, 11520, 15300}, {540, 360, 15300, 11880})
    {
        set.Add(printer);
        set.SetDefault(printer.Info().name);
        RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(set.CreateSource()));
        SetMessageBoxSink([](const RMessageBoxRequest&) { return kAlertNo; });
    }
    RTestPrinter printer;
    RTestPrinterSet set;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RFuzzSetup setup;
    try
    {
        RBufferStream stream(data, static_cast<std::uint32_t>(size));
        RChunkStorage storage(stream, 0);
        RChunkStorage::RChunkSearcher search = storage.Start(RCorvaneDocument::kProjectTag, 0);
        if (search.End())
            return 0;
        storage.SelectRootChunk();
        RCorvaneDocument document;
        document.ReadContents(storage, kReadFile, 0);
    }
    catch (YException)
    {
    }
    return 0;
}
