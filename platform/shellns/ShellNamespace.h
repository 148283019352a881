// The shell namespace over the file system: a desktop root holding the
// user's home folder and the computer (the mounted volumes), their folders
// and files below,
// walked through folder and enumerator objects and named by item identifier
// lists (PIDLs) allocated with the shell allocator.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}
constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}
constexpr USHORT HRESULT_CODE(HRESULT result)
{
    return static_cast<USHORT>(result & 0xFFFF);
}

// One item: its byte count (the count included), then its data. A list ends
// with a zero count.
struct SHITEMID
{
    USHORT cb;
    BYTE abID[1];
};
struct ITEMIDLIST
{
    SHITEMID mkid;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

struct IID
{
    std::uint32_t value;
    bool operator==(const IID&) const = default;
};
inline constexpr IID IID_IShellFolder{0x000214E6};
using REFIID = const IID&;

// Enumeration flags.
inline constexpr DWORD SHCONTF_FOLDERS = 0x0020;
inline constexpr DWORD SHCONTF_NONFOLDERS = 0x0040;
inline constexpr DWORD SHCONTF_INCLUDEHIDDEN = 0x0080;

// Attribute bits.
inline constexpr ULONG SFGAO_FOLDER = 0x20000000;
inline constexpr ULONG SFGAO_FILESYSTEM = 0x40000000;
inline constexpr ULONG SFGAO_HASSUBFOLDER = 0x80000000;

// Name kinds.
inline constexpr DWORD SHGDN_NORMAL = 0x0000;
inline constexpr DWORD SHGDN_FORPARSING = 0x8000;

// How a returned name is held.
inline constexpr UINT STRRET_WSTR = 0;   // wide string from the shell allocator
inline constexpr UINT STRRET_OFFSET = 1; // offset of an 8-bit string in the item
inline constexpr UINT STRRET_CSTR = 2;   // 8-bit string in place
struct STRRET
{
    UINT uType = STRRET_CSTR;
    union
    {
        wchar_t* pOleStr;
        UINT uOffset;
        char cStr[260];
    };
    STRRET() : cStr{} {}
};

// Special folders.
inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_DRIVES = 0x0011;
inline constexpr int CSIDL_NETWORK = 0x0012;

// File information.
inline constexpr UINT SHGFI_SYSICONINDEX = 0x4000;
inline constexpr UINT SHGFI_OPENICON = 0x0002;
inline constexpr UINT SHGFI_SMALLICON = 0x0001;
inline constexpr UINT SHGFI_PIDL = 0x0008;
struct SHFILEINFOA
{
    int iIcon = 0;
    DWORD dwAttributes = 0;
    char szDisplayName[260] = {};
};

// Reference counted; Release deletes the object at zero.
class IUnknownShell
{
public:
    ULONG AddRef() { return ++m_References; }
    ULONG Release();

protected:
    virtual ~IUnknownShell() = default;

private:
    ULONG m_References = 1;
};

class IMalloc : public IUnknownShell
{
public:
    virtual void* Alloc(std::size_t size) = 0;
    virtual void* Realloc(void* block, std::size_t size) = 0;
    virtual void Free(void* block) = 0;
};

class IEnumIDList : public IUnknownShell
{
public:
    // Up to count relative items, each allocated with the shell allocator;
    // S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
};

class IShellFolder : public IUnknownShell
{
public:
    virtual HRESULT EnumObjects(HWND owner, DWORD flags, IEnumIDList** out) = 0;
    // The sub-folder of a relative item (one or more levels).
    virtual HRESULT BindToObject(LPCITEMIDLIST item, void* bindContext, REFIID iid, void** out) = 0;
    // The low 16 bits of the result: negative, 0 or positive as first sorts
    // before, with or after second.
    virtual HRESULT CompareIDs(LPARAM column, LPCITEMIDLIST first, LPCITEMIDLIST second) = 0;
    // The attributes in *inOut's mask that all items have.
    virtual HRESULT GetAttributesOf(UINT count, LPCITEMIDLIST* items, ULONG* inOut) = 0;
    // A null or empty item names the folder itself.
    virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) = 0;
};

HRESULT SHGetDesktopFolder(IShellFolder** out);
HRESULT SHGetMalloc(IMalloc** out);
// The absolute PIDL of the desktop (empty) or of the computer; the network is
// not offered.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* out);
// With SHGFI_PIDL, path is an absolute PIDL. SHGFI_SYSICONINDEX fills iIcon
// with the item's cell in the platform's small icon list and answers that
// list's handle (the icons are 16 x 16 whether or not SHGFI_SMALLICON is
// given); 0 otherwise or for an item that does not resolve.
std::uintptr_t SHGetFileInfoA(const char* path, DWORD attributes, SHFILEINFOA* info, UINT size, UINT flags);

inline constexpr UINT CP_ACP = 0;
// Shell names to the program's 8-bit text (UTF-8; a file name's bytes come
// back unchanged). wideLength -1 converts up to and with the terminator.
// outSize 0 answers the bytes needed; a buffer too small gives 0.
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* wide, int wideLength, char* out,
                        int outSize, const char* defaultChar, BOOL* usedDefault);

// The folder that the desktop shows as the user's home; empty takes $HOME.
void SetShellHomeFolder(const std::string& path);
std::string GetShellHomeFolder();
