/*
 * Builds a manifest from a folder tree of SVG files in two stages, the first about files and the
 * second about categories and items. BuildClipArtManifest lists and sorts the paths, drops
 * repeated contents and lets worker threads read the rest into an array that runs parallel to the
 * list of sources. Once the workers are joined, a single thread numbers the categories, counts the
 * titles and then makes the items, so the last loop finds both tables complete. The naming helpers
 * depend on their arguments alone, and what falls out on the way is counted in the caller's
 * report.
 */
#include "tools/collection-builder/ClipArtManifest.h"

#include "tools/collection-builder/SvgGraphic.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace
{
constexpr std::uint32_t kClipArtCollectionId = 2001;
// The collection builder writes seven keyword slots for an item, so a larger number here would not
// reach the built collection.
constexpr std::size_t kMaxKeywords = 7;
// A title this many files carry names their set (an author, an icon theme, the
// file a series was copied from), not each of them.
constexpr std::size_t kSetTitleFiles = 10;
// A title that begins so credits the drawing's maker and does not name it.
constexpr std::string_view kCreditTitle = "clipart by ";
// Category codes: a top folder n gives n * 100, its subfolders the codes after it.
constexpr int kCategoryStep = 100;
// The browser's graphic type codes and the item types of their components.
constexpr int kSquareType = 1;
constexpr int kRowType = 4;
constexpr int kColumnType = 5;
constexpr int kSquareItem = 0;
constexpr int kRowItem = 1;
constexpr int kColumnItem = 2;

// One distinct content; its index in sources is also the index of its result in graphics.
struct RSource
{
    // Relative to the root folder; categories, file names and report lines are all taken from it.
    fs::path relative;
    // Held only until a worker has read the graphic from it, then cleared.
    std::string bytes;
};

// Binary mode keeps line ends as they stand, so that two files compare equal only when their bytes
// do.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lambda takes an unsigned char because tolower is undefined for negative values, which bytes
// beyond ASCII have where char is signed.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The first two folders of a file's place in the tree; empty when it has none.
std::pair<std::string, std::string> FoldersOf(const fs::path& relative)
{
    std::vector<std::string> parts;
    for (const fs::path& part : relative.parent_path())
    {
        parts.push_back(part.string());
    }
    // "animals/birds/owls/barn.svg" gives "animals" and "birds", with the deeper folder ignored;
    // "barn.svg" at the root gives two empty strings.
    return {parts.empty() ? std::string() : parts[0], parts.size() < 2 ? std::string() : parts[1]};
}

// Keeps the first spelling of subjects that differ only in case: "Bird", "bird", "Owl" gives
// "Bird", "Owl". Repeats do not use up a place among the seven.
std::vector<std::string> Keywords(const std::vector<std::string>& subjects)
{
    std::vector<std::string> words;
    std::set<std::string> seen;
    for (const std::string& subject : subjects)
    {
        if (words.size() == kMaxKeywords)
        {
            break;
        }
        if (seen.insert(Lower(subject)).second)
        {
            words.push_back(subject);
        }
    }
    return words;
}

// A side must be more than one and a half times the other to leave the square type: 300 by 200
// compares 600 with 600 and stays square, 301 by 200 compares 602 with 600 and is a row.
// Multiplying both sides avoids a division by a zero height or width.
int GraphicType(const RGraphicData& graphic)
{
    if (graphic.m_Width * 2 > graphic.m_Height * 3)
    {
        return kRowType;
    }
    if (graphic.m_Height * 2 > graphic.m_Width * 3)
    {
        return kColumnType;
    }
    return kSquareType;
}
// The caller passes the report's own counter for the reason, so the count and the line in leftOut
// change together.
void LeaveOut(RClipArtReport& report, std::size_t& count, const RSource& source, const char* reason)
{
    ++count;
    report.leftOut.push_back(source.relative.string() + ": " + reason);
}

// Words joined by underscores or hyphens, each begun with a capital but the
// small words after the first.
std::string ReadableWords(std::string text)
{
    static const std::set<std::string> kSmallWords = {"and", "of", "the", "a", "an", "in", "on", "with", "for", "to"};
    std::replace(text.begin(), text.end(), '_', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    // Reading word by word also drops leading separators and joins runs of them: "__blue--jay"
    // gives "Blue Jay".
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word)
    {
        // The first word is never treated as small, so "the_end" gives "The End". Only small words
        // are lowered as a whole; others keep the case of their later letters.
        if (!out.empty() && kSmallWords.count(Lower(word)))
        {
            word = Lower(word);
        }
        else
        {
            // Extraction never yields an empty word, so there is a first character to change.
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        }
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

// A title written as a file name is made readable as one; in any other the
// underscores are spaces.
std::string ReadableTitle(const std::string& title)
{
    // A one-word title also takes this way and gets its capital: "cat" gives "Cat".
    if (title.find(' ') == std::string::npos)
    {
        return ReadableWords(title);
    }
    // Case and hyphens stay as the title has them, and runs of spaces become one: "red_car
    // side-view" gives "red car side-view".
    std::string spaced = title;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    std::istringstream words(spaced);
    std::string word;
    std::string out;
    while (words >> word)
    {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}
} // namespace

std::string ReadableName(const std::string& fileOrFolder)
{
    return ReadableWords(fs::path(fileOrFolder).stem().string());
}

std::string ItemName(const std::string& title, std::size_t filesWithTitle, const std::string& fileName)
{
    const std::string readableFile = ReadableName(fileName);
    if (title.empty() || Lower(title).starts_with(kCreditTitle))
    {
        return readableFile;
    }
    const std::string readableTitle = ReadableTitle(title);
    // With the title "Flags" on 12 files, "sierra_leone.svg" is named "Sierra Leone", since that
    // does not hold "flags". On 9 files the title would stand. A title "Sierra Leone" on 12 files
    // still stands for "sierra_leone_2.svg", whose readable name holds it.
    if (filesWithTitle >= kSetTitleFiles && Lower(readableFile).find(Lower(readableTitle)) == std::string::npos)
    {
        return readableFile;
    }
    return readableTitle;
}

// The report should come in fresh: duplicates, the counts of left-out files and leftOut are added
// to, while files, items and categories are set.
RManifest BuildClipArtManifest(const std::string& folder, RClipArtReport& report)
{
    const fs::path root(folder);
    if (!fs::is_directory(root))
    {
        throw std::runtime_error("not a folder: " + folder);
    }
    // Links after the files, so that a linked file stays in its own folder.
    std::vector<std::pair<bool, fs::path>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        // is_regular_file follows a link to its target, so links to files pass too. The extension
        // is compared without case, which lets ".SVG" in.
        if (entry.is_regular_file() && Lower(entry.path().extension().string()) == ".svg")
        {
            files.emplace_back(entry.is_symlink(), fs::relative(entry.path(), root));
        }
    }
    // The directory iterator promises no order, so the sort is what makes ids and the choice among
    // copies repeatable. False sorts before true, which puts the links last.
    std::sort(files.begin(), files.end());
    report.files = files.size();

    // One item per distinct content: of a file, its links and its copies the
    // first file in path order gives it.
    std::vector<RSource> sources;
    // Holds whole contents and not hashes, so no two different files can be taken for one.
    std::set<std::string> seen;
    for (const auto& [fLink, relative] : files)
    {
        std::string bytes = ReadBytes(root / relative);
        if (!seen.insert(bytes).second)
        {
            ++report.duplicates;
            continue;
        }
        sources.push_back({relative, std::move(bytes)});
    }
    // The set has its own copy of every distinct file, which nothing below needs.
    seen.clear();

    // Sized before the threads start and not resized while they run, so each worker can write its
    // own elements without a lock.
    std::vector<RSvgGraphic> graphics(sources.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the number is not known; at least one worker must run
    // or nothing would be read.
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threadCount; ++t)
    {
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker only. Results land by index, so
            // the order in which the threads finish does not show in the manifest.
            for (std::size_t i = next++; i < sources.size(); i = next++)
            {
                graphics[i] = ReadSvgGraphic(sources[i].bytes);
                sources[i].bytes.clear();
            }
        });
    }
    for (std::thread& worker : workers)
    {
        // Every read of graphics below relies on these joins.
        worker.join();
    }

    RManifest manifest;
    manifest.type = 0;
    manifest.id = kClipArtCollectionId;
    std::map<std::string, std::map<std::string, int>> codes; // top folder, subfolder: code
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        if (graphics[i].result == RSvgGraphic::EResult::kDrawn)
        {
            const auto [top, sub] = FoldersOf(sources[i].relative);
            // The 0 only holds the place. Folders are entered for drawn files alone, so one whose
            // files all fell out gets no category, and the full set must be known before
            // numbering.
            codes[top][sub] = 0;
        }
    }
    int topNumber = 0;
    for (auto& [top, subs] : codes)
    {
        // The maps are in name order: "animals" with "birds" and "fish", then "food", gives 100,
        // 101, 102 and 200.
        const int topCode = ++topNumber * kCategoryStep;
        // With at most 99 entries the highest code is topCode + 99, just below the next top
        // folder's. The entry for files lying directly in the top folder counts here too.
        if (subs.size() >= kCategoryStep)
        {
            throw std::runtime_error("too many subfolders in " + top);
        }
        int subNumber = 0;
        for (auto& [sub, code] : subs)
        {
            // An empty subfolder name stands for files directly in the top folder; they take its
            // own code and use up no number.
            code = sub.empty() ? topCode : topCode + ++subNumber;
        }
        const std::string topName = top.empty() ? "Other" : ReadableName(top);
        // Added even when all of the folder's files lie in subfolders, and ahead of them. The code
        // serves as the sort key as well.
        manifest.categories.push_back({"CTGR", static_cast<std::uint16_t>(topCode),
                                       static_cast<std::uint16_t>(topCode), topName});
        for (const auto& [sub, code] : subs)
        {
            if (!sub.empty())
            {
                manifest.categories.push_back({"CTGR", static_cast<std::uint16_t>(code),
                                               static_cast<std::uint16_t>(code), ReadableName(sub)});
            }
        }
    }
    // Clip art has no themes; the keyword page reads the empty list.
    manifest.emptyLists.push_back("CTFT");
    manifest.categories.push_back({"GTFT", kSquareType, 1, "Square"});
    manifest.categories.push_back({"GTFT", kRowType, 2, "Row"});
    manifest.categories.push_back({"GTFT", kColumnType, 3, "Column"});
    // Leaves out the three GTFT entries just added; a change in their number must be made here
    // too.
    report.categories = manifest.categories.size() - 3;

    std::map<std::string, std::size_t> filesWithTitle;
    for (const RSvgGraphic& graphic : graphics)
    {
        if (graphic.result == RSvgGraphic::EResult::kDrawn && !graphic.title.empty())
        {
            ++filesWithTitle[graphic.title];
        }
    }
    // Counts kept items only, so ids run from 1 without gaps.
    std::int64_t id = 0;
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        RSvgGraphic& graphic = graphics[i];
        // Each continue goes on with the next source of the for loop; only a drawn graphic passes
        // the switch.
        switch (graphic.result)
        {
        case RSvgGraphic::EResult::kRejected: LeaveOut(report, report.rejected, sources[i], "rejected"); continue;
        case RSvgGraphic::EResult::kEmpty: LeaveOut(report, report.empty, sources[i], "empty"); continue;
        case RSvgGraphic::EResult::kTooComplex:
            LeaveOut(report, report.tooComplex, sources[i], "too complex");
            continue;
        case RSvgGraphic::EResult::kDrawn: break;
        }
        const auto [top, sub] = FoldersOf(sources[i].relative);
        RManifestItem item;
        item.name = ItemName(graphic.title, graphic.title.empty() ? 0 : filesWithTitle[graphic.title],
                             sources[i].relative.filename().string());
        item.fields["id"] = ++id;
        // The entry exists already, because the loop that filled codes used the same folders and
        // the same drawn test.
        item.fields["cat"] = codes[top][sub];
        const int type = GraphicType(graphic.graphic);
        item.fields["gtype"] = type;
        item.fields["itemtype"] = type == kRowType ? kRowItem : type == kColumnType ? kColumnItem : kSquareItem;
        item.keywords = Keywords(graphic.subjects);
        // The move must follow GraphicType, which reads the width and height from this graphic.
        item.graphic = std::move(graphic.graphic);
        manifest.items.push_back(std::move(item));
    }
    report.items = manifest.items.size();
    return manifest;
}
