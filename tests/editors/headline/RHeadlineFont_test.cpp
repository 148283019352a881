/*
 * Tests the headline font panel inside a host dialog that counts the change messages it receives.
 * WithPanel makes a headline component, opens the host with a queued script, creates the panel in
 * it, loads the headline and hands both windows to the test's own step. The steps then drive the
 * controls by id and look at enabled states, check marks, notification counts or drawn pixels. The
 * list of faces is a global of the application, set before the panel is created and emptied after
 * each test. The last test swaps the program's resources while the host is open and has to put
 * them back itself.
 */
#include "editors/headline/RHeadlineFont.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/config/DefaultFont.h"
#include "framework/core/ErrorCodes.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// A dialog that holds the font panel and counts its notifications.
class RPanelHost : public CDialog
{
public:
    // The editor's template, whose grid needs its window class.
    RPanelHost() : CDialog(RHeadlineDlg::kTemplateId) { RGridCtrlBase::RegisterWindowClass(); }
    // Goes up by one for each message, so a step can tell a change that notified from one that
    // stayed silent.
    int m_nNotifications = 0;
    // The sender's id from the latest message; the tests expect the panel's template id here.
    WPARAM m_LastWParam = 0;

protected:
    LRESULT OnFontChanged(const MSG& message)
    {
        ++m_nNotifications;
        m_LastWParam = message.wParam;
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

// Without this entry the panel's message would never reach the counter and the expected counts
// would stay at zero.
BEGIN_MESSAGE_MAP(RPanelHost, CDialog)
ON_MESSAGE(UM_HEADLINE_FONT_CHANGED, &RPanelHost::OnFontChanged)
END_MESSAGE_MAP()

class HeadlineFontTest : public RHeadlineEditorFixture
{
protected:
    // Faces are separated by a bar and keep their order in the box, so Sans is index 0 and Serif
    // is index 1 in the tests below.
    HeadlineFontTest() { RApplication::m_gsApplicationGlobals.m_FontList = "Sans|Serif"; }
    ~HeadlineFontTest() override { RApplication::m_gsApplicationGlobals.m_FontList.Empty(); }

    // Runs the step with the panel open inside the host, loaded from data.
    void WithPanel(const RHeadlineData& data, const std::function<void(RPanelHost&, RHeadlineFont&)>& step)
    {
        // The component is declared before the interface made from it, so it is destroyed after
        // it. Both outlive the panel, which is given the raw interface pointer.
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(RMBCString("Headline"));
        std::unique_ptr<RHeadlineInterface> headline = Headline(*component);
        headline->SetHeadlineData(data);
        m_Runner.Queue(RHeadlineDlg::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   RHeadlineFont panel;
                                   // A fatal assertion leaves only this lambda; the script still
                                   // goes on to End, so the modal loop does not hang.
                                   ASSERT_TRUE(panel.Create(RHeadlineFont::kTemplateId, &dialog));
                                   // The global combo pointer is set as long as the panel's window
                                   // exists and is null again once the window is destroyed, as
                                   // checked below.
                                   EXPECT_EQ(gHeadlineFontCombo, panel.GetDlgItem(1002));
                                   panel.LoadFrom(headline.get());
                                   // The cast holds because the dialog opened for this script is
                                   // the RPanelHost created below.
                                   step(static_cast<RPanelHost&>(dialog), panel);
                                   panel.DestroyWindow();
                                   EXPECT_EQ(gHeadlineFontCombo, nullptr);
                               })
                           .End(IDCANCEL));
        RPanelHost host;
        host.DoModal();
    }
};

TEST_F(HeadlineFontTest, JustificationButtonsFollowTheDirectionAndTheShape)
{
    struct Case
    {
        int direction;
        int shapeKind;
        // Entry i belongs to the button with id 1005 + i, which is also the button for
        // justification value i.
        bool enabled[4];
    };
    // Shape 1 leaves only the second button usable. Directions 4 and 6 disable all four, and the
    // direction wins: with direction 6 and shape 1 even the second button is off.
    const Case cases[] = {
        {0, 0, {true, true, true, true}},     {0, 2, {true, true, true, true}},
        {0, 1, {false, true, false, false}},  {4, 0, {false, false, false, false}},
        {6, 1, {false, false, false, false}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.direction << " " << test.shapeKind);
        RHeadlineData data;
        data.textDirection = test.direction;
        data.shapeKind = test.shapeKind;
        WithPanel(
            data,
            [&](RPanelHost&, RHeadlineFont& panel)
            {
                for (int index = 0; index < 4; ++index)
                    EXPECT_EQ(panel.GetDlgItem(1005 + index)->IsWindowEnabled() != FALSE, test.enabled[index])
                        << index;
            });
    }
}

TEST_F(HeadlineFontTest, TheSameFaceSendsNothingAndAStyleToggleAlwaysSends)
{
    RHeadlineData data;
    data.fontName = "Serif";
    // Style value 2 checks button 1004 and leaves 1003 clear; the picture test below uses value 1
    // for button 1003. The two buttons thus stand for separate bits.
    data.fontStyle = 2;
    data.justification = 1;
    WithPanel(data,
              [](RPanelHost& host, RHeadlineFont& panel)
              {
                  EXPECT_EQ(panel.SendDlgItemMessage(1004, BM_GETCHECK), LRESULT(BST_CHECKED));
                  EXPECT_EQ(panel.SendDlgItemMessage(1003, BM_GETCHECK), LRESULT(0));
                  // CB_SETCURSEL does not make a combo box send CBN_SELCHANGE, so the helper sends
                  // that command to the panel itself, as a user's choice would.
                  const auto selectFace = [&](int index)
                  {
                      panel.SendDlgItemMessage(1002, CB_SETCURSEL, WPARAM(index));
                      panel.SendMessage(WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE),
                                        LPARAM(panel.GetDlgItem(1002)->GetSafeHwnd().id));
                  };
                  selectFace(1); // Serif, as loaded
                  EXPECT_EQ(host.m_nNotifications, 0);
                  selectFace(0);
                  EXPECT_EQ(host.m_nNotifications, 1);
                  EXPECT_EQ(host.m_LastWParam, WPARAM(RHeadlineFont::kTemplateId));

                  // Two clicks bring the style back to its loaded value, yet each one notifies:
                  // the count goes from 1 to 3.
                  panel.GetDlgItem(1003)->SendMessage(BM_CLICK);
                  panel.GetDlgItem(1003)->SendMessage(BM_CLICK);
                  EXPECT_EQ(host.m_nNotifications, 3);

                  // Justification 1 was loaded, and 1005 + 1 = 1006, so this click changes nothing
                  // and must stay silent.
                  panel.GetDlgItem(1006)->SendMessage(BM_CLICK); // already centred
                  EXPECT_EQ(host.m_nNotifications, 3);
                  // Value 3 differs from the loaded 1, so this click sends one message and the
                  // count becomes 4.
                  panel.GetDlgItem(1008)->SendMessage(BM_CLICK);
                  EXPECT_EQ(host.m_nNotifications, 4);
              });
}
} // namespace

namespace
{
TEST_F(HeadlineFontTest, AChangedFontListRefillsTheFacesAndKeepsTheChoice)
{
    RHeadlineData data;
    data.fontName = "Serif";
    WithPanel(data,
              [](RPanelHost&, RHeadlineFont& panel)
              {
                  CWnd* combo = panel.GetDlgItem(1002);
                  EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), LRESULT(2));
                  EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), LRESULT(1));
                  // Putting Mono in front moves Serif from index 1 to 2. A panel that kept the old
                  // index instead of the face name would now show Sans.
                  RApplication::m_gsApplicationGlobals.m_FontList = "Mono|Sans|Serif";
                  // Changing the global alone does not touch the box; this message makes the panel
                  // read the list again.
                  panel.SendMessage(WM_FONTCHANGE);
                  EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), LRESULT(3));
                  EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), LRESULT(2));
              });
}

// A new headline has no face and draws in the program's default one, which
// the box must show rather than the first face of the list.
TEST_F(HeadlineFontTest, AHeadlineWithoutAFaceShowsTheDefaultFace)
{
    const RMBCString fallback = GetDefaultFontName();
    ASSERT_FALSE(fallback.IsEmpty());
    // The default face sits between two others, so index 1 can be neither the first entry nor the
    // last one picked by accident. This list replaces the one from the fixture's constructor and
    // must be in place before the panel is made.
    RApplication::m_gsApplicationGlobals.m_FontList = RMBCString("Aardvark|") + fallback + RMBCString("|Zebra");
    WithPanel(RHeadlineData(),
              [](RPanelHost&, RHeadlineFont& panel)
              { EXPECT_EQ(panel.GetDlgItem(1002)->SendMessage(CB_GETCURSEL), LRESULT(1)); });
}

TEST_F(HeadlineFontTest, EachButtonShowsItsCellOfTheStyleStrip)
{
    RWindowsImageList strip;
    ASSERT_TRUE(
        strip.Create(RHeadlineFont::kImageStrip, RHeadlineFont::kImageWidth, RHeadlineFont::kImageMask));
    // The highest cell compared below is 8, so the strip needs at least nine.
    ASSERT_GE(strip.GetCellCount(), 9);
    const SIZE cell = strip.GetCellSize();
    // The cell drawn alone, masked onto the button face.
    const auto cellPixels = [&](int index)
    {
        // The target starts in the button face colour, so pixels the mask leaves out match the
        // background of a real button.
        const RMemoryTarget target(cell.cx, cell.cy, GetSysColor(COLOR_BTNFACE));
        strip.Draw(target.dc(), 0, 0, index, RWindowsImageList::kDrawMasked);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < cell.cy; ++y)
            for (int x = 0; x < cell.cx; ++x)
                pixels.push_back(target.At(x, y));
        return pixels;
    };
    RHeadlineData data;
    // Style 1 and justification 3 check buttons 1003 and 1008, so the loop meets both pressed and
    // unpressed buttons.
    data.fontStyle = 1;
    data.justification = 3;
    WithPanel(data,
              [&](RPanelHost&, RHeadlineFont& panel)
              {
                  panel.GetDlgItem(1002)->SetFocus(); // no focus rectangle on a button
                  // Pairs of control id and strip cell. Cell 4 belongs to none of these buttons,
                  // so the cell cannot be worked out from the id by one fixed offset.
                  const std::pair<int, int> images[] = {{1003, 2}, {1004, 3}, {1005, 5},
                                                        {1006, 6}, {1007, 7}, {1008, 8}};
                  for (const auto& [id, index] : images)
                  {
                      SCOPED_TRACE(id);
                      CWnd* button = panel.GetDlgItem(id);
                      RECT client;
                      button->GetClientRect(&client);
                      // A checked button draws its picture one pixel further right and down.
                      const int shift = button->SendMessage(BM_GETCHECK) ? 1 : 0;
                      // The picture is centred and then moved back by one pixel. A client width of
                      // 24 and a cell width of 16 would give 12 - 8 - 1 = 3, or 4 when checked.
                      const int left = client.right / 2 - cell.cx / 2 - 1 + shift;
                      const int top = client.bottom / 2 - cell.cy / 2 - 1 + shift;
                      const std::vector<COLORREF> expected = cellPixels(index);
                      int black = 0;
                      for (int y = 0; y < cell.cy; ++y)
                          for (int x = 0; x < cell.cx; ++x)
                              if (expected[std::size_t(y * cell.cx + x)] == RGB(0, 0, 0))
                              {
                                  ++black;
                                  EXPECT_EQ(skin_test::PixelOf(button->GetSafeHwnd(), left + x, top + y),
                                            RGB(0, 0, 0))
                                      << x << "," << y;
                              }
                      // A cell without black pixels would pass the loop without a single
                      // comparison, so at least one is required.
                      EXPECT_GT(black, 0);
                  }
                  // Confirms that the shifted position was really used for these two buttons.
                  EXPECT_EQ(panel.SendDlgItemMessage(1003, BM_GETCHECK), LRESULT(1));
                  EXPECT_EQ(panel.SendDlgItemMessage(1008, BM_GETCHECK), LRESULT(1));
              });
}
} // namespace

namespace
{
TEST_F(HeadlineFontTest, WithoutItsStyleStripThePanelIsNotMade)
{
    // Resources of their own holding the panel's template and no strip.
    const HRSRC found = FindResource(m_Library, MAKEINTRESOURCE(RHeadlineFont::kTemplateId), RT_DIALOG);
    ASSERT_TRUE(found);
    const auto* bytes = static_cast<const std::byte*>(LockResource(LoadResource(m_Library, found)));
    ResourceLibraryBuilder resources;
    // Type id 5 is RT_DIALOG, the type the template was found under. Its bytes are copied into a
    // vector of their own for the builder.
    resources.Add(ResourceName::FromId(5), ResourceName::FromId(RHeadlineFont::kTemplateId),
                  std::vector<std::byte>(bytes, bytes + SizeofResource(m_Library, found)));
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // The swap happens inside the script, when the host is already
                               // open. The new resources hold only the panel's template, so the
                               // host could not be created from them.
                               ASSERT_TRUE(ModuleTable::RegisterProgramResources(resources.Write()));
                               AfxSetResourceHandle(AfxGetInstanceHandle());
                               // Zero stands for no exception, so a Create that returned normally
                               // would fail the comparison below.
                               YException raised = 0;
                               {
                                   // The inner scope destroys the panel before the global combo
                                   // pointer is checked, so the check covers what is left after a
                                   // failed creation.
                                   RHeadlineFont panel;
                                   try
                                   {
                                       panel.Create(RHeadlineFont::kTemplateId, &dialog);
                                   }
                                   catch (YException code)
                                   {
                                       raised = code;
                                   }
                               }
                               EXPECT_EQ(raised, kObjectNotCreated);
                               EXPECT_EQ(gHeadlineFontCombo, nullptr);
                               // The fixture's library becomes the resource source again and an
                               // empty one replaces the program's resources, so later tests do not
                               // find the reduced set.
                               AfxSetResourceHandle(HINSTANCE(m_Library.id));
                               ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write());
                           })
                       .End(IDCANCEL));
    RPanelHost host;
    host.DoModal();
}
} // namespace
