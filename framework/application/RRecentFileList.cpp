/*
 * Keeps a short list of paths without duplicates, moves it to and from the profile, and rebuilds
 * the menu items that show it. Read filters what it takes through IsAcceptablePath, while Add
 * takes any path that is not empty. UpdateMenu finds the right popup by its first recent-file
 * command, so each rebuild leaves an item with that command behind for the next one to find.
 */
#include "framework/application/RRecentFileList.h"

#include "platform/shell/CWinApp.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr std::size_t kMaxPathLength = 4096;
const char kEllipsis[] = "...";

// Value names count from 1 while the list counts from 0: index 0 is "File1", index 3 is "File4".
std::string ValueName(std::size_t index)
{
    return "File" + std::to_string(index + 1);
}

bool IsRecentFileCommand(UINT id)
{
    return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + RRecentFileList::kMaxFiles;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t DisplayLength(const std::string& text)
{
    // A two-byte letter such as C3 A9 counts once: C3 masked with C0 gives C0, while A9 gives 80
    // and is left out.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A "&" in a name would mark the next letter as the item's mnemonic.
std::string EscapeMnemonics(const std::string& text)
{
    // "R&D.txt" becomes "R&&D.txt", which the menu draws with a single "&".
    std::string escaped;
    for (char c : text)
    {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    return escaped;
}

// The popup that holds the command as one of its own items.
std::optional<HMENU> FindPopupHolding(HMENU menu, UINT id, int depth = 0)
{
    const std::optional<std::vector<RMenuItemInfo>> items = GetMenuItems(menu);
    // Menus are trees made from resources; the depth only guards a cycle.
    if (!items || depth > 16)
        return std::nullopt;
    // The menu's own items are checked before any submenu is entered, so the handle returned is
    // that of the popup directly holding the item, and positions can be used on it.
    for (const RMenuItemInfo& item : *items)
        if (!item.IsPopup() && !item.IsSeparator() && item.id == id)
            return menu;
    for (const RMenuItemInfo& item : *items)
        if (item.IsPopup())
            if (const std::optional<HMENU> found = FindPopupHolding(item.popup, id, depth + 1))
                return found;
    return std::nullopt;
}
} // namespace

const char RRecentFileList::kSection[] = "Recent File List";

void RRecentFileList::Add(const RMBCString& path)
{
    if (path.IsEmpty())
        return;
    // Erasing before inserting keeps each path in the list once; reopening the third of three
    // files leaves three entries, not four.
    std::erase(m_Files, path);
    m_Files.insert(m_Files.begin(), path);
    if (m_Files.size() > kMaxFiles)
        m_Files.resize(kMaxFiles);
}

bool RRecentFileList::Remove(const RMBCString& path)
{
    return std::erase(m_Files, path) != 0;
}

void RRecentFileList::Read(CWinApp& profile)
{
    m_Files.clear();
    for (std::size_t index = 0; index < kMaxFiles; ++index)
    {
        // A missing value reads as an empty string, which IsAcceptablePath refuses, so gaps close
        // up: File1 and File3 alone become entries 0 and 1.
        const RMBCString value(profile.GetProfileString(kSection, ValueName(index).c_str(), "").Str());
        if (IsAcceptablePath(value.ToStdString()) &&
            std::find(m_Files.begin(), m_Files.end(), value) == m_Files.end())
            m_Files.push_back(value);
    }
}

void RRecentFileList::Write(CWinApp& profile) const
{
    for (std::size_t index = 0; index < kMaxFiles; ++index)
        profile.WriteProfileString(kSection, ValueName(index).c_str(),
                                   index < m_Files.size() ? m_Files[index].c_str() : nullptr);
}

void RRecentFileList::UpdateMenu(HMENU menu)
{
    if (!IsMenu(menu))
        return;
    const std::optional<HMENU> found = FindPopupHolding(menu, ID_FILE_MRU_FILE1);
    if (!found)
        return;
    const HMENU popup = *found;
    // The text is taken once per menu handle, because after the first rebuild the same item may
    // hold a file name instead.
    if (menu != m_PlaceholderMenu)
    {
        // A menu fresh from its resource: its first recent-file item is the placeholder.
        char text[256] = {};
        GetMenuString(popup, ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
        m_PlaceholderMenu = menu;
        m_PlaceholderText = text;
    }
    int first = -1;
    // Going from the last position to the first keeps the positions still to be visited valid
    // after a removal. It also leaves the lowest removed position in first: items at 5, 6 and 7
    // give 5. The popup was found by one of these commands, so there is at least one to remove.
    for (int position = GetMenuItemCount(popup) - 1; position >= 0; --position)
        if (IsRecentFileCommand(GetMenuItemID(popup, position)))
        {
            RemoveMenu(popup, static_cast<UINT>(position), MF_BYPOSITION);
            first = position;
        }
    if (m_Files.empty())
    {
        InsertMenu(popup, static_cast<UINT>(first), MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
                   m_PlaceholderText.c_str());
        return;
    }
    for (std::size_t index = 0; index < m_Files.size(); ++index)
    {
        const std::string caption = "&" + std::to_string(index + 1) + " " +
                                    EscapeMnemonics(GetDisplayName(m_Files[index].ToStdString()));
        InsertMenu(popup, static_cast<UINT>(first) + static_cast<UINT>(index), MF_BYPOSITION | MF_STRING,
                   ID_FILE_MRU_FILE1 + index, caption.c_str());
    }
}

// With the limit of 30, "/home/projects/maps/europe/city.dat" has 35 characters.
// "/.../europe/city.dat" has 20 and "/.../maps/europe/city.dat" has 25, but adding "projects"
// makes 34, so the 25-character form is returned.
std::string RRecentFileList::GetDisplayName(const std::string& path, std::size_t maxLength)
{
    if (DisplayLength(path) <= maxLength)
        return path;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    const std::string name = path.substr(slash + 1);
    std::string shown = std::string("/") + kEllipsis + "/" + name;
    if (DisplayLength(shown) > maxLength)
        return name;
    // Folders from the last one back, while they fit; the whole path did not.
    std::string tail = name;
    std::size_t end = slash;
    while (end > 0)
    {
        // Each round takes the folder between start and end; once start is the leading slash, end
        // becomes 0 and the loop stops.
        const std::size_t start = path.rfind('/', end - 1);
        if (start == std::string::npos)
            break;
        const std::string candidate =
            std::string("/") + kEllipsis + "/" + path.substr(start + 1, end - start - 1) + "/" + tail;
        if (DisplayLength(candidate) > maxLength)
            break;
        tail = path.substr(start + 1, end - start - 1) + "/" + tail;
        shown = candidate;
        end = start;
    }
    return shown;
}

bool RRecentFileList::IsAcceptablePath(const std::string& value)
{
    // The length limit counts bytes, unlike the display length. A trailing slash is refused
    // because it names a folder.
    if (value.empty() || value.front() != '/' || value.back() == '/' || value.size() > kMaxPathLength)
        return false;
    return std::none_of(value.begin(), value.end(),
                        [](char c)
                        {
                            // Without the unsigned cast, UTF-8 bytes from 0x80 up could be
                            // negative and be refused as control characters.
                            const auto byte = static_cast<unsigned char>(c);
                            return byte < 0x20 || byte == 0x7F;
                        });
}
