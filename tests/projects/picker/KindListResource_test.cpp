/*
 * Checks which project kinds the dialog lists, in what order and whether enabled, with and without
 * a configuration text among the resources. The dialog keeps its list between calls, so the
 * fixture makes it forget the list before and after each test. A test must add its text before
 * Publish and read the list afterwards.
 */
#include "projects/picker/pages/RProjectDlg.h"

#include "platform/resources/Resources.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{
class KindListResourceTest : public dialog_test::RDialogFixture
{
protected:
    KindListResourceTest() : m_Previous(AfxGetResourceHandle())
    {
        // The program's own resources stand for the resource library.
        AfxSetResourceHandle(HINSTANCE());
        RProjectDlg::ForgetKindList();
    }
    ~KindListResourceTest() override
    {
        RProjectDlg::ForgetKindList();
        AfxSetResourceHandle(m_Previous);
    }

    // Stores exactly the bytes of the text and appends no terminator, so a reader has to rely on
    // the resource's size.
    void AddConfig(std::string_view text)
    {
        const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
        Library().Add(ResourceName::FromText("CONFIG_DATA"), ResourceName::FromText("PROJECT_CONFIG"),
                      std::vector<std::byte>(bytes, bytes + text.size()));
    }

    std::vector<std::uint32_t> Kinds() const
    {
        std::vector<std::uint32_t> kinds;
        for (const RKindListItem& item : RProjectDlg::GetKindList())
            kinds.push_back(item.entry->kind);
        return kinds;
    }

    HINSTANCE m_Previous;
};

TEST_F(KindListResourceTest, WithoutTheTextAllSeventeenInOrder)
{
    Publish();
    // The default runs from 1 to 15 and then 17 and 18; there is no 16.
    EXPECT_EQ(Kinds(),
              (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18}));
}

TEST_F(KindListResourceTest, TheTextChoosesOrdersAndDisables)
{
    // No NUL at the end: the text ends with the resource.
    AddConfig("Sign\t1\r\nGreeting Card\t0\r\nExit/Cancel\t1");
    Publish();
    // The order of the lines is the order of the list, and kinds the text does not name are left
    // out.
    EXPECT_EQ(Kinds(), (std::vector<std::uint32_t>{2, 1, 18}));
    // A 0 after the tab keeps the kind in the list but disables it.
    EXPECT_EQ(RProjectDlg::GetKindList()[1].enabled, 0u);
}
} // namespace
