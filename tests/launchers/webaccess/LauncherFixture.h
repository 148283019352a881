// The launcher's settings over a scratch store: the Windows folder is the
// store root, the names and texts are the launcher's own resources.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"
#include "platform/resources/Modules.h"
#include "platform/system/Profile.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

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

    CScratchFolder fScratch;
    LauncherSettings fSettings;
};
