// Builds one collection file from a manifest: the item data records, the
// names, keywords, index and category chunks and the header, laid out by the
// chunk storage. The same manifest and options give the same bytes.
#pragma once

#include "tools/collection-builder/Manifest.h"

#include <cstdint>
#include <string>
#include <vector>

struct RBuildOptions
{
    enum class EHeader
    {
        kFull,
        kEmpty,
        kShort, // 20 bytes: id and type, no date
    };
    EHeader header = EHeader::kFull;
    bool fUnsorted = false;           // index and names in manifest order, not by name
    std::uint32_t extraRecordBytes = 0; // index records longer than their kind's minimum
    // Not 0: the ready-made index records are this long; 18 leaves out the
    // second theme.
    std::uint32_t readymadeRecordSize = 0;
    // Not empty: pictures are written as files into this folder, the
    // collection holds their names and image storage kind 8.
    std::string referencedImageFolder;
    // The folder of the ready-mades' project files; empty for the current one.
    std::string projectFolder;
    // One of GetDamageNames, applied after building; empty for none.
    std::string damage;
};

const std::vector<std::string>& GetDamageNames();

// Throws std::runtime_error for a manifest the options cannot serve.
std::vector<std::uint8_t> BuildCollection(const RManifest& manifest, const RBuildOptions& options);
