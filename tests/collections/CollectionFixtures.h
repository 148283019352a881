// Collections for tests, built from manifest text by the collection builder
// into a fresh folder, and recorders for what the searcher tells the user.
#pragma once

#include "collections/CollectionNotices.h"
#include "collections/SearchProgress.h"
#include "collections/SearchResult.h"
#include "framework/storage/RChunkStorage.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Owns a temporary folder for the lifetime of the object: the destructor removes the whole tree,
// so paths taken from Path() or File() are good only while it lives.
class RTestFolder
{
public:
    RTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "collections_testXXXXXX").string();
        // mkdtemp overwrites the six X's in place, so pattern itself holds the final name; on
        // failure the path stays empty.
        m_Path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~RTestFolder()
    {
        std::error_code ignored;
        // The error_code overload reports failure through its argument, so a failed removal does
        // not throw out of the destructor.
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the manifest into folder/name and opens it (access mode 0 or 2).
inline std::unique_ptr<RChunkStorage> BuildAndOpen(const RTestFolder& folder, const std::string& name,
                                                   const std::string& manifest, const RBuildOptions& options = {},
                                                   std::uint32_t accessMode = 0)
{
    const std::string path = folder.File(name);
    // The file must be complete before the storage opens it; WriteBytes closes it on return and
    // truncates an earlier file of the same name.
    WriteBytes(path, BuildCollection(ParseManifest(manifest), options));
    return std::make_unique<RChunkStorage>(RMBCString(path), accessMode);
}

class RRecordingNotices : public ICollectionNotices
{
public:
    // Registration is a single slot that the destructor sets to null instead of restoring a
    // previous receiver, so keep one recorder alive at a time.
    RRecordingNotices() { SetCollectionNotices(this); }
    ~RRecordingNotices() override { SetCollectionNotices(nullptr); }
    void AlertUser(std::uint32_t id) override { alerts.push_back(id); }
    void ReportException(YException code) override { reports.push_back(code); }
    // Answers at once with cancel, so a test never waits for a disc.
    int AskUserForCdSwap() override { return kCdSwapCancel; }

    std::vector<std::uint32_t> alerts;
    std::vector<YException> reports;
};

class RRecordingSink : public ISearchProgressSink
{
public:
    struct RMessage
    {
        UINT message;
        WPARAM found;
        LPARAM visited;
    };
    void SendProgress(UINT message, WPARAM found, LPARAM visited) override
    {
        // Stored before the callback runs, so onMessage already finds its own message at the back
        // of messages. The reference it gets points into the vector and lasts until the vector
        // next grows.
        messages.push_back({message, found, visited});
        if (onMessage)
        {
            onMessage(messages.back());
        }
    }
    std::vector<RMessage> messages;
    std::function<void(const RMessage&)> onMessage;
};

// A graphics collection manifest: one item per name, first category cat.
inline std::string GraphicsManifest(std::uint32_t id, const std::vector<std::string>& names,
                                    const char* date = "061520001200")
{
    std::string text = "collection 0 " + std::to_string(id) + "\n";
    // An empty date leaves the date line out altogether; the pointer itself must not be null.
    if (*date)
    {
        text += std::string("date ") + date + "\n";
    }
    int n = 1;
    for (const std::string& name : names)
    {
        // Item ids follow from the collection id: collection 71 numbers its items 7101, 7102 and
        // so on. A 101st name would get 7201, the first id of collection 72.
        text += "item \"" + name + "\" id " + std::to_string(id * 100 + n++) + " cat 105\nsize 10 10\n";
    }
    return text;
}

// The results' names in result order.
inline std::vector<std::string> ResultNames(const RArray<SearchResult>& results)
{
    std::vector<std::string> names;
    for (int i = 0; i < results.Count(); ++i)
    {
        names.emplace_back(results[i].name);
    }
    return names;
}
