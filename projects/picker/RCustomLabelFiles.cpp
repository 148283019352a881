/*
 * Collects the label files of one folder, sorts their paths, then reads each into project params
 * and keeps the project info of the valid ones; a folder that cannot be opened gives an empty
 * list.
 */
#include "projects/picker/RCustomLabelFiles.h"

#include "app/RProjectParams.h"
#include "framework/storage/RFileStream.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
bool HasLabelExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    // tolower needs an unsigned char value; passing it a negative char would be undefined
    // behaviour.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".lbl";
}
} // namespace

std::vector<RProjInfo> ReadCustomLabelFiles(const std::string& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error) && HasLabelExtension(it->path()))
            files.push_back(it->path());
    // directory_iterator gives files in no fixed order, so the name order is made here.
    std::sort(files.begin(), files.end());

    std::vector<RProjInfo> records;
    for (const fs::path& file : files)
    {
        try
        {
            RFileStream stream(RMBCString(file.string().c_str()), 0);
            RProjectParams params;
            params.Read(stream);
            if (params.IsValid())
                records.push_back(params.GetProjInfo());
        }
        catch (...)
        {
            // An unreadable file is not offered.
        }
    }
    return records;
}
