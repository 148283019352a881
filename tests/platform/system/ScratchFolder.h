// A fresh folder for one test, removed with everything in it afterwards;
// it also becomes the store root while it lives.
#pragma once

#include "platform/system/StoreRoot.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class CScratchFolder
{
public:
    CScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "designer-system-XXXXXX").string();
        fPath = ::mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string();
        fRoot = fPath + "store/";
        SetStoreRoot(fRoot);
    }
    ~CScratchFolder()
    {
        if (!fPath.empty())
            std::filesystem::remove_all(fPath);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The folder, ending with "/".
    const std::string& Path() const { return fPath; }
    // The store root inside it, ending with "/" (made on first write).
    const std::string& Root() const { return fRoot; }

private:
    std::string fPath;
    std::string fRoot;
};
