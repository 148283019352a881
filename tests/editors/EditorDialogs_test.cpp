#include "editors/REdgeEffectsDlg.h"
#include "framework/components/RComponentDocument.h"
#include "framework/images/RBitmapImage.h"
#include "platform/dialogs/ScriptedModalRunner.h"

#include <gtest/gtest.h>

namespace
{
// The edge editor runs modally from its own template; until its pages
// exist its OK hands back nothing to apply.
TEST(EditorDialogsTest, TheEdgeEditorRunsFromItsTemplateAndChoosesNothing)
{
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    runner.Queue(REdgeEffectsDlg::kTemplateId, RDialogScript().Click(IDOK));

    REdgeEffectsDlg edges(nullptr, nullptr, nullptr);
    EXPECT_EQ(edges.DoModal(), IDOK);
    int kind = -1;
    EXPECT_FALSE(edges.GetChosenEffect(kind));
    EXPECT_EQ(edges.CreateMaskImage(), nullptr);

    runner.CheckAllUsed();
}

} // namespace
