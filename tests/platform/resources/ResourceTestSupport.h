// Shared fixture pieces for the resource tests: a scratch folder that is the
// program folder, and packing a source text with the real packer code.
#pragma once

#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/ResourceSource.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace resource_test
{
namespace fs = std::filesystem;

inline std::vector<std::byte> Bytes(std::string_view text)
{
    const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
    return std::vector<std::byte>(bytes.begin(), bytes.end());
}

inline void WriteFile(const fs::path& path, std::span<const std::byte> bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const fs::path& path, std::string_view text)
{
    WriteFile(path, Bytes(text));
}

// The smallest file that passes as a PNG: the signature and a few bytes.
inline std::vector<std::byte> FakePng(std::string_view payload)
{
    return Bytes(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(payload));
}

// Packs a source text; the test fails when the source is refused.
inline std::vector<std::byte> Pack(std::string_view source,
                                   const fs::path& folder = fs::temp_directory_path())
{
    const SourcePackResult packed = PackResourceSource(source, folder);
    EXPECT_TRUE(packed.library) << packed.error;
    return packed.library ? packed.library->Write() : std::vector<std::byte>{};
}

inline ResourceLibrary Read(std::vector<std::byte> bytes)
{
    auto read = ResourceLibrary::Read(std::move(bytes));
    EXPECT_TRUE(read.library);
    if (!read.library)
        return std::move(*ResourceLibrary::Read(ResourceLibraryBuilder().Write()).library);
    return std::move(*read.library);
}

// A fresh folder per test, made the program folder; the module table's
// global state is put back afterwards.
class ProgramFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("designer-resources-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previousFolder_ = ProgramFolder();
        SetProgramFolder(folder_.string());
    }

    void TearDown() override
    {
        AfxSetResourceHandle(HINSTANCE());
        ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write());
        ModuleTable::RegisterSocketsProvider({});
        SetProgramFolder(previousFolder_);
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    const fs::path& Folder() const { return folder_; }

    // Packs a source into <program folder>/<name>.
    void PackLibrary(const std::string& name, std::string_view source)
    {
        WriteFile(folder_ / name, Pack(source, folder_));
    }

private:
    fs::path folder_;
    std::string previousFolder_;
};
} // namespace resource_test
