/*
 * Checks that RWinColorDlg takes its dialog from the factory function in the application globals,
 * and falls back to the platform colour dialog when there is no factory or it refuses. A small
 * reference-counted dialog stands in for the program's own and records its flags and lifetime in
 * globals, while the platform dialog is driven by scripts queued before DoModal. A factory has to
 * be set before the RWinColorDlg is constructed, and the fixture clears it afterwards. The last
 * tests need no dialog: they check the static helpers that build, classify and rewrite gradients.
 */
#include "framework/graphics/RWinColorDlg.h"

#include "framework/application/RApplicationGlobals.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The program's implementation for the test: it picks a set colour, and
// counts what it was asked and how many of it live.
int g_Living = 0;
unsigned g_LastFlags = 0;
// Doubles as the script for the answer: a colour of kind kNone, which is what RColor() gives,
// makes the dialog cancel.
RColor g_Pick;

class RPickingDialog : public RColorDialogInterfaceImp
{
public:
    RPickingDialog() { ++g_Living; }
    int DoModal(CWnd*, unsigned int flags) override
    {
        g_LastFlags = flags;
        // Cancelling returns before m_Color is written, so the colour set by the caller survives.
        if (g_Pick.GetKind() == EColorKind::kNone)
            return IDCANCEL;
        m_Color = g_Pick;
        return IDOK;
    }

protected:
    // Protected, so that the object can only go through Release and never through a plain delete
    // or as a local variable.
    ~RPickingDialog() override { --g_Living; }
};

// A new dialog holds no references; a successful QueryInterface takes the first one and hands it
// to the caller.
bool CreatePickingDialog(unsigned long id, void** out)
{
    auto* dialog = new RPickingDialog;
    if (dialog->QueryInterface(id, out))
        return true;
    // After a refusal the count is still zero. Raising it to one and releasing it again is what
    // deletes the object, as the destructor is out of reach here.
    dialog->AddRef();
    dialog->Release();
    return false;
}

bool RefuseEveryDialog(unsigned long, void**)
{
    return false;
}

class WinColorDlgTest : public dialog_test::RDialogFixture
{
protected:
    ~WinColorDlgTest() override
    {
        // The application globals outlive each test, so a factory left here would also serve the
        // tests that expect the platform dialog.
        RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = nullptr;
        g_Pick = RColor();
    }
    // The platform dialog will choose green and confirm, or cancel.
    void QueueGreen(int button)
    {
        Runner().Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(0, 160, 0))).Click(button));
    }
};

const RColor kStart(RSolidColor(10, 20, 30));

struct PickCase
{
    const char* name;
    RColor pick;
    int answer;
    bool solid;
};

class WinColorDlgPickTest : public WinColorDlgTest, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(WinColorDlgPickTest, TheFactorysDialogPicksTheColour)
{
    RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = &CreatePickingDialog;
    g_Pick = GetParam().pick;
    {
        // The factory already runs in the constructor, which is why one dialog lives before
        // DoModal. The inner block ends the RWinColorDlg before the final count is checked.
        RWinColorDlg dialog(nullptr, 7);
        EXPECT_EQ(g_Living, 1);
        dialog.SetColor(kStart);
        EXPECT_EQ(dialog.DoModal(), GetParam().answer);
        EXPECT_EQ(g_LastFlags, 7u);
        // A cancelled dialog must still report the colour it was given. As kStart is solid, the
        // cancelled case expects solid as well.
        const RColor expected = GetParam().answer == IDOK ? GetParam().pick : kStart;
        EXPECT_EQ(dialog.SelectedColor(), expected);
        EXPECT_EQ(dialog.IsSelectedColorSolid(), GetParam().solid);
        EXPECT_EQ(dialog.SelectedSolidColor(), expected.GetSolidColor(0.0f));
    }
    EXPECT_EQ(g_Living, 0) << "the last reference deleted it";
}

INSTANTIATE_TEST_SUITE_P(Picks, WinColorDlgPickTest,
                         ::testing::Values(PickCase{"solid", RColor(RSolidColor(200, 100, 0)), IDOK, true},
                                           PickCase{"gradient",
                                                    RColor::Gradient(EGradientType::kLinear, 1.0f,
                                                                     {{0.0f, RSolidColor(0, 0, 0)},
                                                                      {1.0f, RSolidColor(255, 255, 255)}}),
                                                    IDOK, false},
                                           PickCase{"cancelled", RColor(), IDCANCEL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinColorDlgTest, WithoutAFactoryThePlatformDialogPicks)
{
    RWinColorDlg cancelled(nullptr, 0);
    cancelled.SetColor(kStart);
    // The script does change the colour to green before it cancels, so an unchanged result shows
    // that the choice was dropped.
    QueueGreen(IDCANCEL);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.SelectedColor(), kStart);

    RWinColorDlg kept(nullptr, 0);
    kept.SetColor(kStart);
    Runner().Queue(kColorDialogName, RDialogScript().Click(IDOK));
    EXPECT_EQ(kept.DoModal(), IDOK);
    EXPECT_EQ(kept.SelectedColor(), kStart) << "the dialog starts from the colour set";

    RWinColorDlg chosen(nullptr, 0);
    chosen.SetColor(RColor(kColorBlack));
    QueueGreen(IDOK);
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.SelectedColor(), RColor(RSolidColor(0, 160, 0)));
    EXPECT_TRUE(chosen.IsSelectedColorSolid());
}

TEST_F(WinColorDlgTest, AFactoryThatRefusesLeavesThePlatformDialog)
{
    // The refusal comes as a false return with the out pointer untouched, so RWinColorDlg cannot
    // rely on that pointer being set.
    RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = &RefuseEveryDialog;
    RWinColorDlg dialog(nullptr, 0);
    QueueGreen(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.SelectedColor(), RColor(RSolidColor(0, 160, 0)));
}

TEST_F(WinColorDlgTest, TheFactoryAsksForTheColourDialogInterface)
{
    RPickingDialog* dialog = new RPickingDialog;
    void* out = nullptr;
    // A refused query must not count a reference; otherwise the AddRef below would answer 3
    // instead of 2.
    EXPECT_FALSE(dialog->QueryInterface(kColorDialogInterfaceId + 1, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(dialog->QueryInterface(kColorDialogInterfaceId, &out));
    // Callers cast the void pointer straight back to the interface, so it has to hold the address
    // of that base, which may differ from the object's own.
    EXPECT_EQ(out, static_cast<RColorDialogInterface*>(dialog));
    EXPECT_EQ(dialog->AddRef(), 2u);
    EXPECT_EQ(dialog->Release(), 1u);
    // The last Release deletes the dialog, so it must not be used after this.
    EXPECT_EQ(dialog->Release(), 0u);
    EXPECT_EQ(g_Living, 0);
}
} // namespace

// Types 1 and 2 are radial and 3 and 4 linear; odd ones have two stops and even ones three, with
// the first colour repeated at the end. Reversing swaps the two colours, so type 4 turns from red,
// white, red into white, red, white. GetGradientInfoType finds the type again from the kind and
// the stops, and gives 0 for a solid colour.
TEST(RWinColorDlgGradients, ReadyGradientsTakeTheirKindStopsAndDirection)
{
    const RSolidColor red(255, 0, 0), white(kColorWhite);
    struct Case
    {
        int type;
        bool reverse;
        EGradientType kind;
        std::vector<RSolidColor> stops;
    };
    const std::vector<Case> cases = {
        {1, false, EGradientType::kRadial, {red, white}},
        {1, true, EGradientType::kRadial, {white, red}},
        {2, false, EGradientType::kRadial, {red, white, red}},
        {3, false, EGradientType::kLinear, {red, white}},
        {4, true, EGradientType::kLinear, {white, red, white}},
    };
    for (const Case& test : cases)
    {
        // The trace joins both parameters in one number: type 4 reversed shows as 41.
        SCOPED_TRACE(test.type * 10 + int(test.reverse));
        const RColor gradient = RWinColorDlg::ColorToWhite(red, test.type, 0.5f, test.reverse);
        EXPECT_EQ(gradient.GetGradientType(), test.kind);
        EXPECT_FLOAT_EQ(gradient.GetGradientAngle(), 0.5f);
        std::vector<RSolidColor> colors;
        for (const RGradientStop& stop : gradient.GetGradientStops())
            colors.push_back(stop.color);
        EXPECT_EQ(colors, test.stops);
        EXPECT_EQ(RWinColorDlg::GetGradientInfoType(gradient), test.type);
    }
    EXPECT_EQ(RWinColorDlg::GetGradientInfoType(RColor(red)), 0);
}

TEST(RWinColorDlgGradients, NewGradientInfoKeepsTheTwoColours)
{
    const RSolidColor red(255, 0, 0), blue(0, 0, 255);
    RColor color = RColor::Gradient(EGradientType::kRadial, 0, {{0, red}, {0.5f, blue}, {1, red}});
    RWinColorDlg::SetGradientInfo(color, 3, 1.0f, false);
    EXPECT_EQ(color, RColor::Gradient(EGradientType::kLinear, 1.0f, {{0, red}, {1, blue}}));
    // Works on the result of the call before: red and blue are read from its two stops, swapped by
    // the reversal, and the new first one, blue, is repeated at the end.
    RWinColorDlg::SetGradientInfo(color, 4, -1.0f, true);
    EXPECT_EQ(color, RColor::Gradient(EGradientType::kLinear, -1.0f, {{0, blue}, {0.5f, red}, {1, blue}}));

    RColor solid(red);
    // A solid colour has no two stops to keep, so it is left unchanged and not turned into a
    // gradient.
    RWinColorDlg::SetGradientInfo(solid, 3, 1.0f, false);
    EXPECT_EQ(solid, RColor(red));
}
