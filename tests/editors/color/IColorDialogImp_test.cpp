/*
 * Checks which colour dialog a caller ends up with. The factory is first called directly, with the
 * right identifier, a wrong one and no place for the result. It is then installed in the
 * application globals, and dialogs are run with flags that must not lead to it. That global
 * outlives a test, so the fixture clears it again.
 */
#include "editors/color/IColorDialogImp.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/graphics/RWinColorDlg.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ColorDialogFactoryTest : public dialog_test::RDialogFixture
{
protected:
    ~ColorDialogFactoryTest() override
    {
        RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = nullptr;
    }
};

TEST_F(ColorDialogFactoryTest, GivesTheColourDialogInterfaceAndNoOther)
{
    void* out = nullptr;
    ASSERT_TRUE(CreateColorDialogInterface(kColorDialogInterfaceId, &out));
    ASSERT_NE(out, nullptr);
    auto* dialog = static_cast<RColorDialogInterface*>(out);
    dialog->SetColor(RColor(RSolidColor(1, 2, 3)));
    EXPECT_EQ(dialog->SelectedSolidColor(), RSolidColor(1, 2, 3));
    // The test holds the only reference, so the count drops to 0 and the pointer must not be used
    // afterwards.
    EXPECT_EQ(dialog->Release(), 0u);

    void* other = nullptr;
    EXPECT_FALSE(CreateColorDialogInterface(kColorDialogInterfaceId + 1, &other));
    EXPECT_EQ(other, nullptr);
    EXPECT_FALSE(CreateColorDialogInterface(kColorDialogInterfaceId, nullptr));
}

TEST_F(ColorDialogFactoryTest, RequestsWithoutFlag4GetTheFrameworksDialog)
{
    RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = &CreateColorDialogInterface;
    // None of these has bit 4 set; 3 and 8 cover the two lower bits together and a higher bit
    // alone.
    for (unsigned short flags : {0, 1, 2, 3, 8})
    {
        SCOPED_TRACE(flags);
        RWinColorDlg dialog(nullptr, flags);
        dialog.SetColor(RColor(kColorBlack));
        Runner().Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(0, 160, 0))).Click(IDOK));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.SelectedColor(), RColor(RSolidColor(0, 160, 0)));
    }
}
} // namespace
