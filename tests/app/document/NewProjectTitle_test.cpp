// The titles the program gives the projects it makes.
#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "platform/resources/ResourceHandleScope.h"
#include "projects/RProject.h"
#include "tests/app/StartupTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Starts the application with a card switch on its command line, then makes two more projects
// through CreateProjectDocument from the first one's parameters and reads the title of each. The
// kind in the expected titles is taken from the project's own default title, so no wording is
// fixed here. The steps share one application and must run in this order, because each expected
// number counts the projects made before it.
TEST_F(StartupTest, EachNewProjectIsTitledWithItsKindAndTheNextRunningNumber)
{
    RCorvaneApplication application;
    application.SetCommandLine({"-SideFoldHalfPageCard"});
    ASSERT_TRUE(application.InitInstance());
    ASSERT_EQ(application.GetDocumentList().size(), 1u);
    auto* first = dynamic_cast<RCorvaneDocument*>(application.GetDocumentList().front());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetProject(), nullptr);
    const std::string kind = first->GetProject()->GetDefaultTitle().c_str();
    ASSERT_FALSE(kind.empty());
    EXPECT_EQ(std::string(first->GetTitle().GetString()), "Project " + kind + " 1");

    RProjectParams params;
    first->GetProject()->GetProjectParams(params);
    RCorvaneDocument* second = application.CreateProjectDocument(params);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->GetTitle().GetString()), "Project " + kind + " 2");

    // The picker makes its projects while its own resource library is in use.
    {
        // The title must come out in the same words while Picker.dll is the current resource
        // library, so it may not depend on that library's strings.
        const HMODULE picker = GetModuleHandle("Picker.dll");
        ASSERT_TRUE(picker);
        const RResourceHandleScope pickerResources(picker);
        RCorvaneDocument* third = application.CreateProjectDocument(params);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(std::string(third->GetTitle().GetString()), "Project " + kind + " 3");
    }
    application.ExitInstance();
}

} // namespace
