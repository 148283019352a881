#include "editors/REdgeEffectsDlg.h"
#include "editors/RShadowGlowDlg.h"
#include "framework/components/RComponentDocument.h"
#include "framework/images/RBitmapImage.h"
#include "platform/dialogs/ScriptedModalRunner.h"

#include <gtest/gtest.h>

namespace
{
// Each editor runs modally from its own template; until its pages exist
// its OK hands back nothing to apply.
TEST(EditorDialogsTest, EditorsRunFromTheirTemplatesAndChooseNothing)
{
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    for (UINT id : {RShadowGlowDlg::kTemplateId, REdgeEffectsDlg::kTemplateId})
        runner.Queue(id, RDialogScript().Click(IDOK));

    RShadowGlowDlg shadow(nullptr, true, nullptr);
    EXPECT_EQ(shadow.DoModal(), IDOK);
    RSoftShadowSettings shadowSettings;
    EXPECT_FALSE(shadow.GetShadowSettings(shadowSettings));

    REdgeEffectsDlg edges(nullptr, nullptr, nullptr);
    EXPECT_EQ(edges.DoModal(), IDOK);
    int kind = -1;
    EXPECT_FALSE(edges.GetChosenEffect(kind));
    EXPECT_EQ(edges.CreateMaskImage(), nullptr);

    runner.CheckAllUsed();
}

} // namespace
