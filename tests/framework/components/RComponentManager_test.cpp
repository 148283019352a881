/*
 * Checks how component types become available and how components are made from them. Types come
 * from three places: those built in, makers registered by the program, and servers loaded from the
 * Components folder of the program folder. Most tests hold a ScopedComponentManager, which puts
 * its manager into the application globals and afterwards restores the old one; the last test uses
 * a plain manager and switches the program folder by hand.
 */
#include "framework/components/RComponentManager.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "platform/resources/Modules.h"
#include "tests/framework/components/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(RComponentManager, WithoutServersOnlyTheBuiltInTypesAreAvailable)
{
    ScopedComponentManager manager(false);
    EXPECT_TRUE(manager->IsComponentAvailable("Group"));
    EXPECT_FALSE(manager->IsComponentAvailable("TestSwatch"));
    EXPECT_EQ(manager->CreateNewComponent("TestSwatch", nullptr, nullptr, {}, RRealVectorRect(), 0), nullptr);
}

TEST(RComponentManager, LoadsServersOfItsApiVersionAndSkipsOthers)
{
    ScopedComponentManager manager(true);
    // Only accepted servers count: the one built for another API version adds neither to the
    // number nor to the types.
    EXPECT_EQ(manager.Loaded(), 1);
    EXPECT_TRUE(manager->IsComponentAvailable("TestSwatch"));
    EXPECT_FALSE(manager->IsComponentAvailable("TestOldApi"));
}

TEST(RComponentManager, CreatesAComponentThatAnswersItsInterfacesOnly)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument document;
    const RRealVectorRect frame(RRealRect(10, 20, 110, 70));
    RComponentAttributes attributes;
    attributes.SetUniqueId(7);
    // Declared after the manager and the document, so it is destroyed before both. It refers to
    // the document as its parent, and its implementation's code lives in the loaded server.
    std::unique_ptr<RComponentDocument> swatch =
        manager->CreateNewComponent("TestSwatch", &document, nullptr, attributes, frame, 0);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetComponentType(), RMBCString("TestSwatch"));
    EXPECT_EQ(swatch->GetParentDocument(), &document);
    EXPECT_EQ(swatch->GetComponentAttributes().GetUniqueId(), 7u);
    EXPECT_EQ(swatch->GetBoundingRect(), RRealRect(10, 20, 110, 70));
    for (YInterfaceId id :
         {kCalendarDateInterfaceId, kTextInterfaceId, kGraphicInterfaceId, kImageInterfaceId})
        EXPECT_EQ(swatch->GetInterface(id), nullptr) << id;
    std::unique_ptr<RInterface> color = swatch->GetInterface(kColorInterfaceId);
    auto* colorInterface = dynamic_cast<RColorInterface*>(color.get());
    ASSERT_NE(colorInterface, nullptr);
    colorInterface->SetColor(RSolidColor(1, 2, 3));
    // Asks for the interface afresh. The colour set through the first object must show here, so it
    // has to be kept in the component and not in the interface object.
    EXPECT_EQ(dynamic_cast<RColorInterface&>(*swatch->GetInterface(kColorInterfaceId)).GetColor(),
              RSolidColor(1, 2, 3));
}

TEST(RComponentManager, ProgramTypesAreMadeByTheirRegisteredMaker)
{
    ScopedComponentManager manager(false);
    // The maker passes no parent document, and the component is still made.
    manager->RegisterComponentType(
        "Path", [](const RMBCString& type, const RComponentAttributes& attributes)
        { return std::make_unique<RComponentDocument>(nullptr, attributes, type, 0); });
    int viewsMade = 0;
    // One component must ask for a view exactly once.
    manager->SetViewFactory([&](RComponentDocument&, RView*) { ++viewsMade; });
    EXPECT_TRUE(manager->IsComponentAvailable("Path"));
    EXPECT_NE(manager->CreateNewComponent("Path", nullptr, nullptr, {}, RRealVectorRect(), 0), nullptr);
    EXPECT_EQ(viewsMade, 1);
}

TEST(RComponentManager, ServersOutsideComponentsAreNeverLoaded)
{
    // A copy of a good server in the program folder itself, and one reached
    // by a relative path: neither opens.
    const fs::path program = fs::temp_directory_path() / "components_outside_test";
    // Components exists but stays empty, so the count of 0 below is due to where the copy lies and
    // not to a missing folder.
    fs::create_directories(program / "Components");
    const fs::path server = fs::path(DESIGNER_TEST_PROGRAM_DIR) / "Components" / "testswatch.so";
    // Overwriting replaces a copy left behind by a run that was cut short.
    fs::copy_file(server, program / "testswatch.so", fs::copy_options::overwrite_existing);
    const std::string oldFolder = ProgramFolder();
    SetProgramFolder(program.string());
    RComponentManager manager;
    EXPECT_EQ(manager.LoadComponentServers(), 0);
    EXPECT_FALSE(manager.IsComponentAvailable("TestSwatch"));
    // These calls go straight to the module table, past the folder scan. The second path names the
    // right folder but is relative, which is enough to refuse it.
    EXPECT_FALSE(ModuleTable::LoadComponentServer(program / "testswatch.so"));
    EXPECT_FALSE(ModuleTable::LoadComponentServer("Components/testswatch.so"));
    // No scoped object restores the folder here. The checks above are EXPECTs, which carry on
    // after a failure, so a failed one still leads to this line.
    SetProgramFolder(oldFolder);
    fs::remove_all(program);
}
