// What the browser benchmarks share: the real component servers, a folder
// for built collections, and graphics manifests of many items.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentManager.h"
#include "platform/system/Files.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Gives the browser benchmarks their common ground. The component servers are loaded once per
// process into a static manager, which is then published through the application globals; this
// also sets the program folder, so a benchmark that needs another folder must set it afterwards.
// The other helpers make manifest text, parse it, multiply one drawn item into many records, and
// write the built collection to a temporary folder.
inline void LoadBenchServers()
{
    static RComponentManager manager;
    static const bool loaded = []
    {
        SetProgramFolder(std::string(DESIGNER_RUNTIME_DIR) + "/");
        manager.LoadComponentServers();
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &manager;
        return true;
    }();
    (void)loaded;
}

inline std::string BenchFolder(const char* name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

// The stream is a temporary, so the file is closed when the statement ends and the caller can open
// it at once.
inline void WriteCollectionFile(const std::string& path, const RManifest& manifest)
{
    const std::vector<std::uint8_t> bytes = BuildCollection(manifest, {});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// count graphics named G000000..; one in every hitEvery is in category 305
// (drawn when fFigures asks), the others in 100 (without a drawing).
inline RManifest GraphicsManifest(int count, int hitEvery, bool fFigures)
{
    std::string text = "collection 0 77\ndate 061520001200\ncategory CTGR 300 30 \"Plants\"\n"
                       "category CTGR 305 31 \"Flowers\"\ncategory CTGR 100 10 \"Animals\"\n";
    if (fFigures)
    {
        // Clip art of the usual weight: two dozen outlined shapes.
        text += "item \"x\" id 1 cat 305\nsize 200 200\n";
        for (int f = 0; f < 24; ++f)
        {
            // The largest colour number is 204060 + 23 * 111 = 206613, so it stays at the six
            // digits a colour is written with.
            text += "figure fill #" + std::to_string(204060 + f * 111) + " stroke #000000 width 2 closed points";
            // Centres run from 30 to 170 across and 30 to 150 down; with a radius of 26 the points
            // stay between 4 and 196, inside the 200 by 200 item.
            const double cx = 30 + (f % 6) * 28;
            const double cy = 30 + (f / 6) * 40;
            for (int p = 0; p < 12; ++p)
            {
                // Alternating radii turn the twelve points into a six-pointed star.
                const double r = p % 2 == 0 ? 26 : 11;
                const double a = p * 3.14159265 / 6;
                text += " " + std::to_string(static_cast<int>(cx + r * std::cos(a))) + " " +
                        std::to_string(static_cast<int>(cy + r * std::sin(a)));
            }
            text += "\n";
        }
    }
    RManifest manifest = ParseManifest(text);
    // Copied before the list is cleared; name, id and category are overwritten for each record
    // below.
    const RManifestItem figure = fFigures ? manifest.items.front() : RManifestItem();
    manifest.items.clear();
    manifest.items.reserve(static_cast<std::size_t>(count));
    char name[16];
    for (int i = 0; i < count; ++i)
    {
        RManifestItem item = i % hitEvery == 0 ? figure : RManifestItem();
        std::snprintf(name, sizeof name, "G%06d", i);
        item.name = name;
        item.fields["id"] = 10000 + i;
        item.fields["cat"] = i % hitEvery == 0 ? 305 : 100;
        manifest.items.push_back(std::move(item));
    }
    return manifest;
}
