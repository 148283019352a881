#include "editors/headline/RHeadlineFont.h"

#include "framework/application/RApplicationGlobals.h"
#include "platform/controls/ControlDefs.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A dialog that holds the font panel and counts its notifications.
class RPanelHost : public CDialog
{
public:
    // The editor's template, whose grid needs its window class.
    RPanelHost() : CDialog(RHeadlineDlg::kTemplateId) { RGridCtrlBase::RegisterWindowClass(); }
    int m_nNotifications = 0;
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

BEGIN_MESSAGE_MAP(RPanelHost, CDialog)
ON_MESSAGE(UM_HEADLINE_FONT_CHANGED, &RPanelHost::OnFontChanged)
END_MESSAGE_MAP()

class HeadlineFontTest : public RHeadlineEditorFixture
{
protected:
    HeadlineFontTest() { RApplication::m_gsApplicationGlobals.m_FontList = "Sans|Serif"; }
    ~HeadlineFontTest() override { RApplication::m_gsApplicationGlobals.m_FontList.Empty(); }

    // Runs the step with the panel open inside the host, loaded from data.
    void WithPanel(const RHeadlineData& data, const std::function<void(RPanelHost&, RHeadlineFont&)>& step)
    {
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(RMBCString("Headline"));
        std::unique_ptr<RHeadlineInterface> headline = Headline(*component);
        headline->SetHeadlineData(data);
        m_Runner.Queue(RHeadlineDlg::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   RHeadlineFont panel;
                                   ASSERT_TRUE(panel.Create(RHeadlineFont::kTemplateId, &dialog));
                                   EXPECT_EQ(gHeadlineFontCombo, panel.GetDlgItem(1002));
                                   panel.LoadFrom(headline.get());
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
        bool enabled[4];
    };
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
    data.fontStyle = 2;
    data.justification = 1;
    WithPanel(data,
              [](RPanelHost& host, RHeadlineFont& panel)
              {
                  EXPECT_EQ(panel.SendDlgItemMessage(1004, BM_GETCHECK), LRESULT(BST_CHECKED));
                  EXPECT_EQ(panel.SendDlgItemMessage(1003, BM_GETCHECK), LRESULT(0));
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

                  panel.GetDlgItem(1003)->SendMessage(BM_CLICK);
                  panel.GetDlgItem(1003)->SendMessage(BM_CLICK);
                  EXPECT_EQ(host.m_nNotifications, 3);

                  panel.GetDlgItem(1006)->SendMessage(BM_CLICK); // already centred
                  EXPECT_EQ(host.m_nNotifications, 3);
                  panel.GetDlgItem(1008)->SendMessage(BM_CLICK);
                  EXPECT_EQ(host.m_nNotifications, 4);
              });
}
} // namespace
