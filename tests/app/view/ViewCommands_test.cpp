// The view's command map: new components by type, the edit command's label,
// project types and papers, fonts, effects and masks as undo steps.
#include "app/ViewCommandTables.h"
#include "editors/REdgeEffectsDlg.h"
#include "editors/RHeadlineDlg.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/documents/RUndoManager.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RDeviceDependentBitmapImage.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/ole/DropTarget.h"
#include "tests/app/view/ViewFixture.h"
#include "tests/framework/core/RecordingAlerts.h"

namespace
{
class ViewCommandsTest : public CorvaneViewTest
{
protected:
    void SetUp() override
    {
        CorvaneViewTest::SetUp();
        Project(4, 6);
        m_View.InitialUpdate();
    }
    const RMBCString& LastType()
    {
        // New components go to the end of the collection, so the last entry is the newest. The
        // panel must hold at least one, since Count() is unsigned and zero less one would wrap
        // round.
        return PanelDocument().GetComponentCollection().GetAt(Count() - 1)->GetComponentType();
    }
    std::size_t Count() { return PanelDocument().GetComponentCollection().Count(); }
    static RMBCString String(YResourceId id)
    {
        return RResourceManager::GetResourceManager().GetResourceString(id);
    }
};

TEST_F(ViewCommandsTest, NewComponentCommandsCreateTheirTypeCentredAsOneUndoStep)
{
    // Each row gives a command, the type it creates and the string under which its undo step is
    // recorded. Two commands, 8350 and 8360, lead to the same type and the same string.
    const struct
    {
        YCommandId id;
        const char* type;
        std::uint16_t undo;
    } cases[] = {{8352, "Text", 5704},          {8369, "Return Address", 10208},
                 {8350, "SquareGraphic", 5700}, {8360, "SquareGraphic", 5700},
                 {8963, "MiniBorder", 5712},    {8965, "VerticalLine", 5714}};
    for (const auto& c : cases)
    {
        const std::size_t before = Count();
        EXPECT_TRUE(Command(c.id)) << c.id;
        ASSERT_EQ(Count(), before + 1) << c.id;
        EXPECT_EQ(LastType(), RMBCString(c.type)) << c.id;
        EXPECT_EQ(Undo().GetUndoStringId(), c.undo) << c.id;
    }
    // Centred on the insertion point.
    PanelView().ResetInsertionPoint();
    const RRealSize size = m_Document.GetDefaultObjectSize(RMBCString("Text"));
    const RRealPoint at = PanelView().GetInsertionPoint(size);
    // The point is reset again after being asked for, so that the command starts from the same
    // state and gets the same point as the test did.
    PanelView().ResetInsertionPoint();
    Command(8352);
    const RRealPoint centre =
        PanelDocument().GetComponentCollection().GetAt(Count() - 1)->GetBoundingRect().GetCenterPoint();
    EXPECT_NEAR(centre.x, at.x, 0.5f);
    EXPECT_NEAR(centre.y, at.y, 0.5f);
    Undo().UndoAction();
    // The loop left one component for each of the six cases; the seventh, the text, has just been
    // undone.
    EXPECT_EQ(Count(), std::size_t(std::size(cases)));
}

TEST_F(ViewCommandsTest, ANewComponentLandsOnTheMiddleOfAPageTheWindowShowsWhole)
{
    // A letter page in a window larger than the view's stand-in size of
    // 800 by 600: the middle of what shows is the middle of the page.
    Project(8.5f, 11);
    m_View.SetViewportSize(RIntSize(1800, 1500));
    m_View.InitialUpdate();
    const RRealSize page = PanelView().GetSize();
    // Starts from a fresh insertion point, so that no point worked out for the earlier window size
    // is used.
    PanelView().ResetInsertionPoint();
    Command(8352);
    const RRealRect made = PanelDocument().GetComponentCollection().GetAt(Count() - 1)->GetBoundingRect();
    EXPECT_NEAR(made.GetCenterPoint().x, page.width / 2, 0.5f);
    EXPECT_NEAR(made.GetCenterPoint().y, page.height / 2, 0.5f);
}

TEST_F(ViewCommandsTest, NewComponentItemsFollowWhatCanBeInserted)
{
    EXPECT_EQ(Update(8355).m_Enabled, std::optional<bool>(true));
    {
        // Stands in for the component manager until the end of this block, so the same command can
        // be tested with and without its type being known.
        ScopedTestBoxManager other; // knows no square graphics
        EXPECT_EQ(Update(8355).m_Enabled, std::optional<bool>(false));
        EXPECT_EQ(Update(8959).m_Enabled, std::optional<bool>(false));
        // The command may report itself handled or not; the check fails only if it is handled and
        // a component has appeared as well.
        EXPECT_FALSE(Command(8355) && Count() > 0) << "a stray command adds nothing";
    }
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ViewCommandsTest, HeadlineCommandOpensTheEditorInsteadOfANewComponent)
{
    // The test's headline type has no headline interface: the editor opens,
    // says it cannot edit it and cancels.
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    RecordingAlerts alerts;
    EXPECT_TRUE(Command(8351));
    runner.CheckAllUsed();
    // The single alert is the editor's refusal, which shows that the command got as far as the
    // editor and did not just do nothing.
    EXPECT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(ViewCommandsTest, ProjectTypeAndPaperCommandsReachTheProject)
{
    // The cast is unchecked and relies on the fixture's project being an RRecordingProject, which
    // lists the types and papers it is given.
    auto& project = static_cast<RRecordingProject&>(*m_Document.GetProject());
    for (YCommandId id = 40138; id <= 40282; ++id)
    {
        EXPECT_EQ(Update(id).m_Enabled, std::optional<bool>(true));
        ASSERT_TRUE(Command(id));
        ASSERT_FALSE(project.m_Types.empty());
        EXPECT_EQ(project.m_Types.back(), EProjType(GetProjectTypeForCommand(id))) << id;
    }
    // The ids from 40138 to 40282 are 145 in number, and each must have reached the project
    // exactly once.
    EXPECT_EQ(project.m_Types.size(), 145u);
    for (YCommandId id = 40132; id <= 40137; ++id)
        Command(id);
    // The papers do not follow the order of the ids: 40133 gives 2, 40134 gives 3 and 40135 gives
    // 1. A plain subtraction from the first id would be wrong.
    EXPECT_EQ(project.m_Papers, (std::vector<std::int32_t>{0, 2, 3, 1, 4, 5}));
}

TEST_F(ViewCommandsTest, EditCommandIsLabelledAfterTheOneSelectedComponent)
{
    RComponentDocument* graphic = Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    RRecordingCommandUI ui = Update(8108);
    EXPECT_EQ(ui.m_Enabled, std::optional<bool>(true));
    EXPECT_EQ(ui.m_Text, std::optional<RMBCString>(String(19512)));

    // The new component joins the selection, so two are selected now; the command is disabled and
    // falls back to its general label.
    Add("Text", RRealRect(0, 0, 100, 100));
    ui = Update(8108);
    EXPECT_EQ(ui.m_Enabled, std::optional<bool>(false));
    EXPECT_EQ(ui.m_Text, std::optional<RMBCString>(String(19509)));

    Register("Monthly Calendar", [] { return std::make_unique<RTestBox>(); });
    // Without this the calendar would be the third selected component, and the command would be
    // disabled for that reason instead of for its type.
    PanelView().GetSelection()->UnselectAll();
    Add("Monthly Calendar", RRealRect(0, 0, 100, 100));
    ui = Update(8108);
    EXPECT_EQ(ui.m_Enabled, std::optional<bool>(false));
    EXPECT_EQ(ui.m_Text, std::optional<RMBCString>(String(19509)));
    // Guards the two label checks above, since a missing string would compare equal to another
    // missing one.
    EXPECT_FALSE(String(19509).IsEmpty());
    (void)graphic;
}

TEST_F(ViewCommandsTest, FrameworkEditorSwitchShowsItsCheck)
{
    // The check mark is read before and after, so a mark that is permanently on or off would fail
    // one of the two.
    EXPECT_EQ(Update(8967).m_Checked, std::optional<bool>(false));
    Command(8967);
    EXPECT_TRUE(m_View.UsesFrameworkEditors());
    EXPECT_EQ(Update(8967).m_Checked, std::optional<bool>(true));
}

TEST_F(ViewCommandsTest, FontSizeChangesOnlyWhatDiffersAsOneUndoStep)
{
    RComponentDocument* a = Add("FontBox", RRealRect(0, 0, 100, 100));
    RComponentDocument* b = Add("FontBox", RRealRect(200, 0, 300, 100));
    // Reads the size straight from the implementation; the cast holds only for components added as
    // "FontBox".
    const auto size = [](RComponentDocument* c)
    { return static_cast<RFontBox*>(c->GetImplementation())->m_Size; };
    // Counted after the components are added, so that their own steps do not enter into the
    // comparison.
    const int steps = Undo().CountUndoableActions();
    m_View.SetFontSize(240); // what both have
    EXPECT_EQ(Undo().CountUndoableActions(), steps);

    // Set behind the view's back, without an undo step. The two sizes now differ, so undo has to
    // remember one for each component: 240 and 480 both go to 360 and must come back separately.
    static_cast<RFontBox*>(b->GetImplementation())->m_Size = 480;
    m_View.SetFontSize(360);
    EXPECT_EQ(size(a), 360);
    EXPECT_EQ(size(b), 360);
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
    EXPECT_EQ(Undo().GetUndoStringId(), 5546);
    Undo().UndoAction();
    EXPECT_EQ(size(a), 240);
    EXPECT_EQ(size(b), 480);

    m_View.SetFontName(RMBCString("Sans"));
    EXPECT_EQ(static_cast<RFontBox*>(a->GetImplementation())->m_Face, RMBCString("Sans"));
    // A change of font name is recorded under its own string, not the one used for sizes.
    EXPECT_EQ(Undo().GetUndoStringId(), 15004);
}

TEST_F(ViewCommandsTest, AVignetteOverAnOutlineUndoesToTheOutline)
{
    RComponentDocument* box = Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    REdgeOutlineSettings outline;
    outline.on = true;
    outline.style = 3;
    // Set directly on the component, so the outline is the starting state and not a step that the
    // undo below could take back.
    box->SetEdgeOutlineSettings(outline);
    RSoftVignetteSettings vignette;
    vignette.on = true;
    vignette.level = 0.8f;
    const int steps = Undo().CountUndoableActions();
    m_View.ApplyEdgeEffect(kEdgeEffectVignette, vignette, REdgeOutlineSettings(), nullptr, 0);
    EXPECT_EQ(box->GetVignetteSettings(), vignette);
    // A component shows one of the two effects at a time, so the vignette has to switch the
    // outline off, and one undo must reverse both changes.
    EXPECT_FALSE(box->GetEdgeOutlineSettings().on);
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
    Undo().UndoAction();
    EXPECT_EQ(box->GetEdgeOutlineSettings(), outline);
    EXPECT_FALSE(box->GetVignetteSettings().on);
}

TEST_F(ViewCommandsTest, AMaskThatCouldNotBeReadChangesNothing)
{
    RComponentDocument* box = Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    REdgeOutlineSettings outline;
    outline.on = true;
    box->SetEdgeOutlineSettings(outline);
    const int steps = Undo().CountUndoableActions();
    // Both kinds of mask are tried with no bitmap at all and with a bitmap that was never
    // initialized. Each case has to be turned down before the present outline is removed, or the
    // user would lose it for nothing.
    for (const int kind : {kEdgeEffectEdgeMask, kEdgeEffectFullMask})
    {
        m_View.ApplyEdgeEffect(kind, RSoftVignetteSettings(), REdgeOutlineSettings(), nullptr, 7);
        m_View.ApplyEdgeEffect(kind, RSoftVignetteSettings(), REdgeOutlineSettings(),
                               std::make_shared<RBitmapImage>(), 7);
    }
    EXPECT_EQ(box->GetEdgeOutlineSettings(), outline);
    EXPECT_FALSE(box->HasAlphaMask());
    EXPECT_EQ(Undo().CountUndoableActions(), steps);
}

TEST_F(ViewCommandsTest, NoEffectRemovesEverySelectedEffectInOneStep)
{
    RComponentDocument* first = Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    RComponentDocument* second = Add("SquareGraphic", RRealRect(200, 0, 300, 100));
    RSoftVignetteSettings vignette;
    vignette.on = true;
    // The two components get different effects, so the command has to look at both settings of
    // each one and still gather everything into a single step.
    first->SetVignetteSettings(vignette);
    REdgeOutlineSettings outline;
    outline.on = true;
    second->SetEdgeOutlineSettings(outline);
    const int steps = Undo().CountUndoableActions();
    m_View.ApplyEdgeEffect(kEdgeEffectNone, RSoftVignetteSettings(), REdgeOutlineSettings(), nullptr, 0);
    EXPECT_FALSE(first->GetVignetteSettings().on);
    EXPECT_FALSE(second->GetEdgeOutlineSettings().on);
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
    Undo().UndoAction();
    EXPECT_TRUE(first->GetVignetteSettings().on);
    EXPECT_TRUE(second->GetEdgeOutlineSettings().on);
}

TEST_F(ViewCommandsTest, APickedPictureMasksWithIdOneAndKindZeroAndRemovingUndoes)
{
    RComponentDocument* image = Add("Image", RRealRect(0, 0, 100, 100));
    EXPECT_EQ(Update(8972).m_Enabled, std::optional<bool>(true));
    // The picture belongs to no document and stays owned by the test; ApplyImageMask is lent a
    // plain pointer to it.
    std::unique_ptr<RComponentDocument> picture =
        (*m_Manager)
            .CreateNewComponent(RMBCString("Image"), nullptr, nullptr, RComponentAttributes(),
                                RRealVectorRect(RRealRect(0, 0, 4, 4)), 0);
    m_View.ApplyImageMask(picture.get());
    ASSERT_TRUE(image->HasAlphaMask());
    // The picture is 4 by 4 while the component is 100 by 100, so the mask need not match the
    // frame's size; the id and kind are fixed values that the view fills in.
    EXPECT_EQ(image->GetAlphaMask().maskId, 1u);
    EXPECT_EQ(image->GetAlphaMask().kind, 0u);

    EXPECT_TRUE(Command(8973));
    EXPECT_FALSE(image->HasAlphaMask());
    Undo().UndoAction();
    EXPECT_TRUE(image->HasAlphaMask()) << "removing the mask is one undo step";
}

TEST_F(ViewCommandsTest, APictureWithoutABitmapMasksNothing)
{
    RComponentDocument* image = Add("Image", RRealRect(0, 0, 100, 100));
    std::unique_ptr<RComponentDocument> picture =
        (*m_Manager)
            .CreateNewComponent(RMBCString("Image"), nullptr, nullptr, RComponentAttributes(),
                                RRealVectorRect(RRealRect(0, 0, 4, 4)), 0);
    // Puts a device-dependent bitmap in place of the picture's own image. The picture then still
    // has an image, but not one that can serve as a mask, which is what sets this case apart from
    // the one before.
    auto device = std::make_shared<RDeviceDependentBitmapImage>();
    device->Initialize(4, 4, 32);
    static_cast<RPictureBox*>(picture->GetImplementation())->m_pImage = device;
    m_View.ApplyImageMask(picture.get());
    EXPECT_FALSE(image->HasAlphaMask());
}

TEST_F(ViewCommandsTest, MaskCommandsAreDisabledWhenTheyWouldDoNothing)
{
    Add("SquareGraphic", RRealRect(0, 0, 100, 100)); // neither image nor graphic
    EXPECT_EQ(Update(8972).m_Enabled, std::optional<bool>(false));
    EXPECT_EQ(Update(8973).m_Enabled, std::optional<bool>(false));
    const int steps = Undo().CountUndoableActions();
    // The command is sent although its updater has disabled it; it must find nothing to remove and
    // record no empty step.
    Command(8973);
    EXPECT_EQ(Undo().CountUndoableActions(), steps);
}

// Component data of the program is dropped on the panel itself.
class RFakeData : public COleDataObject
{
public:
    explicit RFakeData(const char* format) : m_Format(format) {}
    // Claims the one format it was made with, compared exactly, case included.
    bool IsDataAvailable(const char* formatName) const override
    {
        return std::string(formatName) == m_Format;
    }
    // No bytes are ever supplied, so the view under test has to be chosen by the format alone.
    std::vector<std::uint8_t> GetData(const char*) const override { return {}; }
    std::string m_Format;
};

TEST_F(ViewCommandsTest, ComponentDataIsTakenByThePanelViewItself)
{
    // The graphic covers the point tested below, so the panel's view is the answer even with a
    // component in the way.
    Add("SquareGraphic", RRealRect(0, 0, 3000, 3000));
    RRealPoint local;
    // Local 100, 100 is taken to window pixels here, and the search must take it back, which
    // checks its conversion as well as its choice of view.
    const RRealPoint device = RRealPoint(100, 100) * PanelView().GetViewTransform();
    EXPECT_EQ(m_View.GetLowestViewSupportingData(RFakeData(kComponentClipboardFormat), device, local),
              &PanelView());
    EXPECT_NEAR(local.x, 100.0f, 1.0f);
    EXPECT_NEAR(local.y, 100.0f, 1.0f);
    EXPECT_EQ(m_View.GetLowestViewSupportingData(RFakeData("text/plain"), device, local), nullptr);
}

TEST_F(ViewCommandsTest, DroppedComponentsLandOnThePanel)
{
    Add("SquareGraphic", RRealRect(0, 0, 300, 300));
    // Writes out whatever is selected, here the graphic just added, in the form that a drop reads
    // back.
    const std::vector<std::uint8_t> data = PanelView().WriteSelectionData();
    const RRealPoint device = RRealPoint(1000, 1000) * PanelView().GetViewTransform();
    EXPECT_TRUE(m_View.DropComponentData(data, device));
    ASSERT_EQ(Count(), 2u);
    // The original is entry 0 and the dropped copy entry 1. The copy is centred on the drop point,
    // within two units to allow for rounding.
    const RRealPoint centre =
        PanelDocument().GetComponentCollection().GetAt(1)->GetBoundingRect().GetCenterPoint();
    EXPECT_NEAR(centre.x, 1000.0f, 2.0f);
    EXPECT_NEAR(centre.y, 1000.0f, 2.0f);
    EXPECT_EQ(m_Document.GetComponentCollection().Count(), 0u) << "nothing goes beside the panels";
}
} // namespace

namespace
{
TEST_F(ViewCommandsTest, EffectCommandsTestTheirUpdatersConditionsAgain)
{
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    RComponentDocument* locked = Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    // This is a copy of the attributes, so a change to it has no effect until it is set on the
    // component again.
    RComponentAttributes attributes = locked->GetComponentAttributes();
    attributes.SetLocked(true);
    locked->SetComponentAttributes(attributes);
    EXPECT_EQ(Update(8458).m_Enabled, std::optional<bool>(false));
    EXPECT_EQ(Update(8454).m_Enabled, std::optional<bool>(false));
    // Sent anyway, they open no dialog (an unscripted one would fail here).
    Command(8458);
    // The other effect commands are tried in the same way, for each has to test the lock itself
    // and not rely on its menu item being greyed.
    Command(8454);
    Command(8456);
    Command(8450);

    attributes.SetLocked(false);
    locked->SetComponentAttributes(attributes);
    EXPECT_EQ(Update(8458).m_Enabled, std::optional<bool>(true));
    // The script must be queued before the command, because the dialog is modal and the command
    // does not return until it closes. Cancelling leaves the component as it was.
    runner.Queue(kEdgeEffectsTemplate, RDialogScript().Click(IDCANCEL));
    Command(8458);
    // A script left over would mean that the unlocked component opened no dialog, so this is the
    // check that the command works again.
    runner.CheckAllUsed();
}
} // namespace
