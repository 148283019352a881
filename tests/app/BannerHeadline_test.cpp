// A new banner as the program makes it, with the program's own headline:
// the headline is stretched along the banner, outlined while it can be
// selected, and its lock cannot be changed; Edit > Banner Headline
// Selectable takes the outline away and brings it back.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "projects/RBannerPanel.h"
#include "projects/RBannerProject.h"
#include "tests/app/EndToEndFixture.h"

namespace
{
constexpr EProjType kBanner = 21;
constexpr YCommandId kToggleHeadlineSelectable = 40289;

using BannerHeadlineTest = EndToEndTest;

TEST_F(BannerHeadlineTest, TheHeadlineIsStretchedLockedAndOutlinedWhileSelectable)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = m_Application.CreateProjectDocument(
        RProjectParams(kBanner, 1, RPrinter::kLetter, *RProjInfoTable::TheProjInfoTable().GetProjInfo(kBanner)));
    ASSERT_NE(document, nullptr);
    document->InitialUpdate();
    auto* banner = dynamic_cast<RBannerProject*>(document->GetProject());
    ASSERT_NE(banner, nullptr);
    RComponentDocument* headline = banner->GetBannerPanel()->GetHeadlineDocument();
    ASSERT_NE(headline, nullptr);
    const std::unique_ptr<RHeadlineInterface> access =
        GetTypedInterface<RHeadlineInterface>(*headline, kHeadlineInterfaceId);
    ASSERT_NE(access, nullptr);
    int stretch = 0;
    access->GetStretchToFrame(stretch);
    EXPECT_EQ(stretch, 1);
    EXPECT_TRUE(headline->GetComponentAttributes().IsLocked());
    EXPECT_FALSE(headline->GetComponentAttributes().CanChangeLockState());

    RColor frame;
    access->GetFrameColor(frame);
    EXPECT_EQ(frame, RColor(kColorBlack)) << "outlined while selectable";
    SendCommand(kToggleHeadlineSelectable);
    access->GetFrameColor(frame);
    EXPECT_EQ(frame.GetKind(), EColorKind::kNone);
    EXPECT_FALSE(headline->GetComponentAttributes().IsSelectable());
    EXPECT_FALSE(headline->GetComponentAttributes().CanChangeLockState());
    SendCommand(kToggleHeadlineSelectable);
    access->GetFrameColor(frame);
    EXPECT_EQ(frame, RColor(kColorBlack));
}
} // namespace
