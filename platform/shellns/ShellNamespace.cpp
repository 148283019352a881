/*
 * Presents the desktop, the computer's volumes and the folders on disk as one tree addressed by
 * PIDLs: chains of items, each a two-byte count, a kind byte and a text, ended by a zero count.
 * RFileSystemFolder holds just a path. EnumObjects makes items through REnumItems, and most other
 * methods give a relative PIDL to Resolve, which walks it down from that path. PIDLs and names
 * come from the one allocator that SHGetMalloc hands out, so their receivers free them there. The
 * functions at the end give out the root objects, icon indexes and converted text.
 */
#include "platform/shellns/ShellNamespace.h"

#include "platform/shellns/ShellIcons.h"
#include "platform/system/Volumes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace
{
// Item kinds: a place shown on the desktop carries its absolute path (the
// computer its own place name); a volume of the computer its mount point, a
// zero byte and its display name; an entry its name inside the folder above.
constexpr BYTE kPlaceItem = 1;
constexpr BYTE kEntryItem = 2;
constexpr BYTE kVolumeItem = 3;
constexpr const char* kDesktopName = "Desktop";
constexpr const char* kComputerName = "Computer";
// Not a file system path (those start with '/'): the computer is no folder
// on disk, its items are the volumes.
constexpr const char* kComputerPlace = "computer:";

bool IsComputer(const std::string& path)
{
    return path == kComputerPlace;
}

// While this is empty, GetShellHomeFolder asks the environment.
std::string gHomeFolder;

class RShellMalloc : public IMalloc
{
public:
    // malloc(0) may answer null, which the callers here would take for a lack of memory.
    void* Alloc(std::size_t size) override { return std::malloc(size == 0 ? 1 : size); }
    void* Realloc(void* block, std::size_t size) override
    {
        // A size of 0 could free the block instead of resizing it.
        return std::realloc(block, size == 0 ? 1 : size);
    }
    void Free(void* block) override { std::free(block); }
};

// Lives for the whole run: every SHGetMalloc answers it with a reference.
RShellMalloc& Allocator()
{
    // Not a static object, so blocks can still be freed while other static objects are destroyed
    // at exit.
    static RShellMalloc* allocator = new RShellMalloc;
    return *allocator;
}

// One decoded item. The text of a volume holds a zero byte, so it must be handled by its length,
// not as a C string.
struct RItem
{
    BYTE kind = 0;
    std::string text;
};

// The items of a PIDL, or nothing when a count runs past what it says.
std::vector<RItem> ReadItems(LPCITEMIDLIST pidl)
{
    // A null PIDL gives no items, just as an empty one does.
    std::vector<RItem> items;
    const BYTE* at = reinterpret_cast<const BYTE*>(pidl);
    while (at != nullptr)
    {
        USHORT count = 0;
        // Copied rather than read in place: after an item of odd length the next count lies at an
        // odd address.
        std::memcpy(&count, at, sizeof count);
        if (count == 0)
            break;
        // The count includes its own two bytes and the kind, so 1 or 2 cannot be an item. The
        // items read before it are dropped too.
        if (count < 3)
            return {};
        items.push_back({at[2], std::string(reinterpret_cast<const char*>(at + 3), count - 3u)});
        at += count;
    }
    return items;
}

// A single-level PIDL from the shell allocator; null when it cannot be made.
LPITEMIDLIST MakeItem(BYTE kind, const std::string& text)
{
    // The 16-bit count includes the 3 bytes before the text, which leaves 65532 for the text.
    if (text.size() > 0xFFFF - 3u)
        return nullptr;
    const USHORT count = static_cast<USHORT>(3 + text.size());
    // Two bytes more for the zero count that ends the list: the text "bin" has count 6 in a block
    // of 8, with the end mark at offsets 6 and 7.
    auto* block = static_cast<BYTE*>(Allocator().Alloc(count + 2u));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &count, sizeof count);
    block[2] = kind;
    std::memcpy(block + 3, text.data(), text.size());
    block[count] = 0;
    block[count + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(block);
}

bool IsDirectory(const fs::path& path)
{
    // Turns away the computer's place name and relative paths, which would be looked up from the
    // current directory.
    if (!path.string().starts_with('/'))
        return false;
    // With an error code, a missing or unreadable path answers false instead of throwing.
    std::error_code error;
    return fs::is_directory(path, error);
}

// Stops at the first directory it meets; links to directories count, and so do hidden ones. A
// folder that cannot be read has none.
bool HasSubFolder(const fs::path& path)
{
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        if (IsDirectory(it->path()))
            return true;
    return false;
}

// Names held as wide strings: UTF-8 decoded; a byte outside a valid sequence
// becomes U+DC00 + byte (U+DC80 to U+DCFF), so any file name converts back
// unchanged.
std::wstring Widen(std::string_view text)
{
    std::wstring wide;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell the length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte such as 0x80 fits no case and gives 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // For 0xC3 0xA9 the lead leaves 3, and (3 << 6) | 0x29 is U+00E9.
        for (int k = 1; valid && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The least code for each length. 0xC0 0xAF would give "/" in two bytes, but 0x2F is below
        // 0x80. Such long forms, and encoded surrogates, would not convert back to the same bytes.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid)
        {
            // One byte is replaced and decoding resumes at the next. ASCII bytes are valid by
            // themselves, so a byte that gets here is 0x80 or more.
            wide.push_back(static_cast<wchar_t>(0xDC00 + lead));
            ++i;
            continue;
        }
        // One unit per code point, which needs a 32-bit wchar_t as on Linux; surrogate pairs are
        // not made.
        wide.push_back(static_cast<wchar_t>(code));
        i += length;
    }
    return wide;
}

// The reverse of Widen; length -1 reads up to the terminator.
std::string Narrow(const wchar_t* wide, int length)
{
    std::string text;
    // Null gives an empty text. With an explicit length, zeros inside the text are converted like
    // other characters.
    for (int i = 0; wide != nullptr && (length < 0 ? wide[i] != 0 : i < length); ++i)
    {
        const auto code = static_cast<char32_t>(wide[i]);
        // Must come before the ranges below, which would write three bytes for the one that Widen
        // took in.
        if (code >= 0xDC80 && code <= 0xDCFF)
            text.push_back(static_cast<char>(code - 0xDC00));
        else if (code < 0x80)
            text.push_back(static_cast<char>(code));
        else if (code < 0x800)
        {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
        {
            text.push_back(static_cast<char>(0xF0 | (code >> 18)));
            text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

// The name's block comes from the shell allocator and passes to the receiver. When it cannot be
// made, the STRRET stays as it was.
HRESULT WideName(const std::string& text, STRRET* name)
{
    const std::wstring wide = Widen(text);
    auto* block = static_cast<wchar_t*>(Allocator().Alloc((wide.size() + 1) * sizeof(wchar_t)));
    if (block == nullptr)
        return E_OUTOFMEMORY;
    std::copy(wide.begin(), wide.end(), block);
    block[wide.size()] = 0;
    name->uType = STRRET_WSTR;
    name->pOleStr = block;
    return S_OK;
}

// Drive types without an icon of their own look like a fixed drive.
EShellIcon DriveIcon(UINT driveType)
{
    switch (driveType)
    {
    case DRIVE_REMOVABLE:
        return EShellIcon::kRemovableDrive;
    case DRIVE_CDROM:
        return EShellIcon::kCdDrive;
    case DRIVE_REMOTE:
        return EShellIcon::kNetworkDrive;
    default:
        return EShellIcon::kFixedDrive;
    }
}

// A path that does not exist gets the file icon too.
EShellIcon IconOfPath(const std::string& path, bool open)
{
    if (!IsDirectory(path))
        return EShellIcon::kFile;
    return open ? EShellIcon::kOpenFolder : EShellIcon::kFolder;
}

// Walks a list taken when the folder was read: later changes on disk do not show, and Reset starts
// the same list again.
class REnumItems : public IEnumIDList
{
public:
    explicit REnumItems(std::vector<RItem> items) : m_Items(std::move(items)) {}

    HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override
    {
        ULONG given = 0;
        while (given < count && m_Next < m_Items.size())
        {
            // A new PIDL for each item given out, which the caller must free. After a failure
            // m_Next still points at the item that was not delivered.
            LPITEMIDLIST item = MakeItem(m_Items[m_Next].kind, m_Items[m_Next].text);
            if (item == nullptr)
                break;
            items[given++] = item;
            ++m_Next;
        }
        if (fetched != nullptr)
            *fetched = given;
        // With 3 items left, asking for 10 gives 3 and S_FALSE.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override
    {
        // Held at the end: of 5 items, skipping 4 from position 3 leaves 5, not 7.
        m_Next = std::min(m_Items.size(), m_Next + count);
        return m_Next < m_Items.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_Next = 0;
        return S_OK;
    }

private:
    std::vector<RItem> m_Items;
    std::size_t m_Next = 0;
};

// The desktop (no path) or a file system folder.
class RFileSystemFolder : public IShellFolder
{
public:
    explicit RFileSystemFolder(std::string path) : m_Path(std::move(path)) {}

    HRESULT EnumObjects(HWND, DWORD flags, IEnumIDList** out) override
    {
        if (out == nullptr)
            return E_INVALIDARG;
        *out = nullptr;
        std::vector<RItem> items;
        if (IsDesktop())
        {
            // Places are folders, so a request for files alone gets an empty list here.
            if (flags & SHCONTF_FOLDERS)
            {
                // A home at the root is the computer itself: shown once.
                const std::string home = GetShellHomeFolder();
                if (home != "/" && IsDirectory(home))
                    items.push_back({kPlaceItem, home});
                items.push_back({kPlaceItem, kComputerPlace});
            }
        }
        else if (IsComputer(m_Path))
        {
            // The zero byte parts the two texts: Resolve uses what stands before it, VolumeName
            // what follows.
            if (flags & SHCONTF_FOLDERS)
                for (const RVolume& volume : MountedVolumes())
                    items.push_back({kVolumeItem, volume.mountPoint + '\0' + VolumeDisplayName(volume)});
        }
        else
        {
            std::error_code error;
            fs::directory_iterator it(m_Path, error);
            // Only a folder that cannot be opened fails. An error later on ends the loop, and the
            // names found so far are given.
            if (error)
                return E_FAIL;
            for (fs::directory_iterator end; !error && it != end; it.increment(error))
            {
                const std::string name = it->path().filename().string();
                if (name.starts_with('.') && !(flags & SHCONTF_INCLUDEHIDDEN))
                    continue;
                // Regular files only (links followed): a FIFO or a device
                // would stall whoever opens it.
                const bool folder = IsDirectory(it->path());
                // Kept apart from error, which would end the loop: an entry whose type cannot be
                // read is merely left out.
                std::error_code kindError;
                const bool file = !folder && fs::is_regular_file(it->path(), kindError);
                if ((folder && (flags & SHCONTF_FOLDERS)) || (file && (flags & SHCONTF_NONFOLDERS)))
                    items.push_back({kEntryItem, name});
            }
            // The directory's own order is arbitrary: names in order.
            std::sort(items.begin(), items.end(),
                      [](const RItem& a, const RItem& b) { return a.text < b.text; });
        }
        *out = new (std::nothrow) REnumItems(std::move(items));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT BindToObject(LPCITEMIDLIST item, void*, REFIID iid, void** out) override
    {
        if (out == nullptr)
            return E_INVALIDARG;
        *out = nullptr;
        if (!(iid == IID_IShellFolder))
            return E_NOINTERFACE;
        std::string path;
        // The desktop itself, with its empty path, and files cannot be bound to.
        if (!Resolve(item, path) || path.empty() || !(IsComputer(path) || IsDirectory(path)))
            return E_FAIL;
        *out = static_cast<IShellFolder*>(new (std::nothrow) RFileSystemFolder(path));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // Works on the items alone, without Resolve or the disk, so items that have since been deleted
    // still compare.
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST first, LPCITEMIDLIST second) override
    {
        const std::vector<RItem> a = ReadItems(first);
        const std::vector<RItem> b = ReadItems(second);
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        {
            // The order travels in the low 16 bits: -1 becomes 0xFFFF, which as an HRESULT is
            // still a success. The caller must cast it back to short to see the sign.
            if (const int order = Compare(a[i], b[i]); order != 0)
                return static_cast<HRESULT>(static_cast<USHORT>(static_cast<short>(order)));
        }
        // Equal as far as the shorter one goes: a folder comes before what it contains.
        const int order = a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
        return static_cast<HRESULT>(static_cast<USHORT>(static_cast<short>(order)));
    }

    // Begins with the attributes asked for and strikes out what an item lacks, so what remains
    // holds for all of them.
    HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* items, ULONG* inOut) override
    {
        if (inOut == nullptr || (count > 0 && items == nullptr))
            return E_INVALIDARG;
        ULONG common = *inOut;
        for (UINT i = 0; i < count; ++i)
        {
            std::string path;
            // One item that does not resolve fails the whole call and leaves *inOut unchanged.
            if (!Resolve(items[i], path))
                return E_INVALIDARG;
            ULONG own = 0;
            const bool place = path.empty() || IsComputer(path);
            if (place || IsDirectory(path))
                own |= SFGAO_FOLDER;
            if (!place)
                own |= SFGAO_FILESYSTEM;
            // Looked up only on request, as it reads the directory. The desktop and the computer
            // count as having subfolders without a look.
            if ((*inOut & SFGAO_HASSUBFOLDER) && (place || HasSubFolder(path)))
                own |= SFGAO_HASSUBFOLDER;
            common &= own;
        }
        *inOut = common;
        return S_OK;
    }

    HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) override
    {
        if (name == nullptr)
            return E_INVALIDARG;
        std::string path;
        std::string volumeName;
        if (!Resolve(item, path, &volumeName))
            return E_INVALIDARG;
        const bool parsing = (flags & SHGDN_FORPARSING) != 0;
        // The computer has no file system path.
        if (parsing)
            return WideName(IsComputer(path) ? std::string() : path, name);
        if (path.empty())
            return WideName(kDesktopName, name);
        if (IsComputer(path))
            return WideName(kComputerName, name);
        if (!volumeName.empty())
            return WideName(volumeName, name);
        // The last part of the path: "/srv/data" shows as "data".
        return WideName(fs::path(path).filename().string(), name);
    }

    // The icon of a relative item; false for an item this folder cannot hold.
    bool IconOf(LPCITEMIDLIST item, bool open, EShellIcon& icon) const
    {
        std::string path;
        if (!Resolve(item, path))
            return false;
        // The path alone cannot tell a volume from a folder; the kind of the last item can.
        const std::vector<RItem> items = ReadItems(item);
        if (path.empty())
            icon = EShellIcon::kDesktop;
        else if (IsComputer(path))
            icon = EShellIcon::kComputer;
        else if (!items.empty() && items.back().kind == kVolumeItem)
            icon = DriveIcon(GetDriveType(path.c_str()));
        else
            icon = IconOfPath(path, open);
        return true;
    }

private:
    bool IsDesktop() const { return m_Path.empty(); }

    static int Compare(const RItem& a, const RItem& b)
    {
        // Across kinds the constants decide: places, then entries, then volumes.
        if (a.kind != b.kind)
            return a.kind < b.kind ? -1 : 1;
        if (a.kind == kPlaceItem)
        {
            // The home folder before the computer, as the desktop lists them.
            const bool aComputer = IsComputer(a.text);
            const bool bComputer = IsComputer(b.text);
            if (aComputer != bComputer)
                return aComputer ? 1 : -1;
        }
        if (a.kind == kVolumeItem)
        {
            // "/" first, the others by their names.
            const bool aRoot = a.text.starts_with("/\0"s);
            // The s suffix keeps the zero byte in the literal. Without it "/" would match every
            // mount point, not just the root.
            const bool bRoot = b.text.starts_with("/\0"s);
            if (aRoot != bRoot)
                return aRoot ? -1 : 1;
            // Volumes with the same name go on to the comparison of the whole text, where the
            // mount points decide.
            const int order = CompareText(VolumeName(a.text), VolumeName(b.text));
            if (order != 0)
                return order;
        }
        return CompareText(a.text, b.text);
    }

    // Without a zero byte the name is empty, and GetDisplayNameOf falls back to the last part of
    // the path.
    static std::string VolumeName(const std::string& text)
    {
        const std::size_t zero = text.find('\0');
        return zero == std::string::npos ? std::string() : text.substr(zero + 1);
    }

    // Compares without regard to case first, then by length, then by bytes: "doc" comes before
    // "Docs", and "Data" before "data". Only identical texts give 0.
    static int CompareText(const std::string& first, const std::string& second)
    {
        const RItem a{0, first};
        const RItem b{0, second};
        const std::size_t shorter = std::min(a.text.size(), b.text.size());
        for (std::size_t i = 0; i < shorter; ++i)
        {
            // The cast is needed because tolower is undefined for negative values, which bytes
            // from 0x80 up can be as plain char.
            const int x = std::tolower(static_cast<unsigned char>(a.text[i]));
            const int y = std::tolower(static_cast<unsigned char>(b.text[i]));
            if (x != y)
                return x < y ? -1 : 1;
        }
        if (a.text.size() != b.text.size())
            return a.text.size() < b.text.size() ? -1 : 1;
        return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
    }

    // The path of a relative PIDL; empty for the desktop. False for an item
    // that this folder cannot hold. A volume's display name goes to
    // volumeName when the item ends in it.
    bool Resolve(LPCITEMIDLIST item, std::string& path, std::string* volumeName = nullptr) const
    {
        // An empty PIDL therefore means this folder itself.
        path = m_Path;
        // From the desktop, the computer, then the volume "/mnt/usb", then the entry "docs" give
        // "/mnt/usb/docs". An entry must be one plain name: a slash, "." or ".." is refused, so
        // each entry goes down one level.
        for (const RItem& part : ReadItems(item))
        {
            // Cleared at each step, so a folder inside a volume does not keep the volume's name.
            if (volumeName != nullptr)
                volumeName->clear();
            // The path is empty only at the desktop, so a place is accepted nowhere deeper.
            if (part.kind == kPlaceItem && path.empty())
                path = part.text;
            else if (part.kind == kVolumeItem && IsComputer(path) && part.text.starts_with('/'))
            {
                path = part.text.substr(0, part.text.find('\0'));
                if (volumeName != nullptr)
                    *volumeName = VolumeName(part.text);
            }
            else if (part.kind == kEntryItem && path.starts_with('/') && !part.text.empty() &&
                     part.text.find('/') == std::string::npos && part.text != "." && part.text != "..")
                path = path.ends_with('/') ? path + part.text : path + "/" + part.text;
            else
                return false;
        }
        return true;
    }

    // Empty for the desktop, kComputerPlace for the computer, otherwise an absolute path.
    std::string m_Path;
};
} // namespace

ULONG IUnknownShell::Release()
{
    // Copied first, because the member is gone once the object is deleted.
    const ULONG left = --m_References;
    if (left == 0)
        delete this;
    return left;
}

// Makes a new object on each call; the empty path makes it the desktop.
HRESULT SHGetDesktopFolder(IShellFolder** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = new (std::nothrow) RFileSystemFolder(std::string());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SHGetMalloc(IMalloc** out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    // The reference that the caller gives back with Release.
    Allocator().AddRef();
    *out = &Allocator();
    return S_OK;
}

// Knows the desktop and the computer; another folder fails and leaves *out null. The PIDLs are
// relative to the desktop and belong to the caller.
HRESULT SHGetSpecialFolderLocation(HWND, int folder, LPITEMIDLIST* out)
{
    if (out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    if (folder == CSIDL_DESKTOP)
    {
        // The desktop is the empty list: nothing but the zero count.
        auto* block = static_cast<BYTE*>(Allocator().Alloc(2));
        if (block == nullptr)
            return E_OUTOFMEMORY;
        block[0] = block[1] = 0;
        *out = reinterpret_cast<LPITEMIDLIST>(block);
        return S_OK;
    }
    if (folder == CSIDL_DRIVES)
    {
        *out = MakeItem(kPlaceItem, kComputerPlace);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    return E_FAIL;
}

// Sets only iIcon and answers the image list's id. It answers 0 on failure, and also when
// SHGFI_SYSICONINDEX was not asked for.
std::uintptr_t SHGetFileInfoA(const char* path, DWORD, SHFILEINFOA* info, UINT size, UINT flags)
{
    if (info == nullptr || size < sizeof(SHFILEINFOA))
        return 0;
    EShellIcon icon = EShellIcon::kFile;
    if (flags & SHGFI_PIDL)
    {
        // With SHGFI_PIDL the pointer is not text but a PIDL that starts at the desktop, so a
        // desktop folder resolves it.
        RFileSystemFolder desktop{std::string()};
        if (!desktop.IconOf(reinterpret_cast<LPCITEMIDLIST>(path), (flags & SHGFI_OPENICON) != 0, icon))
            return 0;
    }
    else if (path != nullptr)
        icon = IconOfPath(path, (flags & SHGFI_OPENICON) != 0);
    if (!(flags & SHGFI_SYSICONINDEX))
        return 0;
    info->iIcon = static_cast<int>(icon);
    return static_cast<std::uintptr_t>(ShellSmallIconList().id);
}

// Writes UTF-8 whatever code page is asked for; the flags and the default character have no
// effect.
int WideCharToMultiByte(UINT, DWORD, const wchar_t* wide, int wideLength, char* out, int outSize, const char*,
                        BOOL*)
{
    const std::string text = Narrow(wide, wideLength);
    // With length -1 the terminator counts: "abc" needs 4 bytes, but 3 when the length is given as
    // 3.
    const int needed = static_cast<int>(text.size()) + (wideLength < 0 ? 1 : 0);
    if (outSize == 0)
        return needed;
    // Text that does not fit is not cut short: nothing is written and the answer is 0.
    if (out == nullptr || needed > outSize)
        return 0;
    std::memcpy(out, text.data(), text.size());
    if (wideLength < 0)
        out[text.size()] = 0;
    return needed;
}

// An empty path brings back the lookup of HOME.
void SetShellHomeFolder(const std::string& path)
{
    gHomeFolder = path;
}

std::string GetShellHomeFolder()
{
    if (!gHomeFolder.empty())
        return gHomeFolder;
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives the root, which EnumObjects does not list as a home.
    return home != nullptr && *home != 0 ? std::string(home) : std::string("/");
}
