// A new version of a file, written to a temporary file in the same folder and
// renamed over the old one only once it is whole on disk: a write that fails
// part way, a full disk or a crash leaves the old file as it was.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

enum class EFileAccess
{
    kShared,  // a new file gets 0666 less the umask; a replaced one keeps its mode and owner
    kPrivate, // always 0600
};

class CFileReplacement
{
public:
    // Creates the temporary file. A symbolic link is followed, so the file it
    // names is replaced; a target that exists and is not a regular file is
    // refused (EISDIR or EINVAL).
    explicit CFileReplacement(const std::string& path, EFileAccess access = EFileAccess::kShared);
    // Removes the temporary file unless Commit put it in place.
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // The temporary file, open for reading and writing; -1 when it could not
    // be made.
    int GetDescriptor() const { return m_Descriptor; }
    // The errno of the first failure, 0 while there was none.
    int GetError() const { return m_Error; }
    // Appends the bytes at the descriptor's position.
    bool Write(const void* bytes, std::size_t count);
    // Syncs the temporary file and renames it over the target. False, after
    // any earlier failure too, leaves the target untouched and the temporary
    // file removed.
    bool Commit();
    // Removes the temporary file now; the target stays as it was.
    void Abandon();

private:
    void Fail(int error);

    std::string m_Target;
    std::string m_Temporary;
    int m_Descriptor = -1;
    int m_Error = 0;
};

// The whole contents of path replaced as above; false, with errno set, when
// the old file was kept.
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         EFileAccess access = EFileAccess::kShared);
