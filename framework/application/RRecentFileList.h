// The files opened lately, the newest first: kept in the application
// profile's "Recent File List" section as File1.. values, and shown as
// numbered items in the menu that holds the first recent-file command.
#pragma once

#include "framework/text/RMBCString.h"
#include "platform/menus/Menus.h"

#include <cstddef>
#include <string>
#include <vector>

class CWinApp;

// The class library's recent-file commands, one per place in the list.
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr UINT ID_FILE_MRU_FILE2 = 0xE111;
inline constexpr UINT ID_FILE_MRU_FILE3 = 0xE112;
inline constexpr UINT ID_FILE_MRU_FILE4 = 0xE113;

class RRecentFileList
{
public:
    static constexpr std::size_t kMaxFiles = 4;
    // Longer paths are shortened in the menu.
    static constexpr std::size_t kMaxDisplayLength = 30;
    static const char kSection[];

    const std::vector<RMBCString>& GetFiles() const { return m_Files; }

    // The path goes to the front; a path already there (compared with case,
    // as the file system does) moves there; the oldest past kMaxFiles goes.
    void Add(const RMBCString& path);
    // Takes the path off; false when it was not there.
    bool Remove(const RMBCString& path);

    // Replaces the list by the profile's values. The values are outside
    // input: one that is not an absolute path, or that repeats an earlier
    // one, is skipped.
    void Read(CWinApp& profile);
    // Writes File1.. for the list and deletes the values past its end.
    void Write(CWinApp& profile) const;

    // Replaces the numbered items of the popup holding ID_FILE_MRU_FILE1
    // (searched in submenus too) by "&1 name" items, or by the menu's own
    // greyed placeholder when the list is empty. A menu without the command
    // is left alone.
    void UpdateMenu(HMENU menu);

    // The path as the menu shows it: whole when short enough, else the root,
    // "..." and as many of the last folders as fit before the file name;
    // the file name alone when even that is too long.
    static std::string GetDisplayName(const std::string& path, std::size_t maxLength = kMaxDisplayLength);
    // Whether a stored value may stand for a file of the list.
    static bool IsAcceptablePath(const std::string& value);

private:
    std::vector<RMBCString> m_Files;
    // The placeholder's text, taken from the menu the first time it is seen.
    HMENU m_PlaceholderMenu;
    std::string m_PlaceholderText;
};
