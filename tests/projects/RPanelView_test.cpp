/*
 * Checks how a panel's view draws, prints, edits and stores the components placed on it. Much of
 * it concerns the choice between printing a panel directly and painting it into a bitmap that is
 * then copied to the page. The printing cases build a project with MakePanels, put components on a
 * panel with Add, and call RenderPanel or NeedsFullPanelBitmap with a surface that records what
 * reaches it. Surface and panel can share one log, which shows the order of bitmap and frame. The
 * chunk cases write a panel to memory and read it back, whole or damaged.
 */
#include "projects/RPanelView.h"

#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/documents/RPaneDocument.h"
#include "framework/menus/RPopupMenu.h"
#include "framework/storage/RBufferStream.h"
#include "framework/views/RStandaloneView.h"
#include "framework/views/RView.h"
#include "platform/gdi/SysColors.h"
#include "projects/RPanel.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Component rectangles are in these units, so a 4 x 2 inch panel measures 5760 x 2880.
constexpr float kInch = 1440.0f;

// A printer page that keeps the bitmaps copied onto it, in order with the
// frames the panel draws on it.
class RPageSurface : public RRecordingSurface
{
public:
    // With printing set to false the same class stands for a screen. The log may be null, and
    // otherwise it must outlive the surface, which only borrows it.
    RPageSurface(int dpi, std::vector<std::string>* log, bool printing = true)
        : RRecordingSurface(printing), m_Dpi(dpi), m_pLog(log)
    {
    }

    // Just the two rectangles are kept, and the bitmap's pixels are not looked at. The source
    // rectangle tells the size of the bitmap and the destination tells where it lands on the page.
    void DrawBitmap(HBITMAP, const RIntRect& source, const RIntRect& destination) override
    {
        m_Sources.push_back(source);
        m_Destinations.push_back(destination);
        if (m_pLog != nullptr)
            m_pLog->push_back("bitmap");
    }
    // The resolution reported here has to agree with the transform given to the view, so the cases
    // use the same number for both.
    RIntSize GetDPI() override { return RIntSize(m_Dpi, m_Dpi); }

    // Entries with the same index in these two lists belong to the same copy.
    std::vector<RIntRect> m_Sources;
    std::vector<RIntRect> m_Destinations;

private:
    int m_Dpi;
    std::vector<std::string>* m_pLog;
};

// A panel that notes on which surface its frame is drawn.
class RFrameNotingPanel : public RPanel
{
public:
    using RPanel::RPanel;

    // The call goes on to the base class after it is noted, so the frame is still drawn as in a
    // plain RPanel.
    void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override
    {
        m_FrameSurfaces.push_back(&surface);
        if (m_pLog != nullptr)
            m_pLog->push_back("frame");
        RPanel::RenderFrame(surface, transform, rect);
    }

    // These pointers are for comparing addresses. A surface made for a single drawing may be gone
    // by the time a case looks at the list.
    std::vector<RDrawingSurface*> m_FrameSurfaces;
    std::vector<std::string>* m_pLog = nullptr;
};

class RFrameNotingProject : public RProject
{
public:
    using RProject::RProject;

    // Overriding the creation step puts noting panels into an otherwise ordinary project, and it
    // is what makes the cast in Panel valid.
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        return new RFrameNotingPanel(index, printer, this, GetDocument(), flag);
    }
    RFrameNotingPanel& Panel(int index) { return static_cast<RFrameNotingPanel&>(*GetPanel(index)); }
};

// An editing view that shows 1440 pixels per inch, so its units are pixels.
class RInchView : public RView
{
public:
    using RView::RView;
    RIntSize GetDPI() const override { return RIntSize(1440, 1440); }
};

// Maps panel units to device pixels. At 300 dpi the factor is 300 / 1440, so a 4 inch width of
// 5760 units becomes 1200 pixels.
R2dTransform AtDpi(int dpi)
{
    R2dTransform transform;
    transform.PostScale(static_cast<float>(dpi) / kInch, static_cast<float>(dpi) / kInch);
    return transform;
}

// The casts cut fractions off. 8.5 x 11 inches at 200 dpi gives exactly 1700 x 2200.
RIntRect DeviceRect(float widthInches, float heightInches, int dpi)
{
    return RIntRect(0, 0, static_cast<LONG>(widthInches * static_cast<float>(dpi)),
                    static_cast<LONG>(heightInches * static_cast<float>(dpi)));
}

// Turns the rectangle about its own centre by an angle in radians, so the centre stays where it
// was.
RRealVectorRect Turned(const RRealRect& rect, float angle)
{
    RRealVectorRect frame(rect);
    const RRealPoint centre = rect.GetCenterPoint();
    frame.m_Transform.PostRotateAboutPoint(centre.x, centre.y, angle);
    // The transform was changed directly, so the bounding rectangle has to be brought up to date
    // before the frame is used.
    frame.UpdateBoundingRect();
    return frame;
}

// The move and the two lines take one point each, while close and end take none. That is why five
// operators go with three points.
RClippingPath Triangle()
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, kPathLine, kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (RIntPoint p : {RIntPoint(0, 0), RIntPoint(10, 0), RIntPoint(0, 10)})
        points.Append(p);
    RPath path;
    path.Define(operators, points);
    path.SetPathSize(10, 10);
    return RClippingPath(path);
}

class PanelViewTest : public EdgeToEdgeProjectTest
{
public:
    // Public for the cases' lambdas.
    ~PanelViewTest() override { m_Projects.clear(); }

    // An ASSERT macro needs a function returning void, and a failure leaves this helper but not
    // the case that called it.
    static void SetPreference(const RMBCString& name, std::uint32_t value)
    {
        ASSERT_TRUE(RCorvaneUserPreferences().SetLongValue(name, value));
    }

    // Sizes are in inches. The project is really an RFrameNotingProject, which is why some cases
    // may cast the returned reference back to that type.
    RProject& MakePanels(float width, float height, int panels = 1)
    {
        RProjInfo record = MakeRecord(width, height);
        record.m_PanelCount = static_cast<std::uint16_t>(panels);
        return MakeProject<RFrameNotingProject>(record);
    }

    std::unique_ptr<RComponentDocument> Make(const char* type, const RRealRect& rect,
                                             std::uint32_t uniqueId = 0)
    {
        // The unique id goes into the attributes before the component exists, because the view
        // looks at the id at the moment the component joins a panel.
        RComponentAttributes attributes = RComponentAttributes::GetDefaultComponentAttributes(type);
        attributes.SetUniqueId(uniqueId);
        std::unique_ptr<RComponentDocument> component =
            m_Servers->CreateNewComponent(type, nullptr, nullptr, attributes, RRealVectorRect(rect), 0);
        EXPECT_NE(component, nullptr) << type;
        return component;
    }

    static RComponentDocument* Add(RPanel& panel, std::unique_ptr<RComponentDocument> component)
    {
        // The plain pointer is taken before the move, which empties the unique_ptr. It stays
        // usable for as long as the panel's document keeps the component.
        RComponentDocument* added = component.get();
        panel.GetPanelView()->GetRDocument()->AddComponent(std::move(component));
        return added;
    }

    std::unique_ptr<RComponentDocument> TurnedImage()
    {
        auto image = Make("Image", RRealRect(0, 0, kInch, kInch));
        // The frame is a one inch square centred on (1440, 1440), turned by 0.3 radians. Other
        // cases rely on that size and angle.
        image->SetFrame(Turned(RRealRect(720, 720, 2160, 2160), 0.3f));
        return image;
    }

    // As a member of this class it is destroyed before the inherited m_Projects. The destructor
    // therefore empties that list first, while the servers behind the projects' components still
    // exist.
    ScopedServers m_Servers;
};

TEST_F(PanelViewTest, TheServersAreThere)
{
    // The cases below create their images, borders, headlines and groups through these servers, so
    // a failure here explains failures further down.
    ASSERT_GE(m_Servers.Loaded(), 3);
}

TEST_F(PanelViewTest, ScreenRenderingNeverGoesThroughTheBitmap)
{
    // The run without a preference comes first because a value stays once it is set. Even 1, which
    // forces the bitmap on a printer, must change nothing on a screen.
    for (const std::optional<std::uint32_t> preference :
         {std::optional<std::uint32_t>(), std::optional(1u), std::optional(2u)})
    {
        if (preference)
            SetPreference(RCorvaneUserPreferences::kFullPanelBitmapPrinting, *preference);
        RProject& project = MakePanels(4, 2);
        RPanel& panel = *project.GetPanel(0);
        Add(panel, TurnedImage());
        RPageSurface screen(96, nullptr, false);
        panel.GetPanelView()->RenderPanel(screen, AtDpi(96), DeviceRect(4, 2, 96), nullptr);
        EXPECT_FALSE(panel.GetPanelView()->NeedsFullPanelBitmap(screen, AtDpi(96)));
        EXPECT_EQ(panel.GetPanelView()->GetFullPanelBitmapCount(), 0);
        EXPECT_TRUE(screen.m_Sources.empty());
    }
}

TEST_F(PanelViewTest, ThePreferenceForcesOrForbidsTheBitmap)
{
    const struct
    {
        // 1 forces the bitmap even for a plain border and 2 forbids it even for a turned image.
        // With 3, or with nothing stored, the contents decide.
        std::optional<std::uint32_t> preference;
        bool turnedPhoto;
        bool expected;
    } cases[] = {
        // The store keeps a value once set: the cases without one come first.
        {std::nullopt, false, false}, {std::nullopt, true, true}, {2u, true, false}, {1u, false, true},
        {3u, false, false},           {3u, true, true},
    };
    for (const auto& c : cases)
    {
        if (c.preference)
            SetPreference(RCorvaneUserPreferences::kFullPanelBitmapPrinting, *c.preference);
        RProject& project = MakePanels(4, 2);
        RPanel& panel = *project.GetPanel(0);
        if (c.turnedPhoto)
            Add(panel, TurnedImage());
        else
            Add(panel, Make("Border", RRealRect(0, 0, 4 * kInch, 2 * kInch)));
        RPageSurface page(300, nullptr);
        panel.GetPanelView()->RenderPanel(page, AtDpi(300), DeviceRect(4, 2, 300), nullptr);
        const int preference = c.preference ? static_cast<int>(*c.preference) : 0;
        EXPECT_EQ(panel.GetPanelView()->GetFullPanelBitmapCount(), c.expected ? 1 : 0)
            << preference << " " << c.turnedPhoto;
        // The view's own counter and the copies that arrive at the page must agree, so a bitmap
        // that was made but not copied would fail here.
        EXPECT_EQ(page.m_Sources.size(), c.expected ? 1u : 0u) << preference << " " << c.turnedPhoto;
    }
}

TEST_F(PanelViewTest, AutomaticModeAsksOfEveryPanelWhatItHolds)
{
    const struct
    {
        const char* what;
        // The fixture is passed in, so the lambdas capture nothing, but they can then reach only
        // its public members.
        std::function<void(PanelViewTest&, RPanel&)> put;
        bool expected;
    } cases[] = {
        {"nothing", [](PanelViewTest&, RPanel&) {}, false},
        {"an upright image",
         [](PanelViewTest& t, RPanel& p) { Add(p, t.Make("Image", RRealRect(0, 0, 720, 720))); }, false},
        {"a turned image", [](PanelViewTest& t, RPanel& p) { Add(p, t.TurnedImage()); }, true},
        {"a clipped image",
         [](PanelViewTest& t, RPanel& p)
         {
             RComponentDocument* image = Add(p, t.Make("Image", RRealRect(0, 0, 720, 720)));
             // The interface is held in a local variable while the reference cast from it is in
             // use.
             auto edit = image->GetInterface(kEditImageInterfaceId);
             static_cast<REditImageInterface&>(*edit).SetClipPath(Triangle());
         },
         true},
        {"a turned image in a group",
         [](PanelViewTest& t, RPanel& p)
         {
             auto group = t.Make("Group", RRealRect(0, 0, 2 * kInch, 2 * kInch));
             // The turned image sits one level down, so a check of the panel's direct components
             // alone would miss it.
             group->AddComponent(t.TurnedImage());
             Add(p, std::move(group));
         },
         true},
        {"an upright image in a turned group",
         [](PanelViewTest& t, RPanel& p)
         {
             auto group = t.Make("Group", RRealRect(0, 0, 2 * kInch, 2 * kInch));
             // Here the image's own frame is upright and the turn comes from the group around it.
             // The answer must take in the frames of the parents too.
             group->SetFrame(Turned(RRealRect(0, 0, 2 * kInch, 2 * kInch), 0.5f));
             group->AddComponent(t.Make("Image", RRealRect(0, 0, 720, 720)));
             Add(p, std::move(group));
         },
         true},
        {"a plain headline",
         [](PanelViewTest& t, RPanel& p) { Add(p, t.Make("Headline", RRealRect(0, 0, 2880, 720))); }, false},
        {"a headline with a graded face",
         [](PanelViewTest& t, RPanel& p)
         {
             RComponentDocument* headline = Add(p, t.Make("Headline", RRealRect(0, 0, 2880, 720)));
             auto face = headline->GetInterface(kHeadlineInterfaceId);
             auto& access = static_cast<RHeadlineInterface&>(*face);
             access.SetFaceColor(
                 RColor::Gradient(EGradientType::kLinear, 0.0f,
                                  {{0.0f, RSolidColor(kColorBlack)}, {1.0f, RSolidColor(kColorWhite)}}));
             access.ApplyChanges();
         },
         true},
        // The page takes the shadow as a picture of its own bounds.
        {"a border with a soft shadow",
         [](PanelViewTest& t, RPanel& p)
         {
             RComponentDocument* border = Add(p, t.Make("Border", RRealRect(0, 0, 2880, 1440)));
             // The settings come as a copy, so the change has no effect until they are handed
             // back.
             RSoftShadowSettings shadow = border->GetShadowSettings();
             shadow.on = true;
             border->SetShadowSettings(shadow);
         },
         false},
        {"a graded frame fill",
         [](PanelViewTest& t, RPanel& p)
         {
             RComponentDocument* border = Add(p, t.Make("Border", RRealRect(0, 0, 2880, 1440)));
             border->SetFrameFillColor(
                 RColor::Gradient(EGradientType::kRadial, 0.0f,
                                  {{0.0f, RSolidColor(kColorBlack)}, {1.0f, RSolidColor(kColorWhite)}}));
         },
         true},
        {"a graded pane",
         [](PanelViewTest&, RPanel& p)
         {
             // The gradient belongs to the panel's background and the panel holds no component, so
             // looking through the components alone would not find it.
             p.GetPanelView()->SetBackgroundColor(
                 RColor::Gradient(EGradientType::kLinear, 0.0f,
                                  {{0.0f, RSolidColor(kColorBlack)}, {1.0f, RSolidColor(kColorWhite)}}));
         },
         true},
    };
    for (const auto& c : cases)
    {
        // A new project for each case keeps the contents of earlier ones out of the answer.
        RProject& project = MakePanels(4, 2, 2);
        ASSERT_EQ(project.GetPanelCount(), 2);
        c.put(*this, *project.GetPanel(1));
        RPageSurface page(300, nullptr);
        // The other panel decides for the first one, which holds nothing.
        EXPECT_EQ(project.GetPanel(0)->GetPanelView()->NeedsFullPanelBitmap(page, AtDpi(300)), c.expected)
            << c.what;
        EXPECT_EQ(project.GetPanel(1)->GetPanelView()->NeedsFullPanelBitmap(page, AtDpi(300)), c.expected)
            << c.what;
    }
}

TEST_F(PanelViewTest, APanelPrintedTurnedOnTheSheetTurnsItsImagesToo)
{
    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    Add(panel, Make("Image", RRealRect(0, 0, 720, 720)));
    RPageSurface page(300, nullptr);
    R2dTransform turned = AtDpi(300);
    // A quarter turn in the print transform is enough to change the answer, though the image and
    // its frame are the same in both calls.
    turned.PreRotateAboutPoint(0, 0, 3.14159265f / 2);
    EXPECT_FALSE(panel.GetPanelView()->NeedsFullPanelBitmap(page, AtDpi(300)));
    EXPECT_TRUE(panel.GetPanelView()->NeedsFullPanelBitmap(page, turned));
}

TEST_F(PanelViewTest, APrintRunDecidesOnceForAllItsPanels)
{
    RProject& project = MakePanels(4, 2, 2);
    RPageSurface page(300, nullptr);
    RPanelView& first = *project.GetPanel(0)->GetPanelView();
    {
        // The run needs a name: it lasts until the closing brace, whereas an unnamed object would
        // end with its own statement.
        const RFullPanelBitmapRun run(&project);
        EXPECT_FALSE(first.NeedsFullPanelBitmap(page, AtDpi(300)));
        Add(*project.GetPanel(1), TurnedImage());
        // The first answer of the run still holds, although the image added since would call for a
        // bitmap. Panels of one print run are thus treated alike.
        EXPECT_FALSE(project.GetPanel(1)->GetPanelView()->NeedsFullPanelBitmap(page, AtDpi(300)));
    }
    // After the run the contents are looked at again, and the turned image on the second panel now
    // counts for the first.
    EXPECT_TRUE(first.NeedsFullPanelBitmap(page, AtDpi(300)));
}

TEST_F(PanelViewTest, TheBitmapIsCappedAt200DotsPerInchOr300ForHighResolutionPhotos)
{
    const struct
    {
        int printerDpi;
        bool hiRes;
        // The bitmap takes the printer's resolution or the cap, whichever is lower. A 600 dpi page
        // gets 1700 x 2200 pixels at 200 dpi, stretched over 5100 x 6600, and a 150 dpi printer
        // stays at 150.
        int bitmapDpi;
    } cases[] = {{600, false, 200}, {600, true, 300}, {300, false, 200}, {300, true, 300}, {150, false, 150}};
    for (const auto& c : cases)
    {
        SetPreference(RCorvaneUserPreferences::kFullPanelBitmapPrinting, RPanelView::kAlwaysFullPanelBitmap);
        // Both settings are written for each case because values stay stored between the cases of
        // the loop.
        SetPreference(RCorvaneUserPreferences::kHiResPhoto, c.hiRes ? 1 : 0);
        RProject& project = MakePanels(8.5f, 11.0f);
        RPanel& panel = *project.GetPanel(0);
        RPageSurface page(c.printerDpi, nullptr);
        const RIntRect sheet = DeviceRect(8.5f, 11.0f, c.printerDpi);
        panel.GetPanelView()->RenderPanel(page, AtDpi(c.printerDpi), sheet, nullptr);
        ASSERT_EQ(page.m_Sources.size(), 1u) << c.printerDpi;
        EXPECT_EQ(page.m_Sources[0], DeviceRect(8.5f, 11.0f, c.bitmapDpi)) << c.printerDpi << " " << c.hiRes;
        EXPECT_EQ(page.m_Destinations[0], sheet) << c.printerDpi;
    }
}

TEST_F(PanelViewTest, TheBitmapCoversOnlyThePanelInsideTheUpdateBand)
{
    SetPreference(RCorvaneUserPreferences::kFullPanelBitmapPrinting, RPanelView::kAlwaysFullPanelBitmap);
    RProject& project = MakePanels(8.5f, 11.0f);
    RPanelView& view = *project.GetPanel(0)->GetPanelView();
    RPageSurface page(600, nullptr);
    // The lower half of the sheet, reaching past the panel's right edge.
    view.RenderPanel(page, AtDpi(600), RIntRect(0, 3300, 6000, 6600), nullptr);
    ASSERT_EQ(page.m_Sources.size(), 1u);
    // At 600 dpi the panel is 5100 pixels wide, so the band is cut from 6000 to 5100. The part
    // left, 5100 x 3300, shrinks by 600 / 200 = 3 to 1700 x 1100, and the bitmap starts at its own
    // corner, not at the band's place on the sheet.
    EXPECT_EQ(page.m_Sources[0], RIntRect(0, 0, 1700, 1100));
    EXPECT_EQ(page.m_Destinations[0], RIntRect(0, 3300, 5100, 6600));
}

TEST_F(PanelViewTest, TheFrameIsDrawnOnThePrinterAfterTheBitmapAndNeverInsideIt)
{
    SetPreference(RCorvaneUserPreferences::kFullPanelBitmapPrinting, RPanelView::kAlwaysFullPanelBitmap);
    auto& project = static_cast<RFrameNotingProject&>(MakePanels(4, 2));
    std::vector<std::string> log;
    RFrameNotingPanel& panel = project.Panel(0);
    panel.m_pLog = &log;
    RPageSurface page(300, &log);
    panel.GetPanelView()->RenderPanel(page, AtDpi(300), DeviceRect(4, 2, 300), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"bitmap", "frame"}));
    ASSERT_EQ(panel.m_FrameSurfaces.size(), 1u);
    // Being drawn on the page itself shows that the frame did not go into the bitmap, where it
    // would have had the lower resolution.
    EXPECT_EQ(panel.m_FrameSurfaces[0], &page);
}

TEST_F(PanelViewTest, AnUpdateRectangleMissingThePanelDrawsOnlyTheFrame)
{
    SetPreference(RCorvaneUserPreferences::kFullPanelBitmapPrinting, RPanelView::kAlwaysFullPanelBitmap);
    auto& project = static_cast<RFrameNotingProject&>(MakePanels(4, 2));
    std::vector<std::string> log;
    project.Panel(0).m_pLog = &log;
    RPageSurface page(300, &log);
    // At 300 dpi the panel covers 1200 x 600 pixels, so a rectangle starting at (2000, 2000) lies
    // clear of it. The forced preference must not produce an empty bitmap.
    project.Panel(0).GetPanelView()->RenderPanel(page, AtDpi(300), RIntRect(2000, 2000, 2500, 2500), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"frame"}));
    EXPECT_EQ(project.Panel(0).GetPanelView()->GetFullPanelBitmapCount(), 0);
}

TEST_F(PanelViewTest, APanelIsCentredAlongAnAxisOnlyWhereItFitsWithAQuarterInchEachSide)
{
    // The editing view has to exist before the project is made, since the panel's view takes it as
    // its parent.
    RInchView editing(&m_Document, nullptr);
    RProject& project = MakePanels(8, 10);
    RPanel& panel = *project.GetPanel(0);
    ASSERT_EQ(panel.GetPanelView()->GetParentView(), &editing);
    const RIntRect content(100, 50, 100 + 8 * 1440, 50 + 10 * 1440);
    // The content starts at (100, 50) and not at zero, so an offset that is forgotten or applied
    // twice would show in the results.
    panel.SetThirdRect(content);
    const RIntRect frame = panel.GetFrameRect();
    const struct
    {
        // 8 inches plus a quarter inch on each side makes 8.5, the narrowest window that centres.
        float windowInches;
        bool centred;
    } cases[] = {{8.4f, false}, {8.5f, true}, {8.6f, true}, {12.0f, true}};
    for (const auto& c : cases)
    {
        // Too short to centre the 10 inch height.
        editing.SetViewportSize(RIntSize(static_cast<LONG>(c.windowInches * kInch), 5 * 1440));
        // The scroll bars may not stand at zero even after this, so their positions are added back
        // to the corner before comparing.
        editing.ScrollTo(0, 0);
        const RRealPoint corner = RRealPoint(0, 0) * panel.GetPanelView()->GetViewTransform();
        const auto scrolledX = static_cast<float>(editing.GetHorizontalScrollBar().GetPosition());
        const auto scrolledY = static_cast<float>(editing.GetVerticalScrollBar().GetPosition());
        // The free space is halved and the content's left edge of 100 taken off. For 8.5 inches
        // that is (12240 - 11520) / 2 - 100 = 260.
        const float x = c.centred ? (c.windowInches * kInch - 8 * kInch) / 2 - 100 : 0.0f;
        EXPECT_NEAR(corner.x + scrolledX, x + static_cast<float>(frame.left), 0.5f) << c.windowInches;
        EXPECT_NEAR(corner.y + scrolledY, static_cast<float>(frame.top), 0.5f) << c.windowInches;
    }
    // Printing places nothing.
    R2dTransform printing;
    panel.GetPanelView()->ApplyTransform(printing, false, true);
    EXPECT_EQ(RRealPoint(0, 0) * printing, RRealPoint(0, 0));
}

TEST_F(PanelViewTest, BordersAndBackdropsAreFittedAsTheyJoinAndTheBannerHeadlineActivates)
{
    const RRealRect panelRect(0, 0, 4 * kInch, 2 * kInch);
    const struct
    {
        const char* type;
        std::uint32_t id;
        std::int32_t category;
        // To cover a panel 4 inches wide the square backdrop grows to 4 x 4 inches. Centred on the
        // 2 inch height, it reaches from -1 to 3 inches. Category 11 and the Backgrounds type are
        // stretched to the panel instead, and the border with the ordinary id 7 stays as it was
        // made.
        RRealRect expected;
    } cases[] = {
        {"Border", RPanelView::kBorderUniqueId, 0, panelRect},
        // A square backdrop covers the wide panel, centred.
        {"Backdrop", RPanelView::kBackdropUniqueId, 0, RRealRect(0, -kInch, 4 * kInch, 3 * kInch)},
        {"Backdrop", RPanelView::kBackdropUniqueId, 11, panelRect},
        {"Backgrounds", RPanelView::kBackdropUniqueId, 0, panelRect},
        {"Border", 7, 0, RRealRect(100, 100, 100 + kInch, 100 + kInch)},
    };
    for (const auto& c : cases)
    {
        RProjInfo record = MakeRecord(4, 2);
        record.m_Category = c.category;
        RProject& project = MakeProject<RProject>(record);
        RPanel& panel = *project.GetPanel(0);
        RComponentDocument* added =
            Add(panel, Make(c.type, RRealRect(100, 100, 100 + kInch, 100 + kInch), c.id));
        EXPECT_EQ(added->GetBoundingRect(), c.expected) << c.type << " " << c.id << " " << c.category;
    }

    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    RComponentDocument* border =
        Add(panel, Make("Border", RRealRect(0, 0, 1, 1), RPanelView::kBorderUniqueId));
    // The border is pushed out of place so that the next step has something to put right: the
    // banner headline joining must fit it again.
    border->Offset(500, 500);
    const int before = panel.GetPanelView()->GetInvalidateCount();
    Add(panel, Make("Headline", RRealRect(0, 0, 2880, 720), RPanelView::kBannerHeadlineUniqueId));
    EXPECT_EQ(border->GetBoundingRect(), panelRect);
    EXPECT_GT(panel.GetPanelView()->GetInvalidateCount(), before);
}

// An editing view that counts the fits it was asked for.
class RFittingView : public RStandaloneView
{
public:
    // The base class is not called, so the zoom itself stays as it is and just the requests are
    // counted.
    void ZoomToFitPanel() override { ++m_Fits; }
    int m_Fits = 0;
};

TEST_F(PanelViewTest, ActivatingAPanelFitsTheEditingViewToIt)
{
    RFittingView editing;
    // The view is tied to the document before the panels are made, so that they find it as their
    // parent.
    editing.Associate(&m_Document);
    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    ASSERT_EQ(panel.GetPanelView()->GetParentView(), &editing);
    // Making the project may already have asked for fits, so the case compares with a starting
    // value and not with zero.
    const int before = editing.m_Fits;
    panel.Activate();
    EXPECT_EQ(editing.m_Fits, before + 1);
    Add(panel, Make("Headline", RRealRect(0, 0, 2880, 720), RPanelView::kBannerHeadlineUniqueId));
    EXPECT_EQ(editing.m_Fits, before + 2);
    // A headline without the banner id must not activate the panel, so the count stays the same.
    Add(panel, Make("Headline", RRealRect(0, 0, 2880, 720)));
    EXPECT_EQ(editing.m_Fits, before + 2);
    // The editing view is a local variable and ends before the fixture does. The projects go first
    // because their panels have it as their parent.
    m_Projects.clear();
}

TEST_F(PanelViewTest, RestoredScalesScaleAndMoveComponentsButNotSpecialHeadlines)
{
    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    RComponentDocument* image = Add(panel, Make("Image", RRealRect(100, 100, 300, 400)));
    RComponentDocument* turned = Add(panel, TurnedImage());
    RComponentDocument* special = Add(panel, Make("SpecialHeadline", RRealRect(100, 100, 300, 400)));
    const RRealPoint turnedCentre = turned->GetFrame().GetCenterPoint();
    // A coordinate is multiplied by the scale and then moved: x gives 100 * 2 + 10 = 210 and 300 *
    // 2 + 10 = 610, y gives 100 * 0.5 + 20 = 70 and 400 * 0.5 + 20 = 220.
    panel.ScaleContents(YFloatPair{10, 20}, YFloatPair{2, 0.5f}, 0);
    EXPECT_EQ(image->GetBoundingRect(), RRealRect(210, 70, 610, 220));
    EXPECT_EQ(special->GetBoundingRect(), RRealRect(100, 100, 300, 400));
    // A turned one keeps its turn; its centre moves as a point would.
    float turn = 0, sx = 0, sy = 0;
    turned->GetFrame().m_Transform.Decompose(turn, sx, sy);
    EXPECT_NEAR(turn, 0.3f, 1e-5f);
    EXPECT_NEAR(turned->GetFrame().GetCenterPoint().x, turnedCentre.x * 2 + 10, 0.01f);
    EXPECT_NEAR(turned->GetFrame().GetCenterPoint().y, turnedCentre.y * 0.5f + 20, 0.01f);
    // The scale works along the image's own sides, not along the axes of the panel. Otherwise
    // uneven factors would skew a turned image.
    EXPECT_NEAR(turned->GetSize().width, 2 * kInch, 0.01f);
    EXPECT_NEAR(turned->GetSize().height, 0.5f * kInch, 0.01f);
}

TEST_F(PanelViewTest, TheBackgroundIsThePanesColourElseTheWindowColour)
{
    RProject& project = MakePanels(4, 2);
    RPanelView& view = *project.GetPanel(0)->GetPanelView();
    // No colour has been set yet, so the answer comes from the system's current window colour and
    // not from a fixed value.
    EXPECT_EQ(view.GetBackgroundColor(), RColor(RSolidColor(GetSysColor(COLOR_WINDOW))));
    view.SetBackgroundColor(RColor(RSolidColor(1, 2, 3)));
    EXPECT_EQ(view.GetBackgroundColor(), RColor(RSolidColor(1, 2, 3)));
    EXPECT_EQ(view.GetSize(), RRealSize(4 * kInch, 2 * kInch));
    EXPECT_EQ(view.GetUseableArea(false), RRealRect(0, 0, 4 * kInch, 2 * kInch));
}

TEST_F(PanelViewTest, TheContextMenuHoldsTheEditingCommands)
{
    RProject& project = MakePanels(4, 2, 2);
    for (int p = 0; p < project.GetPanelCount(); ++p)
    {
        const std::unique_ptr<RPopupMenu> menu = project.GetPanel(p)->GetPanelView()->GetContextMenu();
        ASSERT_TRUE(menu->IsValid());
        // A command missing from the menu has a negative index, so 0 or more means that it is
        // there.
        for (YCommandId command :
             {kCutCommand, kCopyCommand, kPasteCommand, kDeleteCommand, kSelectAllCommand})
            EXPECT_GE(menu->GetPopup().GetIndexFromCommand(command), 0) << command;
    }
}

TEST_F(PanelViewTest, EditingAComponentOnAPanelIsOneStepOfTheProjectsDocument)
{
    RProject& project = MakePanels(4, 2);
    RPanelView& view = *project.GetPanel(0)->GetPanelView();
    RComponentDocument* headline = Add(*project.GetPanel(0), Make("Headline", RRealRect(0, 0, 2880, 720)));
    ASSERT_TRUE(view.CallEditComponent(headline, kActivateByCommand, RRealPoint()));
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
    // Editing puts another component in the headline's place, and this one belongs to the same
    // panel document.
    ASSERT_NE(view.GetActiveComponent(), headline);
    EXPECT_EQ(view.GetActiveComponent()->GetParentDocument(), view.GetRDocument());
    m_Document.GetUndoManager().UndoAction();
    // Undo must bring back the very same object, not an equal copy, which is why the pointers are
    // compared.
    EXPECT_EQ(view.GetZOrderState().front()->GetComponentDocument(), headline);
}

TEST_F(PanelViewTest, EachItemPrintsItsComponentsAndThePage)
{
    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    const int items = panel.GetPrintItemCount();
    Add(panel, Make("Image", RRealRect(0, 0, 720, 720)));
    Add(panel, Make("Headline", RRealRect(0, 0, 720, 720)));
    // For each item the page counts as one and each component as one more, so two components make
    // three times the count of the empty panel.
    EXPECT_EQ(panel.GetPrintItemCount(), items * 3);
}

TEST_F(PanelViewTest, EverySelectedItemCountsForPrintingAndNoOther)
{
    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    panel.SetItemCount(3);
    const int items = panel.GetPrintItemCount();
    ASSERT_GE(panel.GetItemInfos().Count(), 2);
    // A stored file may keep an item selected that its sheet no longer shows.
    panel.GetItemInfos()[0].m_Active = 0;
    // Whether an item is active plays no part in the count. Its selection state alone decides, as
    // the next check shows.
    EXPECT_EQ(panel.GetPrintItemCount(), items);
    panel.GetItemInfos()[1].m_State = RIInfo::kNotSelected;
    EXPECT_EQ(panel.GetPrintItemCount(), items - 1);
}

class PanelChunkTest : public PanelViewTest
{
protected:
    std::vector<std::uint8_t> WritePanel(const RPanel& panel)
    {
        RBufferStream stream;
        {
            // The second argument opens the storage for writing with 1, while ReadPanel passes 0
            // to read. The inner block ends the storage before the buffer is copied.
            RChunkStorage storage(stream, 1);
            storage.AddChunk(RProject::kPanelChunkTag);
            panel.Write(storage);
            // Leaves the panel's chunk again, which has to happen before the storage is closed.
            storage.SelectParentChunk();
            storage.Close();
        }
        return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
    }

    static void ReadPanel(RPanel& panel, const std::vector<std::uint8_t>& bytes)
    {
        RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        RChunkStorage storage(stream, 0);
        RChunkStorage::RChunkSearcher found = storage.Start(RProject::kPanelChunkTag, 0);
        ASSERT_FALSE(found.End());
        // Exceptions from damaged data pass through to the caller, and the damage case depends on
        // that.
        panel.Read(storage, 0, 0);
    }

    static std::vector<RMBCString> Types(RPanel& panel)
    {
        std::vector<RMBCString> types;
        // The names come in stacking order, so comparing two lists checks the order of the
        // components as well as their types.
        for (RComponentView* view : panel.GetPanelView()->GetZOrderState())
            types.push_back(view->GetComponentDocument()->GetComponentType());
        return types;
    }
};

TEST_F(PanelChunkTest, ThePanelsComponentsAndPaneTravelInItsChunk)
{
    RProject& source = MakePanels(4, 2);
    RPanel& written = *source.GetPanel(0);
    Add(written, Make("Image", RRealRect(10, 20, 730, 740)));
    Add(written, Make("Headline", RRealRect(0, 0, 2880, 720), RPanelView::kBannerHeadlineUniqueId));
    written.GetPanelView()->SetBackgroundColor(RColor(RSolidColor(9, 8, 7)));

    RProject& target = MakePanels(4, 2);
    RPanel& read = *target.GetPanel(0);
    // The target starts with a selected border, so reading has to replace contents and clear the
    // selection, not just add to an empty panel. The pointer must not be used after ReadPanel.
    RComponentDocument* old = Add(read, Make("Border", RRealRect(0, 0, 100, 100)));
    read.GetPanelView()->GetSelection()->Select(old);
    ReadPanel(read, WritePanel(written));

    EXPECT_EQ(Types(read), (std::vector<RMBCString>{"Image", "Headline"}));
    EXPECT_EQ(read.GetPanelView()->GetZOrderState()[0]->GetComponentDocument()->GetBoundingRect(),
              RRealRect(10, 20, 730, 740));
    EXPECT_EQ(read.GetPanelView()->GetBackgroundColor(), RColor(RSolidColor(9, 8, 7)));
    // Nothing still points at the border that went.
    EXPECT_TRUE(read.GetPanelView()->GetSelection()->IsEmpty());
    // Writing the panel that was read must give the same bytes, which also covers stored values
    // that have no check of their own above.
    EXPECT_EQ(WritePanel(read), WritePanel(written));
}

TEST_F(PanelChunkTest, DamagedViewDataFailsAndLeavesThePanelAlone)
{
    RProject& project = MakePanels(4, 2);
    RPanel& panel = *project.GetPanel(0);
    Add(panel, Make("Border", RRealRect(0, 0, 100, 100)));
    // The stored bytes serve as a picture of the panel's state, against which each failed read is
    // compared.
    const std::vector<std::uint8_t> before = WritePanel(panel);

    const std::function<void(RChunkStorage&)> damages[] = {
        // A component whose record is foreign bytes.
        [](RChunkStorage& storage)
        {
            RPaneView(nullptr, nullptr).Write(storage);
            storage.AddChunk(kComponentDataTag);
            storage.AddChunk(kComponentTag);
            storage << std::uint32_t(0xDEADBEEF) << std::uint32_t(7);
            // Two chunks were opened, so two steps lead back to the panel's chunk, where the
            // remaining fields are written.
            storage.SelectParentChunk();
            storage.SelectParentChunk();
        },
        // No component data at all.
        [](RChunkStorage& storage) { RPaneView(nullptr, nullptr).Write(storage); },
        // No pane record.
        [](RChunkStorage& storage)
        {
            storage.AddChunk(kComponentDataTag);
            storage.SelectParentChunk();
        },
    };
    for (const auto& damage : damages)
    {
        RBufferStream stream;
        {
            RChunkStorage storage(stream, 1);
            storage.AddChunk(RProject::kPanelChunkTag);
            storage.SetCurrentChunkCurrentDataVersion(RProject::kPanelDataVersion);
            damage(storage);
            // These fields follow the view data in the chunk. With them in place the chunk does
            // not simply stop behind the damaged part.
            storage << std::uint32_t(1) << std::uint32_t(1) << std::uint32_t(1) << std::uint32_t(0);
            storage << 1.0f << 1.0f << 2.0f << 2.0f << std::uint8_t(1) << 0.0f << 0.0f << std::uint8_t(0)
                    << std::uint8_t(0);
            storage.SelectParentChunk();
            storage.Close();
        }
        const std::vector<std::uint8_t> bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
        EXPECT_ANY_THROW(ReadPanel(panel, bytes));
        // The same panel goes through the whole loop, so a change left by one failed read would
        // also show in the next round.
        EXPECT_EQ(WritePanel(panel), before);
    }
}

} // namespace
