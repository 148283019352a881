// The launcher's settings over a scratch store: the Windows folder is the
// store root, the names and texts are the launcher's own resources.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"
#include "platform/resources/Modules.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

class LauncherFixture : public ::testing::Test
{
protected:
    LauncherFixture()
    {
        std::filesystem::create_directories(fScratch.Root());
        fSettings.instance = ModuleTable::ProgramModule();
        fSettings.names = LoadLauncherIniNames(fSettings.instance);
        fSettings.iniPath = LauncherIniPath(fSettings.instance);
    }

    void WriteIni(const std::string& text) const { std::ofstream(fSettings.iniPath) << text; }
    std::string Ini(const char* section, const char* key) const
    {
        char value[600];
        GetPrivateProfileString(section, key, "~", value, sizeof value, fSettings.iniPath.c_str());
        return value;
    }
    // An executable script in the scratch folder.
    std::string Script(const std::string& name, const std::string& body = "exit 0") const
    {
        const std::string path = fScratch.Path() + name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // A registry key, with one string value when value is given.
    static void SeedKey(HKEY root, const char* path, const char* value = nullptr, const char* text = "")
    {
        HKEY key;
        RegCreateKeyEx(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        if (value != nullptr)
            RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
        RegCloseKey(key);
    }

    CScratchFolder fScratch;
    LauncherSettings fSettings;
};
