// The online services under test: a scratch settings store, the program's
// resource library for templates and texts, a scripted modal runner, the
// alerts recorded with the thread that showed them, and helpers that write
// the user's record and the machine's connection settings.
#pragma once

#include "commconfig/CommConfig.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/resources/RResourceManager.h"
#include "netlib/NetApi.h"
#include "netlib/NetConnectionConfig.h"
#include "netlib/NetEngine.h"
#include "online/ROnlineServices.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/StoreRoot.h"
#include "platform/window/MessageQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace online_test
{
namespace fs = std::filesystem;

// One alert as the message box sink saw it; the thread is the one that called the sink.
struct RShownAlert
{
    std::string text;
    EAlertIcon icon;
    DWORD thread;
};

// The base is a parameter so that the same online set-up can sit on a plain test or on another
// fixture, whose SetUp runs before this one and whose TearDown runs after it.
template <class TBase>
class ROnlineFixtureOn : public TBase
{
protected:
    // Whatever the scripted runner complains about becomes a failure of the running test.
    ROnlineFixtureOn() : fRunner([](const std::string& message) { ADD_FAILURE() << message; }) {}

    void SetUp() override
    {
        TBase::SetUp();
        fLibrary = LoadLibrary("Resource.dll");
        // A failed assertion leaves SetUp here, yet googletest still calls TearDown, which is why
        // that checks fLibrary before undoing the steps below.
        ASSERT_TRUE(fLibrary) << "Resource.dll is not in the program folder";
        RResourceManager::GetResourceManager().AddResourceFile(fLibrary);
        // Setting an empty source hands back the one in use, which TearDown needs to restore it.
        fPreviousStrings = SetStringSource(RStringSource());
        RResourceManager::GetResourceManager().InstallAsStringSource();
        fPreviousModule = AfxGetResourceHandle();
        AfxSetResourceHandle(fLibrary);
        fPreviousRoot = StoreRoot();
        fRoot = fs::temp_directory_path() /
                ("online-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        fs::remove_all(fRoot);
        SetStoreRoot(fRoot.string() + "/");
        // The sink captures this fixture, so it must be taken out again before the fixture dies.
        // Without a queued answer every alert is answered with OK.
        fPreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                fAlerts.push_back({request.text.ToStdString(), request.icon, GetCurrentThreadId()});
                return fAlertAnswers.empty() ? kAlertOk : Next();
            });
        ProcessConnectionConfig() = NetConnectionConfig{};
    }

    void TearDown() override
    {
        // The network stops first and its posted messages are delivered while the sink and the
        // scratch store are still in place, so a late alert is still recorded.
        fServices.StopNetwork();
        PumpPostedMessages();
        fRunner.CheckAllUsed();
        SetMessageBoxSink(fPreviousSink);
        ProcessConnectionConfig() = NetConnectionConfig{};
        SetStoreRoot(fPreviousRoot);
        // The error code keeps a failed removal from throwing out of TearDown.
        std::error_code error;
        fs::remove_all(fRoot, error);
        if (fLibrary)
        {
            // The resource handle and the string source stop referring to the library before it is
            // freed.
            AfxSetResourceHandle(fPreviousModule);
            SetStringSource(fPreviousStrings);
            RResourceManager::GetResourceManager().RemoveResourceFile(fLibrary);
            FreeLibrary(fLibrary);
        }
        TBase::TearDown();
    }

    static std::string Text(std::uint32_t id) { return LoadFrameworkString(id).ToStdString(); }

    // Where the configuration library keeps both parts of the store.
    static std::string UserPath() { return Located(GetNIMBRELParamCfgLocDLL); }
    static std::string MachinePath() { return Located(GetNIMBRELInternalCfgLocDLL); }
    // The buffer starts zeroed, so a locator that writes nothing yields an empty string.
    static std::string Located(int (*locator)(char*, int, int*, int))
    {
        char path[512] = {};
        int root = 0;
        locator(path, sizeof path, &root, 0);
        return path;
    }

    static CommConfigRecord CompleteRecord(const char* server = "127.0.0.1", std::uint16_t port = 0)
    {
        // Fields not set here stay zero; the server name must fit its field, as strcpy does not
        // check.
        CommConfigRecord record{};
        std::strcpy(record.address, "anna@example.org");
        std::strcpy(record.name, "Anna Berg");
        std::strcpy(record.server, server);
        record.port = port;
        return record;
    }
    // A direct connection that waits for nothing, as the settings dialog stores it.
    static NetConnectionConfig Connection(std::uint32_t type = 1)
    {
        NetConnectionConfig config;
        config.IPConnectionType = type;
        config.IPConnectionTimeout = 0;
        return config;
    }
    // Both scopes on disk, and the library holding the connection settings.
    void WriteSettings(const CommConfigRecord& record, const NetConnectionConfig& config)
    {
        // An assertion in a helper returns from the helper alone; the calling test runs on with
        // the failure recorded.
        ASSERT_NE(comm_cfgSetConfigurationDLL(&record, UserPath().c_str(), 0), 0);
        fs::create_directories(fs::path(MachinePath()).parent_path());
        ASSERT_NE(SaveConnectionConfig(config, MachinePath().c_str(), HKEY()), 0);
        netSetConfig(&config);
    }

    std::vector<std::string> AlertTexts() const
    {
        std::vector<std::string> texts;
        for (const RShownAlert& alert : fAlerts)
            texts.push_back(alert.text);
        return texts;
    }

    RScriptedModalRunner fRunner;
    ROnlineServices fServices;
    std::vector<RShownAlert> fAlerts;
    // Taken from the front, one per alert: with {kAlertNo} the first alert gets No and the next
    // one OK.
    std::vector<YAlertValues> fAlertAnswers;
    fs::path fRoot;

private:
    static int& Counter()
    {
        // Each instantiation of the template has its own counter, so two fixtures can arrive at
        // the same folder name in one process; SetUp therefore removes the folder before use.
        static int counter = 0;
        return counter;
    }
    // Needs a non-empty list; the sink checks that before calling.
    YAlertValues Next()
    {
        const YAlertValues answer = fAlertAnswers.front();
        fAlertAnswers.erase(fAlertAnswers.begin());
        return answer;
    }

    HMODULE fLibrary{};
    HINSTANCE fPreviousModule{};
    std::string fPreviousRoot;
    RAlertMessageSink fPreviousSink;
    RStringSource fPreviousStrings;
};

using ROnlineFixture = ROnlineFixtureOn<testing::Test>;
} // namespace online_test
