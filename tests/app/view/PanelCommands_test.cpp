// The commands on a panel as a page, as the menus send them to the project's
// document: a border, a backdrop and a background colour, each one undo
// step, and nothing at all when the user cancels the browser or the colour
// dialog. The browsers are stood in for by the view's edit routines.
#include "framework/actions/RComponentActions.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/StringSource.h"
#include "framework/graphics/RColorDialogInterface.h"
#include "platform/dialogs/MessageBox.h"
#include "projects/RPanel.h"
#include "tests/app/view/ViewFixture.h"

#include <string>
#include <vector>

namespace
{
constexpr YCommandId kChooseBorder = 8382;
constexpr YCommandId kAddBorder = 8966;
constexpr YCommandId kChooseBackdrop = 8376;
constexpr YCommandId kBackgroundColor = 8380;
constexpr YCommandId kDeleteBackdrop = 8378;
constexpr YCommandId kUnavailable = 8969;
constexpr YCommandId kReapplyProjectInfo = 8953;
// A bit for a project record's m_Restrictions; it switches off both border commands and leaves the
// backdrop command alone.
constexpr std::uint32_t kNoBorders = 0x20000;
constexpr EProjType kCustomLabelType = 170;

// A view whose border and backdrop browsers answer what the test made, or
// nothing (a cancelled browser); it remembers what they were asked to edit.
class RBrowsingView : public RCorvaneView
{
public:
    std::unique_ptr<RComponentDocument> EditBorder(RComponentDocument* component, bool) override
    {
        return Answer(component);
    }
    std::unique_ptr<RComponentDocument> EditBackdrop(RComponentDocument* component, EActivationMethod,
                                                     const RRealPoint&, std::uint32_t) override
    {
        return Answer(component);
    }

    // While this is empty the browsers answer null, which is how a test plays a cancelled browser.
    std::function<std::unique_ptr<RComponentDocument>()> m_Choose;
    // These pointers are not owned. An entry is null when the panel had nothing to edit yet.
    std::vector<RComponentDocument*> m_Edited;

private:
    std::unique_ptr<RComponentDocument> Answer(RComponentDocument* component)
    {
        // The request is noted before the answer is made, so a cancelled browser still counts as
        // having been asked.
        m_Edited.push_back(component);
        return m_Choose ? m_Choose() : nullptr;
    }
};

// These two are globals because the dialog is made through a plain function pointer, which can
// carry no reference to the test.
RColor g_Pick;
RColor g_Offered;

// The colour dialog: offers what it was given, picks g_Pick, cancels without one.
class RPickingDialog : public RColorDialogInterfaceImp
{
public:
    int DoModal(CWnd*, unsigned int) override
    {
        // The offered colour has to be saved before the pick overwrites m_Color, which serves as
        // both input and result.
        g_Offered = m_Color;
        if (g_Pick.GetKind() == EColorKind::kNone)
            return IDCANCEL;
        m_Color = g_Pick;
        return IDOK;
    }
};

// On success the caller owns the reference that QueryInterface took. On failure nobody holds the
// dialog, so AddRef and Release take the count up and down again and leave the disposal to
// Release.
bool CreatePickingDialog(unsigned long id, void** out)
{
    auto* dialog = new RPickingDialog;
    if (dialog->QueryInterface(id, out))
        return true;
    dialog->AddRef();
    dialog->Release();
    return false;
}

class PanelCommandsTest : public CorvaneViewTestOf<RBrowsingView>
{
protected:
    void SetUp() override
    {
        CorvaneViewTestOf<RBrowsingView>::SetUp();
        Project();
        // The hook is application-wide, not part of the fixture, so it stays in place for other
        // tests until TearDown clears it.
        RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = &CreatePickingDialog;
    }
    void TearDown() override
    {
        RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = nullptr;
        // The pick outlives a test as well. An empty RColor makes the next dialog cancel unless
        // that test sets its own colour.
        g_Pick = RColor();
        CorvaneViewTestOf<RBrowsingView>::TearDown();
    }

    // The browser will answer a new component of the type.
    void Choose(const char* type)
    {
        // The lambda runs later, at each browser call, and makes a new component each time. It
        // keeps the bare pointer to the type name, so the name must outlive it, as a string
        // literal does.
        m_View.m_Choose = [this, type]
        {
            return (*m_Manager)
                .CreateNewComponent(RMBCString(type), &PanelDocument(), nullptr,
                                    RComponentAttributes::GetDefaultComponentAttributes(RMBCString(type)),
                                    RRealVectorRect(RRealRect(0, 0, 100, 100)), 0);
        };
    }

    // As a menu sends it: through the document to its project and panel.
    void Send(YCommandId id) { m_Document.GetRCommandMap()->DispatchCommand(id, &m_Document, true); }
    // Runs the updater without the command itself. The tests dereference m_Enabled, so they rely
    // on the updater having set it.
    RRecordingCommandUI UpdateOf(YCommandId id)
    {
        RRecordingCommandUI ui(id);
        m_Document.GetRCommandMap()->DispatchUpdate(ui, &m_Document);
        return ui;
    }

    // Null when the panel has no border; the pointer stays the panel document's, not the caller's.
    RComponentDocument* Border() { return ComponentOf(PanelView().GetBorderView()); }
    RComponentDocument* Backdrop() { return ComponentOf(PanelView().GetBackdropView()); }
    static RComponentDocument* ComponentOf(RComponentView* view)
    {
        return view != nullptr ? view->GetComponentDocument() : nullptr;
    }
    // Borders and backdrops are ordinary entries of this collection, so the count shows whether
    // one was replaced or merely added on top.
    std::size_t ComponentCount() { return PanelDocument().GetComponentCollection().Count(); }
};

TEST_F(PanelCommandsTest, TheFirstBorderIsNewAndLaterOnesReplaceItEachUndoable)
{
    Choose("Border");
    Send(kChooseBorder);
    RComponentDocument* first = Border();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_View.m_Edited.back(), nullptr);
    EXPECT_EQ(Undo().GetUndoStringId(), 5710);
    // The browser's answer measures 100 by 100, so a match with the useable area shows that the
    // command resized it.
    EXPECT_EQ(first->GetBoundingRect(), PanelView().GetUseableArea(false)) << "fitted to the panel";

    Send(kChooseBorder);
    EXPECT_EQ(m_View.m_Edited.back(), first) << "the browser edits the panel's border";
    RComponentDocument* second = Border();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(ComponentCount(), 1u);
    // A first border is recorded under 5710 and a replacement under 5810, so the undo text tells
    // the two cases apart.
    EXPECT_EQ(Undo().GetUndoStringId(), 5810);

    // Undo must bring back the very same object, not a copy, so the step has to keep the replaced
    // border alive while it is off the panel.
    Undo().UndoAction();
    EXPECT_EQ(Border(), first);
    Undo().UndoAction();
    EXPECT_EQ(Border(), nullptr);
    EXPECT_EQ(ComponentCount(), 0u);
}

TEST_F(PanelCommandsTest, TheDefaultBorderIsANewStep)
{
    // No answer was set with Choose, so the browser would give null here; the border must come
    // from the command itself.
    Send(kAddBorder);
    ASSERT_NE(Border(), nullptr);
    EXPECT_EQ(Undo().GetUndoStringId(), 5710);
    Undo().UndoAction();
    EXPECT_EQ(ComponentCount(), 0u);
}

TEST_F(PanelCommandsTest, ABackdropCoversThePanelAndCanBeDeleted)
{
    EXPECT_FALSE(*UpdateOf(kDeleteBackdrop).m_Enabled);
    Choose("Backdrop");
    Send(kChooseBackdrop);
    RComponentDocument* backdrop = Backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(Undo().GetUndoStringId(), 5716);
    const RRealRect panel = PanelView().GetUseableArea(false);
    // The edges are compared one by one because a backdrop may reach past the panel, whereas a
    // border has to match it exactly.
    const RRealRect covered = backdrop->GetBoundingRect();
    EXPECT_LE(covered.left, panel.left);
    EXPECT_LE(covered.top, panel.top);
    EXPECT_GE(covered.right, panel.right);
    EXPECT_GE(covered.bottom, panel.bottom);

    // The second choice replaces the first backdrop, which is recorded under 5816 instead of 5716.
    Send(kChooseBackdrop);
    EXPECT_EQ(Undo().GetUndoStringId(), 5816);
    EXPECT_TRUE(*UpdateOf(kDeleteBackdrop).m_Enabled);
    Send(kDeleteBackdrop);
    EXPECT_EQ(Backdrop(), nullptr);
    // The deletion is the latest step, so a single undo brings the second backdrop back.
    Undo().UndoAction();
    EXPECT_NE(Backdrop(), nullptr);
}

TEST_F(PanelCommandsTest, ACancelledBrowserOrColourDialogChangesNothing)
{
    Send(kChooseBorder);
    Send(kChooseBackdrop);
    Send(kBackgroundColor);
    // Both browsers were opened and asked, which shows that the commands ran and were cancelled,
    // not that they were disabled.
    EXPECT_EQ(m_View.m_Edited.size(), 2u);
    EXPECT_EQ(Undo().CountUndoableActions(), 0);
    EXPECT_EQ(ComponentCount(), 0u);
}

TEST_F(PanelCommandsTest, TheChosenBackgroundColourIsOneStep)
{
    const RColor before = PanelView().GetBackgroundColor();
    g_Pick = RColor(RSolidColor(0, 128, 255));
    Send(kBackgroundColor);
    // g_Offered was filled when the dialog opened, so it still holds the colour from before the
    // change.
    EXPECT_EQ(g_Offered, before) << "the dialog starts with the panel's colour";
    EXPECT_EQ(PanelView().GetBackgroundColor(), g_Pick);
    EXPECT_EQ(Undo().CountUndoableActions(), 1);
    Undo().UndoAction();
    EXPECT_EQ(PanelView().GetBackgroundColor(), before);
}

TEST_F(PanelCommandsTest, ARecordThatForbidsBordersDisablesBothBorderCommands)
{
    EXPECT_TRUE(*UpdateOf(kChooseBorder).m_Enabled);
    EXPECT_TRUE(*UpdateOf(kAddBorder).m_Enabled);
    EXPECT_TRUE(*UpdateOf(kChooseBackdrop).m_Enabled);

    // The three commands were enabled under the fixture's own project, so the difference below
    // comes from the restriction in this record.
    RProjInfo record = MakeRecord(4, 6);
    record.m_Restrictions = kNoBorders;
    auto project = std::make_unique<RRecordingProject>(&m_Document, RProjectParams(0, 0, 0, record));
    project->Initialize(&Printer(), 0, false);
    m_Document.SetProject(std::move(project));
    EXPECT_FALSE(*UpdateOf(kChooseBorder).m_Enabled);
    EXPECT_FALSE(*UpdateOf(kAddBorder).m_Enabled);
    EXPECT_TRUE(*UpdateOf(kChooseBackdrop).m_Enabled);
}
TEST_F(PanelCommandsTest, TheUnavailableCommandAlwaysSaysSo)
{
    // Each string becomes its own number, for example 6620 gives "#6620", so the message can be
    // checked without depending on the wording in the resources.
    const RStringSource oldStrings =
        SetStringSource([](YResourceId id) { return RMBCString(("#" + std::to_string(id)).c_str()); });
    std::vector<RMBCString> told;
    const RAlertMessageSink previous = SetMessageBoxSink(
        [&told](const RMessageBoxRequest& request)
        {
            told.push_back(request.text);
            return kAlertOk;
        });
    Send(kUnavailable);
    Send(kUnavailable);
    // The sink refers to the local list and must be removed before that list goes out of scope.
    // Both replacements are undone before the check, so other tests see the usual ones.
    SetMessageBoxSink(previous);
    SetStringSource(oldStrings);
    EXPECT_EQ(told, (std::vector<RMBCString>{RMBCString("#6620"), RMBCString("#6620")}));
}

TEST_F(PanelCommandsTest, ReapplyingTheRecordKeepsACustomLabelsOwn)
{
    RProjInfo record = MakeLabelRecord(3, 4, 2.5f, 1.5f);
    record.m_ProjectType = kCustomLabelType;
    // Twelve panels match the 3 columns by 4 rows of the layout, so a record reloaded from
    // elsewhere would show in any of the three numbers.
    record.m_PanelCount = 12;
    auto project = std::make_unique<RRecordingProject>(&m_Document, RProjectParams(kCustomLabelType, 0, 0, record));
    project->Initialize(&Printer(), 0, false);
    // The reference is taken before the pointer is moved away. It stays valid because the move
    // hands over ownership and leaves the object where it is.
    RProject& made = *project;
    m_Document.SetProject(std::move(project));

    // After this command the type, the layout and the panel count must still be those given above,
    // not values looked up for the type.
    Send(kReapplyProjectInfo);
    EXPECT_EQ(made.GetProjectType(), kCustomLabelType);
    EXPECT_EQ(made.GetProjInfo().m_Layout.m_Columns, 3);
    EXPECT_EQ(made.GetProjInfo().m_Layout.m_Rows, 4);
    EXPECT_EQ(made.GetPanelCount(), 12);
}
} // namespace
