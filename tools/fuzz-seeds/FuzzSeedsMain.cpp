// fuzz-seeds <program folder> <project types table> <fuzz folder>: writes the
// seed corpus of every fuzz target into <fuzz folder>/<target folder>/corpus/,
// each input made by the program's own writers (or taken from the files its
// build made), so the fuzzers start from inputs that pass the readers' first
// checks.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/graphics/RColor.h"
#include "framework/graphics/RPath.h"
#include "framework/printing/RPrintManager.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/printing/TestPrinters.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/Files.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/Registry.h"
#include "platform/system/RegistryTree.h"
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "tools/projinfo_gen/ProjectTypeSource.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using YBytes = std::vector<std::uint8_t>;

// Reads in binary mode, as it serves libraries as well as the text table. Failure is thrown and
// ends the run in main, as with the other helpers here.
std::string ReadWholeFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The corpus folder of one fuzz target. Creating it in the constructor lets every later write go
// straight to a file name, including writes by code that is only given the path. A seed of the
// same name is replaced, so the tool can be run again over its earlier output.
class RCorpus
{
public:
    // Files of the folder that are not seeds (the reproducers of fixed
    // crashes) stay as they are.
    RCorpus(const fs::path& fuzzFolder, const char* target) : m_Folder(fuzzFolder / target / "corpus")
    {
        fs::create_directories(m_Folder);
    }

    void Add(const std::string& name, const void* data, std::size_t size) const
    {
        std::ofstream file(m_Folder / name, std::ios::binary | std::ios::trunc);
        file.write(static_cast<const char*>(data), std::streamsize(size));
        if (!file)
            throw std::runtime_error("cannot write " + (m_Folder / name).string());
    }
    // Takes any contiguous container, but size() is passed on as a byte count, so its elements
    // must be one byte wide, as in a string or a vector of bytes.
    template <class TBytes>
    void Add(const std::string& name, const TBytes& bytes) const
    {
        Add(name, bytes.data(), bytes.size());
    }
    void Copy(const fs::path& from) const
    {
        // The file keeps its name. Without the overwrite option a second run would fail on the
        // copies made by the first.
        fs::copy_file(from, m_Folder / from.filename(), fs::copy_options::overwrite_existing);
    }
    // For writers that save to a path themselves, such as the merge lists.
    const fs::path& Folder() const { return m_Folder; }

private:
    fs::path m_Folder;
};

// Copies the contents out, so the result outlives the stream.
YBytes Bytes(const RBufferStream& stream)
{
    return YBytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

// Runs the given writer at once on a fresh stream and returns what it wrote. Because nothing is
// deferred, a lambda may capture by reference an object that is changed afterwards.
template <class TWrite>
YBytes Written(TWrite write)
{
    RBufferStream stream;
    write(stream);
    return Bytes(stream);
}

ResourceLibrary ReadLibrary(const fs::path& path)
{
    const std::string text = ReadWholeFile(path);
    // This is only a view of the text, which must stay alive until the vector passed to Read has
    // been filled from it.
    const auto bytes = std::as_bytes(std::span(text));
    LibraryReadResult read = ResourceLibrary::Read(std::vector<std::byte>(bytes.begin(), bytes.end()));
    if (!read.library)
        throw std::runtime_error("cannot load " + path.string());
    return std::move(*read.library);
}

// --- The project files: records from the shipped table, with components.

struct RProjectSeeds
{
    // Sets up what creating documents needs without a user or a real printer: a print manager fed
    // from one test printer, made the default before the source is created, and a message box sink
    // that answers No so that no question stops the run.
    RProjectSeeds() : printer("Seed printer", {720, 540, 11520, 15300}, {540, 360, 15300, 11880})
    {
        printers.Add(printer);
        printers.SetDefault(printer.Info().name);
        RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(printers.CreateSource()));
        SetMessageBoxSink([](const RMessageBoxRequest&) { return kAlertNo; });
    }
    // Declared before the set, so it is constructed first and destroyed last.
    RTestPrinter printer;
    RTestPrinterSet printers;
};

// Builds a project from a type record and returns the bytes of its saved file. A null headline
// leaves the project without components.
YBytes ProjectFile(RComponentManager& manager, const RProjInfo& record, const char* headline)
{
    RCorvaneDocument document;
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), true, false);
    if (headline != nullptr)
    {
        RComponentAttributes attributes =
            RCorvaneDocument::GetDefaultComponentAttributes(RMBCString("Headline"));
        attributes.SetUniqueId(1);
        std::unique_ptr<RComponentDocument> component =
            manager.CreateNewComponent(RMBCString("Headline"), &document, nullptr, attributes,
                                       RRealVectorRect(RRealRect(0, 0, 2000, 500)), 0);
        // A missing component ends the run; otherwise the seed would quietly lose its component
        // records.
        if (component == nullptr)
            throw std::runtime_error("the text server offers no headline");
        // The document owns the component from here on.
        document.AddComponentAction(std::move(component), true);
    }
    RBufferStream stream;
    {
        // The storage has to be closed, and is destroyed with this block, before the bytes are
        // taken from the stream beneath it.
        RChunkStorage storage(stream, 1);
        document.Write(storage, kWriteFile);
        storage.Close();
    }
    return Bytes(stream);
}

void WriteProjectSeeds(const fs::path& fuzz, const std::vector<YProjectTypeEntry>& types,
                       RComponentManager& manager)
{
    // Must exist before the first document is created, and stays alive until the last seed is
    // made.
    const RProjectSeeds setup;
    const RCorpus projectFiles(fuzz, "project_file");
    const RCorpus panels(fuzz, "panel");
    const RCorpus storage(fuzz, "storage");
    const RCorpus params(fuzz, "projinfo_params");
    // A sign, a label sheet and a folded card: one panel, a grid, several panels.
    for (const char* label : {"Sign", "Label5160", "SideFoldHalfPageCard"})
    {
        const auto found =
            std::find_if(types.begin(), types.end(),
                         [label](const YProjectTypeEntry& entry) { return entry.label == label; });
        // A label that has gone from the table stops the run, so a renamed type cannot silently
        // cost a seed.
        if (found == types.end())
            throw std::runtime_error(std::string("no project type ") + label);
        const std::string name = std::string(label) + ".gds";
        // One saved file feeds three targets, each of which gets its own copy under the same name.
        const YBytes file = ProjectFile(manager, found->record, "Headline");
        projectFiles.Add(name, file);
        panels.Add(name, file);
        storage.Add(name, file);
        // The project parameters alone, written straight to the stream with no chunk storage
        // around them.
        params.Add(std::string(label) + ".params",
                   Written([&](RBufferStream& out)
                           { RProjectParams(found->record.m_ProjectType, 0, 0, found->record).Write(out); }));
    }
    // Uses the first table entry, whatever its label. The table cannot be empty here, as the loop
    // above would have thrown on its first label.
    projectFiles.Add("Empty-Sign.gds", ProjectFile(manager, types.front().record, nullptr));
    // Once read slowly, slot by slot: now refused as damage.
    RProjInfo crowded = types.front().record;
    // Changes a copy; the table's own record stays as it was.
    crowded.m_MaxItemCount = 65535;
    params.Add("regression-65535-items.params",
               Written([&](RBufferStream& out)
                       { RProjectParams(crowded.m_ProjectType, 0, 0, crowded).Write(out); }));
}

// --- The other readers.

void WriteGraphicsSeeds(const fs::path& fuzz)
{
    const RCorpus corpus(fuzz, "graphics");
    corpus.Add("solid.color", Written([](RBufferStream& out) { out << RColor(RSolidColor(200, 40, 10)); }));
    corpus.Add("gradient.color", Written(
                                     [](RBufferStream& out)
                                     {
                                         out << RColor::Gradient(EGradientType::kLinear, 45.0f,
                                                                 {{0.0f, RSolidColor(0, 0, 255)},
                                                                  {1.0f, RSolidColor(255, 255, 0)}});
                                     }));
    // The outline's points lie within 120 by 160, inside the path size of 160 by 160 set below.
    RArray<EPathOperator> operators;
    RArray<RIntPoint> points;
    for (EPathOperator op :
         {kPathMoveTo, kPathLine, EPathOperator(2), kPathBezier, EPathOperator(1), kPathClose, kPathEnd})
        operators.Append(op);
    for (RIntPoint point : {RIntPoint(0, 0), RIntPoint(100, 0), RIntPoint(100, 100), RIntPoint(120, 140),
                            RIntPoint(40, 160), RIntPoint(0, 100)})
        points.Append(point);
    RPath path;
    path.Define(operators, points);
    path.SetPathSize(160, 160);
    // Has to be written before the transform below, which changes this same path.
    corpus.Add("closed.path", Written([&](RBufferStream& out) { out << path; }));
    // Once bounded past the integer range: now saturated.
    path.Transform(R2dTransform(1e30f, 0, 0, 1e30f, 0, 0), false);
    // Scaled by 1e30, a coordinate of 100 becomes 1e32, far above the 2147483647 a 32-bit integer
    // can hold.
    corpus.Add("regression-huge-coordinates.path", Written([&](RBufferStream& out) { out << path; }));
}

void WriteImageSeeds(const fs::path& fuzz)
{
    const RCorpus corpus(fuzz, "imaging");
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded; an image should not be read
        // while a painter is still active on it.
        QPainter painter(&image);
        painter.fillRect(4, 4, 12, 8, QColor(200, 30, 30));
        painter.drawLine(0, 15, 23, 0);
    }
    const struct
    {
        EImageFormat format;
        const char* name;
    } formats[] = {{EImageFormat::kPng, "small.png"},
                   {EImageFormat::kJpeg, "small.jpg"},
                   {EImageFormat::kBmp, "small.bmp"},
                   {EImageFormat::kTiff, "small.tif"},
                   {EImageFormat::kWebp, "small.webp"}};
    REncodeOptions withTexts;
    // The last two numbers repeat the image's width and height.
    withTexts.texts.push_back({"ClipPath", "0 0 24 16"}); // PNG only: the texts reader's input
    for (const auto& [format, name] : formats)
    {
        // A format that cannot be encoded is passed over without an error, as is one whose
        // encoding fails or comes out empty, so the corpus may hold fewer than five pictures.
        if (!CanEncodeImage(format))
            continue;
        const REncodedImage encoded =
            EncodeImage(image, format, format == EImageFormat::kPng ? withTexts : REncodeOptions{});
        if (encoded.status == EImageStatus::kOk && !encoded.data.isEmpty())
            corpus.Add(name, encoded.data.constData(), std::size_t(encoded.data.size()));
    }
}

void WriteMergeSeeds(const fs::path& fuzz)
{
    const RCorpus corpus(fuzz, "merge");
    RAddressMergeData addresses;
    // The first entry fills most fields and the second leaves five more blank, so the list holds
    // both present and missing values. The custom entries below do the same, with gaps in the
    // middle of a row.
    for (const auto& fields :
         {RAddressMergeEntry::YStoredFields{"Ann", "Smith", "1 Main St", "Town", "ST", "12345", "USA", "",
                                            ""},
          RAddressMergeEntry::YStoredFields{"Bo", "Jones", "2 Side Rd", "City", "", "", "", "", ""}})
        addresses.InsertMergeEntry(new RAddressMergeEntry(fields, addresses.GetFormats()));
    RCustomMergeData custom;
    custom.InsertMergeEntry(new RCustomMergeEntry({"a", "b", "c", "d", "e", "f"}));
    custom.InsertMergeEntry(new RCustomMergeEntry({"one", "", "three", "", "", "six"}));
    // Both lists go through their common base class, so one loop saves them.
    for (const auto& [list, name] : {std::pair<RMergeData*, const char*>{&addresses, "list.adr"},
                                     std::pair<RMergeData*, const char*>{&custom, "list.cst"}})
    {
        // SaveFile takes a path rather than a stream, so the file is written directly into the
        // corpus folder.
        const fs::path path = corpus.Folder() / name;
        if (!list->SaveFile(RMBCString(path.c_str())))
            throw std::runtime_error("cannot save " + path.string());
    }
}

void WriteResourceSeeds(const fs::path& fuzz, const fs::path& program)
{
    // A small library of one entry of each type the fuzzer decodes, taken
    // from the program's own library and packed again by its builder.
    const ResourceLibrary library = ReadLibrary(program / "Resource.dll");
    ResourceLibraryBuilder builder;
    std::vector<ResourceName> types;
    // Only the first entry of each type is considered. The type is noted before the size is
    // checked, so a type whose first entry exceeds 4096 bytes adds nothing, even if a later one is
    // smaller.
    for (const ResourceEntry& entry : library.Entries())
        if (std::find(types.begin(), types.end(), entry.type) == types.end())
        {
            types.push_back(entry.type);
            const auto data = library.Data(entry);
            if (data.size() <= 4096)
                builder.Add(entry.type, entry.name, std::vector<std::byte>(data.begin(), data.end()));
        }
    RCorpus(fuzz, "resources").Add("small.dll", builder.Write());

    const ResourceLibrary picker = ReadLibrary(program / "Picker.dll");
    const RCorpus texts(fuzz, "picker");
    int themes = 0;
    // The comparison sees the count before it is raised and the name sees it after, so the first
    // two entries become themes1.txt and themes2.txt and the rest are passed over.
    for (const ResourceEntry& entry : picker.EntriesOfType(ResourceName::FromText("PATH")))
        if (themes++ < 2)
            texts.Add("themes" + std::to_string(themes) + ".txt", picker.Data(entry));
}

void WriteSettingsSeeds(const fs::path& fuzz)
{
    RRegistryTree tree;
    // Keys are filed under their lower-case name, while the name member keeps the spelling with
    // capitals. The reference stays valid because the map holds the key through a pointer.
    RRegistryKey& software =
        *tree.roots[1].subKeys.emplace("software", std::make_unique<RRegistryKey>()).first->second;
    software.name = "Software";
    RRegistryKey& program =
        *software.subKeys.emplace("designer", std::make_unique<RRegistryKey>()).first->second;
    program.name = "Designer";
    // Values are raw bytes: the text carries its closing zero, and the number 3 is stored as four
    // bytes, lowest first.
    program.values.push_back({"Folder", REG_SZ, {'C', ':', '\\', 'a', 0}});
    program.values.push_back({"Count", REG_DWORD, {3, 0, 0, 0}});
    RCorpus(fuzz, "registry").Add("store.reg", SerialiseRegistryFile(tree));

    // The text mixes a comment, a blank line, spaces around an equals sign and a quoted value. A
    // further value is then set, so the seed is the serialiser's output and not this text itself.
    RProfileFile profile =
        RProfileFile::Parse("; settings\n[Connect]\nDialer=none\n\n[Section]\nKey = \"quoted\"\n");
    profile.SetValue("Section", "Other", "value");
    RCorpus(fuzz, "profile").Add("settings.ini", profile.Serialise());
}

// What peers send and what a dialer's file starts with: no writer of the
// program makes these, so the seeds are the texts the readers are made for.
void WritePeerSeeds(const fs::path& fuzz)
{
    using namespace std::string_literals;
    // The first byte chooses the piece size; for HTTP the second, HEAD and the line limit.
    const RCorpus http(fuzz, "http_response");
    // The s suffix is essential: the second byte is zero, and a plain literal turned into a string
    // would end there.
    http.Add("length.txt", "\x07\x00HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"s);
    http.Add("chunked.txt", "\x03\x00HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                            "5\r\nhello\r\n0\r\n\r\n"s);
    // Gives no length, so the body runs until the connection closes.
    http.Add("until-close.txt", "\x20\x00HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\nnot here"s);
    // The second byte is 1 here. The reply announces 9 bytes but carries none, as is normal for an
    // answer to HEAD.
    http.Add("head.txt", "\x40\x01HTTP/1.1 301 Moved\r\nLocation: /b\r\nContent-Length: 9\r\n\r\n"s);
    const RCorpus ftp(fuzz, "ftp_reply");
    // The literal is split after \x05 because a hex escape takes in all hex digits that follow,
    // and the 220 would become part of it. The 230 reply runs over several lines: the indented
    // line does not end it, the one starting with 230 and a space does. The passive reply's port
    // is 4 * 256 + 1 = 1025.
    ftp.Add("login.txt", "\x05"
                         "220 ready\r\n331 Password required\r\n230-Welcome\r\n 230 inner\r\n230 In\r\n"
                         "227 Entering Passive Mode (127,0,0,1,4,1)\r\n226 Done\r\n"s);

    const RCorpus dialers(fuzz, "dialer_header");
    std::string dos(64, '\0');
    dos[0] = 'M';
    dos[1] = 'Z';
    // The offset field is little-endian and its other bytes are already zero, so setting this byte
    // alone gives 64, the position right after this block.
    dos[0x3C] = 64; // where the new header starts
    // Each signature is padded to 64 bytes, making both files 128 bytes long. The suffix keeps the
    // zeros that belong to the PE signature.
    dialers.Add("pe.exe", dos + "PE\0\0"s + std::string(60, '\0'));
    dialers.Add("ne.exe", dos + "NE"s + std::string(62, '\0'));
    dialers.Add("script", "#!/bin/sh\nexec dial \"$@\"\n"s);
}

void CopyCollections(const fs::path& fuzz, const fs::path& program)
{
    const RCorpus corpus(fuzz, "collections");
    // Subfolders are not entered, and files above 65536 bytes are left out to keep the inputs
    // small. The size is asked only of regular files.
    for (const fs::directory_entry& entry : fs::directory_iterator(program / "Collections"))
        if (entry.is_regular_file() && entry.file_size() <= 64 * 1024)
            corpus.Copy(entry.path());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: fuzz-seeds <program folder> <project types table> <fuzz folder>\n");
        return 2;
    }
    // Qt picks its platform when the application object is built, so this must come first. The
    // final 0 keeps a value the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication qt(argc, argv);
    try
    {
        const fs::path program = argv[1];
        const fs::path fuzz = argv[3];
        // Set before the component servers are loaded and the seeds are made.
        SetProgramFolder(argv[1]);
        RComponentManager manager;
        manager.LoadComponentServers();
        const auto types =
            ParseProjectTypeSource(ReadWholeFile(argv[2]), RProjInfoTable::GetProjectTypeCount());
        WriteProjectSeeds(fuzz, types, manager);
        WriteGraphicsSeeds(fuzz);
        WriteImageSeeds(fuzz);
        WriteMergeSeeds(fuzz);
        WriteResourceSeeds(fuzz, program);
        WriteSettingsSeeds(fuzz);
        WritePeerSeeds(fuzz);
        CopyCollections(fuzz, program);
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "fuzz-seeds: %s\n", failure.what());
        return 1;
    }
    return 0;
}
