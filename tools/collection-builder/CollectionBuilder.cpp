/*
 * Lays out a collection in memory from a manifest and returns its bytes. RBuilder makes a tree of
 * chunks: the item data, a header, an index, and the contents with names, keywords and category
 * lists. The pieces refer to each other by byte offsets, so the steps depend on their order:
 * writing the items fixes their positions, sorting and naming fixes the text offsets, and the
 * index records then use both. If the options name a damage, the finished tree is altered before
 * Laid writes it through RChunkStorage.
 */
#include "tools/collection-builder/CollectionBuilder.h"

#include "collections/CollectionTags.h"
#include "collections/CompareStringBySortKey.h"
#include "framework/storage/RBufferStream.h"
#include "platform/imaging/PngPixels.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
using YBytes = std::vector<std::uint8_t>;

constexpr YChunkTag kTagDATA = MakeChunkTag("DATA");
constexpr YChunkTag kTagTMBN = MakeChunkTag("TMBN");
// DATA is the root's first child: the stream header and its chunk header
// come before its data.
constexpr std::uint32_t kDataStart = RChunkStorage::GetHeaderSizeInStream() + 16;
constexpr std::uint32_t kReadyMadeHeaderSize = 24;
// Sixteen below 2^31, so it stays positive even when read as a signed 32-bit number.
constexpr std::uint32_t kHugeLength = 0x7FFFFFF0;

// A chunk held in memory, so that Damage can still change or remove it before anything is written.
// Emit writes its own data ahead of its children.
struct RChunkModel
{
    YChunkTag tag = 0;
    YBytes data;
    std::vector<RChunkModel> children;
};

// Low byte first, and bits above the sixteenth are dropped: 0x1234 is stored as 34 12.
void PutU16(YBytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low byte first: 2001, which is 0x7D1, is stored as D1 07 00 00.
void PutU32(YBytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Overwrites four bytes in place and never grows the block, so offsets taken earlier stay valid.
// Damage uses it to alter fields, AddCategoryLists to fill in a count.
void SetU32(YBytes& out, std::size_t offset, std::uint32_t value)
{
    if (offset + 4 > out.size())
    {
        throw std::runtime_error("the damage does not fit this collection");
    }
    for (int i = 0; i < 4; ++i)
    {
        out[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// There is no check of the size here; the caller must know that four bytes stand at the offset.
std::uint32_t GetU32(const YBytes& in, std::size_t offset)
{
    return LoadLittleU32(in.data() + offset);
}


// Draws the picture at full size for divisor 1 and at half size for divisor 2, the preview.
// Rectangles are painted in list order, so a later one covers an earlier one.
YBytes Pixels(const RManifestPicture& picture, int divisor)
{
    // A side never falls below one pixel: a picture one pixel wide still has a preview one pixel
    // wide.
    const int width = std::max(1, picture.width / divisor);
    const int height = std::max(1, picture.height / divisor);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, picture.background);
    for (const RManifestPicture::RRectangle& r : picture.rectangles)
    {
        // Both edges are divided and then clipped to the picture. With divisor 2, y 3 and height 4
        // run from 1 up to 7 / 2 = 3 and fill rows 1 and 2; y 4 and height 1 run from 2 up to 2
        // and leave no row in the preview.
        for (int y = std::max(0, r.y / divisor); y < std::min(height, (r.y + r.height) / divisor); ++y)
        {
            for (int x = std::max(0, r.x / divisor); x < std::min(width, (r.x + r.width) / divisor); ++x)
            {
                pixels[static_cast<std::size_t>(y) * width + x] = r.color;
            }
        }
    }
    YBytes png = EncodePngPixels(pixels, width, height);
    if (png.empty())
    {
        throw std::runtime_error("a picture could not be encoded");
    }
    return png;
}

void Append(YBytes& out, const YBytes& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}


// Writes a chunk and, by recursion, all below it. Going back to the parent at the end must match
// the AddChunk at the start, or the next sibling would be nested in this chunk.
void Emit(RChunkStorage& storage, const RChunkModel& chunk)
{
    storage.AddChunk(chunk.tag);
    storage.Write(static_cast<std::uint32_t>(chunk.data.size()), chunk.data.data());
    for (const RChunkModel& child : chunk.children)
    {
        Emit(storage, child);
    }
    storage.SelectParentChunk();
}

YBytes Laid(const std::vector<RChunkModel>& roots)
{
    // The inner block ends the storage's life before the buffer is read, so the bytes are copied
    // only after Close and the destructor have run.
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        for (const RChunkModel& chunk : roots)
        {
            // Selected anew for each chunk, so that all of them hang directly under the root.
            storage.SelectRootChunk();
            Emit(storage, chunk);
        }
        storage.Close();
    }
    return YBytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize());
}

// Searches depth first and returns the first match. The pointer leads into the vectors and does
// not outlive an insertion or removal there.
RChunkModel* FindChunk(std::vector<RChunkModel>& chunks, YChunkTag tag)
{
    for (RChunkModel& chunk : chunks)
    {
        if (chunk.tag == tag)
        {
            return &chunk;
        }
        if (RChunkModel* found = FindChunk(chunk.children, tag))
        {
            return found;
        }
    }
    return nullptr;
}

// Takes out the first match with all its children: removing INDX also removes the records inside
// it. It returns at once because the erase invalidates the iterator.
bool RemoveChunk(std::vector<RChunkModel>& chunks, YChunkTag tag)
{
    for (auto it = chunks.begin(); it != chunks.end(); ++it)
    {
        if (it->tag == tag)
        {
            chunks.erase(it);
            return true;
        }
        if (RemoveChunk(it->children, tag))
        {
            return true;
        }
    }
    return false;
}

// Four collection types share the INAL layout, so code that depends on the layout asks for this
// tag and not for the type.
YChunkTag IndexTag(std::uint32_t type)
{
    switch (type)
    {
    case 0:
    case 9:
    case 10:
    case 11: return kTagINAL;
    case 1: return kTagITBK;
    case 3: return kTagIPRM;
    case 4: return kTagINLN;
    case 5: return kTagINBR;
    default: throw std::runtime_error("unknown collection type");
    }
}

// The sum of the fields that IndexRecords writes. INAL has three offsets, an id and four 16-bit
// fields: 12 + 4 + 8 = 24. The other layouts each come to 20. A field added there must be counted
// here.
std::uint32_t RecordLength(std::uint32_t type)
{
    return IndexTag(type) == kTagINAL ? 24 : 20;
}

// Where the name offset stands in the kind's records.
std::uint32_t NameOffsetField(std::uint32_t type)
{
    // Type 3 records begin with three 16-bit fields, which puts the name offset at byte 6; the
    // others begin with it.
    return type == 3 ? 6 : 0;
}

// Used for an item without a picture whose manifest entry gives no itemtype.
std::int16_t DefaultItemType(std::uint32_t type)
{
    switch (type)
    {
    case 1: return 3;
    case 4: return 5;
    case 5: return 4;
    default: return 0;
    }
}

// What an index record needs to know about an item. The list of these is sorted, while the item
// data stays in manifest order.
struct RBuiltItem
{
    // Points into the manifest's own items, which must not move while the builder works.
    const RManifestItem* pItem;
    // Counted from the start of the whole stream, not of the DATA chunk.
    std::uint32_t dataPosition;
    // Counted from the start of the names block, in stored bytes.
    std::uint32_t nameOffset;
    // Counted from the start of the keyword block; it leads to the four zero bytes ahead of the
    // words.
    std::uint32_t keywordOffset;
};

// Serves for one Build: the names, keywords and positions are appended to and never cleared. The
// manifest and options are held by reference and must outlive it.
class RBuilder
{
public:
    RBuilder(const RManifest& manifest, const RBuildOptions& options) : m_Manifest(manifest), m_Options(options) {}

    YBytes Build()
    {
        std::vector<RChunkModel> roots;
        // ItemData comes first because it fills m_Positions, and its chunk must be the first root
        // because those positions are counted from kDataStart.
        roots.push_back({kTagDATA, ItemData(), {}});
        roots.push_back({kTagCLHD, Header(), {}});
        // Needs the positions from ItemData and provides the sorted list and text offsets for the
        // index records.
        OrderAndName();
        RChunkModel index{kTagINDX, {}, {}};
        index.children.push_back({IndexTag(m_Manifest.type), IndexRecords(), {}});
        if (m_Manifest.type == 3)
        {
            // KitRecords appends the kit names to m_Names, so it must run before the names are
            // copied into NAMS.
            index.children.push_back({kTagIKRM, KitRecords(), {}});
        }
        roots.push_back(std::move(index));
        RChunkModel contents{kTagCONT, {}, {}};
        contents.children.push_back({kTagNAMS, m_Names, {}});
        // Only the INAL records carry a keyword offset, so the keyword block is stored for those
        // types alone.
        if (IndexTag(m_Manifest.type) == kTagINAL)
        {
            contents.children.push_back({kTagGKWC, m_Keywords, {}});
        }
        AddCategoryLists(contents);
        roots.push_back(std::move(contents));
        if (!m_Options.damage.empty())
        {
            // Comes last because it alters finished bytes and looks up chunks that must all be in
            // place.
            Damage(roots);
        }
        return Laid(roots);
    }

private:
    // Writes the items in manifest order, each as a fixed record followed by its picture or
    // graphic, and notes where each begins. Ready-made items have a header of their own and are
    // left to ReadyMade.
    YBytes ItemData()
    {
        YBytes data;
        for (const RManifestItem& item : m_Manifest.items)
        {
            // The bytes written so far are the offset within DATA: an item after 100 bytes of
            // others stands at kDataStart + 100.
            m_Positions.push_back(kDataStart + static_cast<std::uint32_t>(data.size()));
            // Overwritten for each item, so in the end it belongs to the last one in manifest
            // order. Unlike the position, it counts from the start of DATA.
            m_LastRecordOffset = data.size();
            if (m_Manifest.type == 3)
            {
                ReadyMade(item, data);
                continue;
            }
            YBytes main;
            YBytes preview;
            YBytes afterRecord;
            if (item.fHasPicture)
            {
                preview = Pixels(item.picture, 2);
                const YBytes png = Pixels(item.picture, 1);
                // Without a folder the full picture is embedded. With one, the picture goes to a
                // file there and the collection holds only its name, while the preview stays
                // embedded.
                if (m_Options.referencedImageFolder.empty())
                {
                    main = png;
                }
                else
                {
                    const std::string file = item.name + ".png";
                    std::ofstream out(m_Options.referencedImageFolder + "/" + file, std::ios::binary | std::ios::trunc);
                    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                    if (!out)
                    {
                        throw std::runtime_error("cannot write " + file);
                    }
                    main.assign(file.begin(), file.end());
                }
                afterRecord = preview;
                // The layout is the preview, 24 zero bytes, then the picture or its file name.
                // Damage computes the start of the name from this, so both must change together.
                afterRecord.resize(afterRecord.size() + 24, 0);
                Append(afterRecord, main);
            }
            else
            {
                RBufferStream graphic;
                item.graphic.Write(graphic);
                main.assign(graphic.GetBuffer(), graphic.GetBuffer() + graphic.GetBufferSize());
                if (m_Manifest.type == 1)
                {
                    // Ten zero bytes and two 16-bit sizes put 14 bytes before the graphic of a
                    // type 1 item. They are not part of the length in the record, which is that of
                    // main alone.
                    afterRecord.resize(10, 0);
                    PutU16(afterRecord, static_cast<std::uint16_t>(item.naturalWidth));
                    PutU16(afterRecord, static_cast<std::uint16_t>(item.naturalHeight));
                }
                Append(afterRecord, main);
            }
            YBytes record;
            // The record has 28 bytes: id at 0, item type at 4, category at 6, kind at 17, the
            // main length at 20 and the preview length at 24. The resize calls fill the gaps with
            // zeros.
            PutU32(record, static_cast<std::uint32_t>(item.Field("id")));
            PutU16(record, static_cast<std::uint16_t>(item.Field("itemtype", item.fHasPicture ? 11 : DefaultItemType(m_Manifest.type))));
            // The item's own category, which the browsers remember at their root.
            PutU16(record, static_cast<std::uint16_t>(item.Field("itemcat")));
            record.resize(17, 0);
            record.push_back(static_cast<std::uint8_t>(item.Field("kind")));
            record.resize(20, 0);
            // The length of the embedded picture or graphic, or of the file name when the picture
            // is referenced. Damage finds it at byte 20.
            PutU32(record, static_cast<std::uint32_t>(main.size()));
            // Zero for an item that has a graphic and no picture.
            PutU32(record, static_cast<std::uint32_t>(preview.size()));
            m_LastIsImage = item.fHasPicture;
            Append(data, record);
            Append(data, afterRecord);
        }
        return data;
    }

    // An item's storage: its project file as the program saved it, or one
    // that holds only the thumbnail.
    YBytes ReadyMadeStorage(const RManifestItem& item) const
    {
        // A project file named by the manifest wins over the item's picture, which is then not
        // used here.
        if (!item.projectFile.empty())
        {
            const std::string path =
                (m_Options.projectFolder.empty() ? std::string() : m_Options.projectFolder + "/") + item.projectFile;
            std::ifstream in(path, std::ios::binary);
            const YBytes file = in ? YBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
                                   : YBytes();
            // A file that does not open gives no bytes and fails here as well. More than the
            // stream header is required because ReadyMade subtracts that header from the size.
            if (file.size() <= RChunkStorage::GetHeaderSizeInStream())
            {
                throw std::runtime_error("cannot read the project " + path);
            }
            return file;
        }
        RBufferStream stream;
        {
            RChunkStorage project(stream, 1);
            project.AddChunk(kTagTMBN);
            // Without a picture the thumbnail chunk is still added, but empty.
            if (item.fHasPicture)
            {
                // As a project file keeps it: the picture's length, then the picture.
                const YBytes png = Pixels(item.picture, 1);
                project << static_cast<std::uint32_t>(png.size());
                project.Write(static_cast<std::uint32_t>(png.size()), png.data());
            }
            project.Close();
        }
        return YBytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize());
    }

    // Writes a 24-byte header with the id at 0, the project type at 8 and the length at 16, then
    // the whole storage.
    void ReadyMade(const RManifestItem& item, YBytes& data)
    {
        const YBytes storage = ReadyMadeStorage(item);
        YBytes header;
        PutU32(header, static_cast<std::uint32_t>(item.Field("id")));
        header.resize(8, 0);
        // The own id is the project type, as the kits' member ids are.
        PutU16(header, static_cast<std::uint16_t>(item.Field("projtype")));
        header.resize(16, 0);
        // The length leaves out the storage's stream header, although the header's bytes are
        // written too. Damage finds this field at byte 16.
        PutU32(header, static_cast<std::uint32_t>(storage.size()) - RChunkStorage::GetHeaderSizeInStream());
        header.resize(kReadyMadeHeaderSize, 0);
        Append(data, header);
        Append(data, storage);
        // Set even when the item has no picture, since the embedded length can be altered in any
        // ready-made item.
        m_LastIsImage = true;
    }

    // Gives no bytes, a short form of 20 bytes, or the full header. The first two forms leave out
    // the date.
    YBytes Header() const
    {
        YBytes header;
        if (m_Options.header == RBuildOptions::EHeader::kEmpty)
        {
            return header;
        }
        PutU32(header, m_Manifest.id);
        PutU32(header, m_Manifest.type);
        header.resize(14, 0);
        // The picture kind stands at byte 14. Referenced images put 8 there in place of the
        // manifest's own value.
        PutU16(header, m_Options.referencedImageFolder.empty() ? m_Manifest.imageKind : 8);
        if (m_Options.header == RBuildOptions::EHeader::kShort)
        {
            header.resize(20, 0);
            return header;
        }
        // This pads only while kHeaderDateOffset is at least 16, the bytes written so far; a
        // smaller offset would cut off fields above.
        header.resize(kHeaderDateOffset, 0);
        if (m_Manifest.date.size() > 12)
        {
            throw std::runtime_error("a date is twelve digits");
        }
        header.insert(header.end(), m_Manifest.date.begin(), m_Manifest.date.end());
        header.resize(kCollectionHeaderSize, 0);
        return header;
    }

    // The offset is taken before the name is appended, and a zero byte ends the name: "Owl" at 0
    // puts the next name at 4. Equal names are stored again for each use.
    void AddName(const std::string& name, std::uint32_t& offset)
    {
        offset = static_cast<std::uint32_t>(m_Names.size());
        const std::string stored = Utf8ToStored(name);
        m_Names.insert(m_Names.end(), stored.begin(), stored.end());
        m_Names.push_back(0);
    }

    // Offsets and sorting must both use this form, since its length can differ from the UTF-8
    // text: "é" is two bytes in UTF-8 and one in code page 1252.
    static std::string Utf8ToStored(const std::string& name) { return RMBCString(name).ToCp1252(); }

    // Pairs each item with its position by index, so ItemData must have run, then sorts the pairs
    // and lays down their texts in the sorted order.
    void OrderAndName()
    {
        for (std::size_t i = 0; i < m_Manifest.items.size(); ++i)
        {
            m_Built.push_back({&m_Manifest.items[i], m_Positions[i], 0, 0});
        }
        if (!m_Options.fUnsorted)
        {
            // A stable sort keeps items whose names compare equal in manifest order, so the result
            // is repeatable.
            std::stable_sort(m_Built.begin(), m_Built.end(), [](const RBuiltItem& a, const RBuiltItem& b) {
                const std::string left = Utf8ToStored(a.pItem->name);
                const std::string right = Utf8ToStored(b.pItem->name);
                // The comparison gives 1 when the left name sorts first, which is the "less than"
                // that the sort asks for.
                return CompareStringBySortKey(0, kSortKeyCompareFlags, left.c_str(), -1, right.c_str(), -1) == 1;
            });
        }
        for (RBuiltItem& built : m_Built)
        {
            AddName(built.pItem->name, built.nameOffset);
            built.keywordOffset = static_cast<std::uint32_t>(m_Keywords.size());
            // Every item gets a block, even without keywords: four zero bytes and seven terminated
            // strings, 11 bytes at least. With "owl" and "bird" it is 4 + 4 + 5 + 5 = 18 bytes.
            PutU32(m_Keywords, 0);
            for (std::size_t k = 0; k < 7; ++k)
            {
                // Missing keywords become empty strings and those after the seventh are not
                // written, so a block always holds seven terminators.
                if (k < built.pItem->keywords.size())
                {
                    const std::string word = Utf8ToStored(built.pItem->keywords[k]);
                    m_Keywords.insert(m_Keywords.end(), word.begin(), word.end());
                }
                m_Keywords.push_back(0);
            }
        }
    }

    // Starts with the record count and the record size, so the first record stands at byte 8. The
    // records follow the sorted list, not the order of the item data.
    YBytes IndexRecords() const
    {
        // For type 3 a given readymadeRecordSize replaces the whole size, and extraRecordBytes
        // then has no effect on these records.
        const std::uint32_t size = m_Manifest.type == 3 && m_Options.readymadeRecordSize != 0
                                       ? m_Options.readymadeRecordSize
                                       : RecordLength(m_Manifest.type) + m_Options.extraRecordBytes;
        YBytes out;
        PutU32(out, static_cast<std::uint32_t>(m_Built.size()));
        PutU32(out, size);
        for (const RBuiltItem& built : m_Built)
        {
            const RManifestItem& item = *built.pItem;
            const std::size_t start = out.size();
            auto u16 = [&](const char* field, std::int64_t fallback = 0) {
                PutU16(out, static_cast<std::uint16_t>(item.Field(field, fallback)));
            };
            const std::uint32_t id = static_cast<std::uint32_t>(item.Field("id"));
            switch (IndexTag(m_Manifest.type))
            {
            case kTagINAL:
                PutU32(out, built.nameOffset);
                // Damage alters this field at byte 4 of the record, so it must stay second.
                PutU32(out, built.keywordOffset);
                PutU32(out, built.dataPosition);
                u16("cat");
                u16("gtype");
                PutU32(out, id);
                u16("second");
                u16("theme");
                break;
            case kTagITBK:
                PutU32(out, built.nameOffset);
                PutU32(out, built.dataPosition);
                u16("shape");
                u16("cat");
                PutU32(out, id);
                PutU16(out, 0);
                u16("extra");
                break;
            case kTagIPRM:
                u16("projtype");
                u16("orient");
                u16("theme");
                // Stands at byte 6 after three 16-bit fields, as NameOffsetField states for type
                // 3.
                PutU32(out, built.nameOffset);
                PutU32(out, built.dataPosition);
                PutU32(out, id);
                u16("theme2");
                break;
            default: // borders and lines
                PutU32(out, built.nameOffset);
                PutU32(out, 0);
                PutU32(out, built.dataPosition);
                u16("cat");
                PutU16(out, 0);
                PutU32(out, id);
                break;
            }
            // Brings each record to the size announced above: zeros are added for extra bytes, and
            // fields at the end are cut when the size is smaller. A readymadeRecordSize of 16
            // drops the last 4 of 20 bytes.
            out.resize(start + size, 0);
        }
        return out;
    }

    // Writes 16 bytes for a kit and any extra bytes as zeros. It reads the positions in m_Built,
    // so OrderAndName must have run.
    YBytes KitRecords()
    {
        YBytes out;
        PutU32(out, static_cast<std::uint32_t>(m_Manifest.kits.size()));
        PutU32(out, 16 + m_Options.extraRecordBytes);
        for (const RManifestKit& kit : m_Manifest.kits)
        {
            std::uint32_t position = 0;
            std::uint16_t memberId = 0;
            for (const RBuiltItem& built : m_Built)
            {
                // The search does not stop at a match, so of several items with the same id the
                // last in sorted order counts. A kit whose member is not found keeps 0 for both
                // position and id.
                if (static_cast<std::uint32_t>(built.pItem->Field("id")) == kit.memberItemId)
                {
                    position = built.dataPosition;
                    memberId = static_cast<std::uint16_t>(built.pItem->Field("projtype"));
                }
            }
            std::uint32_t nameOffset = 0;
            AddName(kit.name, nameOffset);
            const std::size_t start = out.size();
            PutU32(out, kit.kitId);
            PutU16(out, memberId);
            PutU16(out, 0);
            PutU32(out, nameOffset);
            PutU32(out, position);
            out.resize(start + 16 + m_Options.extraRecordBytes, 0);
        }
        return out;
    }

    // Makes one list for each tag, first those of emptyLists, then the others in the order in
    // which the categories bring them up. A tag named in both places gets a single list with its
    // categories in it.
    void AddCategoryLists(RChunkModel& contents) const
    {
        std::vector<std::string> tags = m_Manifest.emptyLists;
        for (const RManifestCategory& category : m_Manifest.categories)
        {
            if (std::find(tags.begin(), tags.end(), category.tag) == tags.end())
            {
                tags.push_back(category.tag);
            }
        }
        for (const std::string& tag : tags)
        {
            if (tag.size() != 4)
            {
                throw std::runtime_error("a tag is four characters: " + tag);
            }
            const char name[5] = {tag[0], tag[1], tag[2], tag[3], 0};
            RChunkModel list{MakeChunkTag(name), {}, {}};
            std::uint32_t count = 0;
            // Holds the place of the count, which is known only after the loop and is then set at
            // offset 0.
            PutU32(list.data, 0);
            for (const RManifestCategory& category : m_Manifest.categories)
            {
                if (category.tag == tag)
                {
                    // An entry is the code, the sort key and the terminated name: code 4, key 2
                    // and "Row" take 2 + 2 + 4 = 8 bytes. Entries keep the manifest's order and
                    // are not sorted by their key.
                    PutU16(list.data, category.code);
                    PutU16(list.data, category.sortKey);
                    const std::string stored = Utf8ToStored(category.name);
                    list.data.insert(list.data.end(), stored.begin(), stored.end());
                    list.data.push_back(0);
                    ++count;
                }
            }
            SetU32(list.data, 0, count);
            contents.children.push_back(std::move(list));
        }
    }

    // Turns a missing chunk into an error, so the callers can use the reference without a check.
    // It is valid only until a chunk is added or removed.
    RChunkModel& Need(std::vector<RChunkModel>& roots, YChunkTag tag)
    {
        RChunkModel* pChunk = FindChunk(roots, tag);
        if (!pChunk)
        {
            throw std::runtime_error("the damage does not fit this collection");
        }
        return *pChunk;
    }

    // Category lists can have any tag, so the first child of CONT that is neither the names nor
    // the keywords is taken for one.
    RChunkModel& FirstCategoryList(std::vector<RChunkModel>& roots)
    {
        for (RChunkModel& child : Need(roots, kTagCONT).children)
        {
            if (child.tag != kTagNAMS && child.tag != kTagGKWC)
            {
                return child;
            }
        }
        throw std::runtime_error("the damage needs a category list");
    }

    // Applies the one damage that the options name and throws when it is unknown or does not fit
    // the collection. Most cases overwrite a field in place and leave all other offsets as they
    // were.
    void Damage(std::vector<RChunkModel>& roots)
    {
        const std::string& damage = m_Options.damage;
        RChunkModel& index = Need(roots, IndexTag(m_Manifest.type));
        // The prefix has 8 characters and the tag 4, which makes 12. Any tag in the tree can be
        // named. The reference to the index must not be used after the removal.
        if (damage.rfind("missing-", 0) == 0 && damage.size() == 12)
        {
            const char name[5] = {damage[8], damage[9], damage[10], damage[11], 0};
            if (!RemoveChunk(roots, MakeChunkTag(name)))
            {
                throw std::runtime_error("no chunk to remove for " + damage);
            }
        }
        else if (damage == "negative-record-size")
        {
            // The record size is the second number of the index, at byte 4; 0xFFFFFFFF reads as -1
            // when taken as signed.
            SetU32(index.data, 4, 0xFFFFFFFF);
        }
        else if (damage == "short-record-size")
        {
            // Announces 20 for a layout of 24 bytes and 16 for one of 20, while the records
            // themselves keep their length.
            SetU32(index.data, 4, RecordLength(m_Manifest.type) - 4);
        }
        else if (damage == "keyword-offset-past-block")
        {
            if (IndexTag(m_Manifest.type) != kTagINAL || m_Built.empty())
            {
                throw std::runtime_error("the damage needs graphic items");
            }
            // The last record's, so that the records before it still read.
            const std::size_t last = 8 + (m_Built.size() - 1) * (RecordLength(m_Manifest.type) + m_Options.extraRecordBytes);
            // With three records of 24 bytes the last starts at 8 + 2 * 24 = 56 and its keyword
            // offset at 60. The block's size as an offset points to the first byte after it.
            SetU32(index.data, last + 4, static_cast<std::uint32_t>(Need(roots, kTagGKWC).data.size()));
        }
        else if (damage == "count-past-data")
        {
            // Only the number changes; no records are added to match it.
            SetU32(index.data, 0, GetU32(index.data, 0) + 1000);
        }
        else if (damage == "category-count-past-data")
        {
            RChunkModel& list = FirstCategoryList(roots);
            SetU32(list.data, 0, GetU32(list.data, 0) + 1000);
        }
        else if (damage == "name-offset-out-of-range")
        {
            // Alters the first record, at byte 8, and gives it the first offset that lies outside
            // the names block.
            SetU32(index.data, 8 + NameOffsetField(m_Manifest.type),
                   static_cast<std::uint32_t>(Need(roots, kTagNAMS).data.size()));
        }
        else if (damage == "unterminated-name")
        {
            // The last byte of the block is the zero that ends the last name; with it gone, that
            // name runs to the end of the block.
            Need(roots, kTagNAMS).data.back() = 'x';
        }
        else if (damage == "unterminated-category-name")
        {
            FirstCategoryList(roots).data.back() = 'x';
        }
        else if (damage == "embedded-size-past-end")
        {
            RequireLastImage();
            // The length field stands at byte 16 of a ready-made header and at byte 20 of any
            // other item record.
            SetU32(Need(roots, kTagDATA).data, m_LastRecordOffset + (m_Manifest.type == 3 ? 16 : 20), kHugeLength);
        }
        else if (damage == "referenced-name-parent" || damage == "referenced-name-absolute")
        {
            // The item must be the last in DATA, since its stored name is cut off at the end and
            // one of another length put there.
            RequireLastImage();
            if (m_Options.referencedImageFolder.empty() || m_Manifest.type == 3)
            {
                throw std::runtime_error(damage + " needs referenced images");
            }
            const std::string name = damage == "referenced-name-parent" ? "../x" : "/etc/passwd";
            YBytes& data = Need(roots, kTagDATA).data;
            const std::uint32_t oldLength = GetU32(data, m_LastRecordOffset + 20);
            const std::uint32_t previewLength = GetU32(data, m_LastRecordOffset + 24);
            // Skips the 28-byte record, the preview and the 24 zero bytes: a record at 100 with a
            // preview of 50 bytes has its name at 100 + 28 + 50 + 24 = 202.
            const std::size_t nameStart = m_LastRecordOffset + 28 + previewLength + 24;
            // Makes sure that the old name reaches exactly to the end, so that the resize removes
            // the name and nothing else.
            if (nameStart + oldLength != data.size())
            {
                throw std::runtime_error(damage + " needs the image last");
            }
            data.resize(nameStart);
            data.insert(data.end(), name.begin(), name.end());
            // The length is set to match the new name, so the record stays consistent and only the
            // name itself is unusual.
            SetU32(data, m_LastRecordOffset + 20, static_cast<std::uint32_t>(name.size()));
        }
        else
        {
            throw std::runtime_error("unknown damage " + damage);
        }
    }

    // Last means last in manifest order, as ItemData left it, and not last in the sorted index.
    void RequireLastImage() const
    {
        if (!m_LastIsImage)
        {
            throw std::runtime_error(m_Options.damage + " needs an image or ready-made as the last item");
        }
    }

    const RManifest& m_Manifest;
    const RBuildOptions& m_Options;
    // One position for each manifest item, at the same index.
    std::vector<std::uint32_t> m_Positions;
    // The items in index order, sorted unless the options say otherwise.
    std::vector<RBuiltItem> m_Built;
    // Item names in index order, then the kit names.
    YBytes m_Names;
    // Filled for every collection type, but stored only with the INAL layout.
    YBytes m_Keywords;
    std::size_t m_LastRecordOffset = 0;
    bool m_LastIsImage = false;
};
} // namespace

// Must be kept in step with the branches of Damage. The "missing-" names are a selection, since
// that branch takes any four-character tag. A name listed here can still throw for a collection it
// does not fit, as "missing-INAL" does for type 1.
const std::vector<std::string>& GetDamageNames()
{
    static const std::vector<std::string> names = {
        "missing-CLHD",
        "missing-INDX",
        "missing-CONT",
        "missing-NAMS",
        "missing-INAL",
        "missing-CTGR",
        "missing-GKWC",
        "negative-record-size",
        "short-record-size",
        "count-past-data",
        "keyword-offset-past-block",
        "category-count-past-data",
        "name-offset-out-of-range",
        "unterminated-name",
        "unterminated-category-name",
        "embedded-size-past-end",
        "referenced-name-parent",
        "referenced-name-absolute",
    };
    return names;
}

// A new builder for each call, because its buffers start empty and are only ever appended to.
std::vector<std::uint8_t> BuildCollection(const RManifest& manifest, const RBuildOptions& options)
{
    return RBuilder(manifest, options).Build();
}
