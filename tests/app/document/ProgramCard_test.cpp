// A card made, saved, closed and opened again through the program itself.
#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/RComponentServer.h"
#include "framework/printing/RPrinter.h"
#include "platform/shell/CDocTemplate.h"
#include "projects/RGreetingCardProject.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/StartupTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// What the card's current panel holds: components live on their panels.
const RComponentCollection& PanelComponents(const RCorvaneDocument& document)
{
    // Follows the current panel to its view and that view's own document, which holds the
    // components. No pointer on the way is checked, so the document needs a project with a current
    // panel. The result is a reference into the document and is good only while that document is
    // open.
    return document.GetProject()->GetCurrentPanel()->GetPanelView()->GetRDocument()->GetComponentCollection();
}

// Takes a card from the startup switch through adding a headline, saving, closing and opening,
// then compares the opened card with values noted before the close. The modified flag is followed
// too: set by the headline, cleared by the save, and still clear after the open.
TEST_F(StartupTest, ACardSavedClosedAndOpenedComesBackAsItWas)
{
    RCorvaneApplication application;
    application.SetCommandLine({"-SideFoldHalfPageCard"});
    ASSERT_TRUE(application.InitInstance());
    ASSERT_EQ(application.GetDocumentList().size(), 1u);
    auto* card = dynamic_cast<RCorvaneDocument*>(application.GetDocumentList().front());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(dynamic_cast<RGreetingCardProject*>(card->GetProject()), nullptr);

    RComponentAttributes attributes = RCorvaneDocument::GetDefaultComponentAttributes(RMBCString("Headline"));
    attributes.SetUniqueId(3);
    // A real headline of the program's text server, as the headline command makes.
    ASSERT_NE(RComponentManager::GetComponentManager(), nullptr);
    auto headline = RComponentManager::GetComponentManager()->CreateNewComponent(
        RMBCString("Headline"), card, nullptr, attributes, RRealVectorRect(RRealRect(0, 0, 2000, 500)), 0);
    ASSERT_NE(headline, nullptr);
    // Ownership moves to the document here, so from now on the headline is reached only through
    // the panel's collection.
    card->AddComponentAction(std::move(headline), true);
    ASSERT_TRUE(card->IsModified());
    ASSERT_EQ(PanelComponents(*card).Count(), 1u);
    // The rectangle is read back from the panel and not assumed to be the 2000 by 500 asked for,
    // so the comparison is between what was placed and what was loaded. It is held by value, as
    // are the parameters and the printer name, because the card is gone when they are compared.
    const RRealRect placed = PanelComponents(*card).GetAt(0)->GetBoundingRect();
    RProjectParams made;
    card->GetProject()->GetProjectParams(made);
    const RMBCString printer = card->GetPrinterA()->GetPrinterName();

    const std::string path = m_Scratch.Path() + "card.GDS";
    ASSERT_TRUE(card->DoSave(RMBCString(path.c_str())));
    EXPECT_FALSE(card->IsModified());
    // Closing takes the document off the application's list, so the card pointer is not used after
    // this line.
    card->OnCloseDocument();
    ASSERT_TRUE(application.GetDocumentList().empty());

    CDocument* reopened = application.GetDocTemplates().front()->OpenDocumentFile(path.c_str());
    auto* opened = dynamic_cast<RCorvaneDocument*>(reopened);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(dynamic_cast<RGreetingCardProject*>(opened->GetProject()), nullptr);
    RProjectParams read;
    opened->GetProject()->GetProjectParams(read);
    EXPECT_EQ(read.GetProjectType(), made.GetProjectType());
    EXPECT_EQ(read.GetOrientation(), made.GetOrientation());
    EXPECT_EQ(read.GetPaperSize(), made.GetPaperSize());
    // The count noted in the first card's record is compared with the panels the opened project
    // really has.
    EXPECT_EQ(opened->GetProject()->GetPanelCount(), int(made.GetProjInfo().m_PanelCount));
    EXPECT_EQ(opened->GetPrinterA()->GetPrinterName(), printer);
    ASSERT_EQ(PanelComponents(*opened).Count(), 1u);
    EXPECT_EQ(PanelComponents(*opened).GetAt(0)->GetBoundingRect(), placed);
    EXPECT_EQ(PanelComponents(*opened).GetAt(0)->GetComponentType(), RMBCString("Headline"));
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(std::string(opened->GetPathName().GetString()), path);
    EXPECT_EQ(application.GetRecentFileList().front(), RMBCString(path.c_str()));
    application.ExitInstance();
}

// Saves a good sign, cuts the file short and opens it again. The open must return null after one
// message box, and the list must still hold just the sign made at startup.
TEST_F(StartupTest, ADamagedFileIsReportedAndOpensNothing)
{
    RCorvaneApplication application;
    application.SetCommandLine({"-Sign"});
    ASSERT_TRUE(application.InitInstance());
    const std::string path = m_Scratch.Path() + "broken.GDS";
    {
        auto* sign = dynamic_cast<RCorvaneDocument*>(application.GetDocumentList().front());
        ASSERT_TRUE(sign->DoSave(RMBCString(path.c_str())));
    }
    // Keeps the first half of the bytes, so the file still begins like a real project but ends too
    // early: a file of 10,000 bytes would keep 5,000.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    // Queued before the open, because the message box comes up inside that call and needs its
    // answer waiting.
    m_Runner.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(application.GetDocumentList().size(), 1u);
    application.ExitInstance();
}

} // namespace
