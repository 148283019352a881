// The application's two online commands run through its online services.
#include "app/RCorvaneApplication.h"

#include "commconfig/CommConfigDialog.h"
#include "platform/system/Process.h"
#include "tests/online/OnlineFixture.h"

using namespace online_test;

namespace
{
class OnlineCommandsTest : public ROnlineFixture
{
protected:
    // Goes through the application's own command map with the application as target, so the
    // mapping from command to handler is tested too.
    bool Run(YCommandId command)
    {
        return fApplication.GetRCommandMap()->DispatchCommand(command, &fApplication, true);
    }
    RCorvaneApplication fApplication;
};

TEST_F(OnlineCommandsTest, WebPageOpensTheServicesSite)
{
    RSpawnRecorder spawns;
    // Put in place before the command runs, so that the browser start lands in the recorder's
    // list.
    RScopedProcessStarter scoped(spawns);
    ROnlineServices& services = fApplication.GetOnlineServices();
    // These services belong to the application, not to the fixture, whose TearDown stops just its
    // own; hence each test starts and stops the network here.
    ASSERT_TRUE(services.StartNetwork(nullptr));
    CommConfigRecord record = CompleteRecord();
    std::strcpy(record.browser, "/opt/browser/run");
    WriteSettings(record, Connection());
    EXPECT_TRUE(Run(RCorvaneApplication::kOpenWebPageCommand));
    ASSERT_EQ(spawns.records.size(), 1u);
    EXPECT_EQ(spawns.records[0].arguments,
              (std::vector<std::string>{"/opt/browser/run", services.GetWebSiteAddress()}));
    services.StopNetwork();
}

TEST_F(OnlineCommandsTest, ConnectionSettingsAskEvenWhenComplete)
{
    ROnlineServices& services = fApplication.GetOnlineServices();
    ASSERT_TRUE(services.StartNetwork(nullptr));
    WriteSettings(CompleteRecord(), Connection());
    // The stored record is already complete, so an unused script, reported in TearDown, would show
    // that the dialog was skipped.
    fRunner.Queue(kCommConfigDialogName,
                  RDialogScript().SetText(RCommConfigDialog::kName, "Anna Maria").Click(IDOK));
    EXPECT_TRUE(Run(RCorvaneApplication::kConfigureConnectionCommand));
    CommConfigRecord stored;
    // Reads the record back from the store, which shows that OK saved the new name.
    comm_cfgGetConfigurationDLL(&stored, UserPath().c_str(), 0);
    EXPECT_STREQ(stored.name, "Anna Maria");
    services.StopNetwork();
}
} // namespace
