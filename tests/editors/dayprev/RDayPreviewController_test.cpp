/*
 * Drives the day dialog's preview from the cell's contents to the commit that writes them back.
 * The fixture hands the dialog a cell contents record, a fake cell service and a reference size;
 * building the controller then reshapes the preview control and fills a document with the cell's
 * text and, if there is one, a copy of its graphic. Tests set the contents and the cell rectangle
 * before they call Build, because construction reads them. Between rounds the controller goes
 * first and the dialog's window second, so that the next Build starts from a fresh control.
 */
#include "editors/dayprev/RDayPreviewController.h"

#include "editors/REditDayDialogs.h"
#include "editors/dayprev/RDayPreviewDocument.h"
#include "editors/dayprev/RDayPreviewView.h"
#include "framework/ScreenResolution.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/Rtf.h"
#include "platform/window/Messages.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kDay = 12;
// The rendering test compares pixels with this exact colour to tell the background from the text
// drawn over it.
const RSolidColor kCellFill(200, 220, 255);

// The calendar's cell service as a test sets it: one day's cell with its
// three areas, and a background that fills the whole cell.
class RFakeCell : public RCalendarQuery
{
public:
    bool IsFlagSet(int, std::uint32_t) const override { return false; }
    void SetFlag(int, std::uint32_t, bool) override {}
    // The upper third of the cell is for text and the rest for the picture. For the default cell,
    // 400 high from 60, the border lies at 60 + 400 / 3, about 193.3. The size is only recorded
    // and does not scale the answer, so tests know each area from the rectangle they set.
    RRealRect GetCellArea(int dayIndex, const RRealSize& size, int areaKind) const override
    {
        asked.push_back({dayIndex, size});
        switch (areaKind)
        {
        case kCellAreaText:
            return RRealRect(whole.left, whole.top, whole.right, whole.top + whole.Height() / 3);
        case kCellAreaPicture:
            return RRealRect(whole.left, whole.top + whole.Height() / 3, whole.right, whole.bottom);
        case kCellAreaWhole:
            return whole;
        default:
            return RRealRect();
        }
    }
    void RenderCellBackground(RDrawingSurface& surface, int dayIndex, const RRealSize& size,
                              const R2dTransform& transform) const override
    {
        asked.push_back({dayIndex, size});
        // Fill and pen changes are kept between Save and Restore so that they do not leak into
        // what is drawn after the background.
        surface.Save();
        surface.ResetPen();
        surface.SetFillColor(RColor(kCellFill));
        surface.FillRectangle(whole, transform);
        surface.Restore();
    }

    RRealRect whole = RRealRect(300, 60, 500, 460);
    // Mutable because the service's const methods write to it; it keeps the day and size of each
    // request in order of arrival.
    mutable std::vector<std::pair<int, RRealSize>> asked;
};

// The day dialog's inputs on a bare dialog: the test builds the preview.
class RBareDayDialog : public REditGenericDayDialog
{
public:
    RBareDayDialog() : REditGenericDayDialog(REditDailyDayDialog::kTemplateId, nullptr) {}
    // Calls the base further up and so skips the generic day dialog's own start-up, which leaves
    // the building of the preview to the test. The empty data exchange likewise keeps it from
    // looking for controls that the bare template lacks.
    BOOL OnInitDialog() override { return RBitmapBackDlg::OnInitDialog(); }

protected:
    void DoDataExchange(CDataExchange*) override {}
};

// A daily day dialog whose preview control 1019 sits at (20, 10), 120 by 90
// pixels, on a 96 pixels per inch screen unless a test says otherwise.
class DayPreviewTest : public testing::Test
{
protected:
    DayPreviewTest()
    {
        SetScreenResolution(SIZE{96, 96});
        m_Contents.dayIndex = kDay;
        m_Contents.text = RMBCString("Before");
        m_Dialog.SetCellContents(&m_Contents);
        m_Dialog.SetQuery(&m_Cell);
        m_Dialog.SetReferenceSize(RIntSize(2100, 1800));
    }
    ~DayPreviewTest() override
    {
        // The controller was built on the dialog and its control, so it goes while their window
        // still exists.
        m_pController.reset();
        if (m_Dialog.GetSafeHwnd())
            m_Dialog.DestroyWindow();
        SetScreenResolution(m_OldResolution);
    }

    void OpenDialog()
    {
        DialogTemplate dialog;
        dialog.style = WS_POPUP | WS_CAPTION;
        dialog.cx = 300;
        dialog.cy = 200;
        dialog.pointSize = 9;
        dialog.faceName = "DejaVu Sans";
        dialog.items = {
            MakeChildItem("Static", RDayPreviewController::kPreviewControl, 10, 10, 80, 60, SS_LEFT)};
        ASSERT_TRUE(m_Dialog.CreateIndirect(dialog));
        // The template's position is in dialog units, which depend on the font. Moving the control
        // to fixed pixels gives the shape tests exact numbers to start from.
        m_Dialog.GetDlgItem(RDayPreviewController::kPreviewControl)->MoveWindow(20, 10, 120, 90, FALSE);
    }
    // Opens the dialog only if no window exists. A controller from an earlier round should be
    // reset before this is called, since the new one is constructed before the assignment destroys
    // the old one.
    RDayPreviewController& Build()
    {
        if (!m_Dialog.GetSafeHwnd())
            OpenDialog();
        m_pController =
            std::make_unique<RDayPreviewController>(&m_Dialog, RDayPreviewController::kPreviewControl);
        return *m_pController;
    }
    RECT ControlRect() const
    {
        RECT rect{};
        CWnd* control = m_Dialog.GetDlgItem(RDayPreviewController::kPreviewControl);
        control->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, so both corners are converted to the
        // dialog's client area, in which the control was placed.
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        m_Dialog.ScreenToClient(&corners[0]);
        m_Dialog.ScreenToClient(&corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    // Hands the found interface over to the caller under its text type. Ownership is released only
    // once the cast has succeeded; otherwise the found object is freed here and the result is
    // null.
    static std::unique_ptr<RTextInterface> TextOf(RComponentView& view)
    {
        std::unique_ptr<RInterface> found = view.GetInterface(kTextInterfaceId);
        auto* text = dynamic_cast<RTextInterface*>(found.get());
        if (text != nullptr)
            found.release();
        return std::unique_ptr<RTextInterface>(text);
    }
    // Strips rich text down to its characters so that tests need not depend on the exact markup.
    // Paragraphs are joined without a separator, and text that cannot be read as RTF gives an
    // empty string.
    static std::u32string PlainOf(const RMBCString& rich)
    {
        const std::optional<RRtfDocument> document = ReadRtf(rich.ToStdString());
        std::u32string plain;
        if (document)
            for (const RRtfParagraph& paragraph : document->paragraphs)
                for (const RRtfRun& run : paragraph.runs)
                    plain += run.text;
        return plain;
    }

    // Initialised before the constructor's body sets 96 by 96, so it holds the resolution that was
    // in force before the test.
    SIZE m_OldResolution = GetScreenResolution();
    ScopedServers m_Servers;
    RCellContents m_Contents;
    RFakeCell m_Cell;
    // Declared after the contents and the cell service, to which it is given pointers, so it is
    // destroyed before them.
    RBareDayDialog m_Dialog;
    std::unique_ptr<RDayPreviewController> m_pController;
};

TEST_F(DayPreviewTest, TheControlTakesTheCellsShapeCentredWhereItWas)
{
    // The control starts at (20, 10), 120 x 90 pixels.
    const struct
    {
        const char* name;
        RRealRect cell;
        SIZE dpi;
        // The centre (80, 55) stays, up to a rounded pixel. A tall cell keeps the height: 90 / 2 =
        // 45 wide. The others keep the width: 120 / 3 = 40 high for the wide cell and 120 for the
        // square. At 144 pixels per inch down and 96 across, the square needs 120 * 144 / 96 = 180
        // pixels of height.
        RECT control;
    } cases[] = {
        {"tall: half as wide as high", RRealRect(300, 60, 400, 260), {96, 96}, {57, 10, 102, 100}},
        {"wide: the width stays, the height shrinks", RRealRect(0, 0, 300, 100), {96, 96}, {20, 35, 140, 75}},
        {"square: as high as wide", RRealRect(40, 40, 190, 190), {96, 96}, {20, -5, 140, 115}},
        {"square, more pixels down than across", RRealRect(40, 40, 190, 190), {96, 144}, {20, -35, 140, 145}},
    };
    for (const auto& c : cases)
    {
        SetScreenResolution(c.dpi);
        m_Cell.whole = c.cell;
        RDayPreviewController& preview = Build();
        const RECT control = ControlRect();
        EXPECT_EQ(control.left, c.control.left) << c.name;
        EXPECT_EQ(control.top, c.control.top) << c.name;
        EXPECT_EQ(control.right, c.control.right) << c.name;
        EXPECT_EQ(control.bottom, c.control.bottom) << c.name;
        // The whole cell fills the control's client area (the view has one
        // scale for both directions, so only on square pixels).
        if (c.dpi.cx != c.dpi.cy)
        {
            m_pController.reset();
            m_Dialog.DestroyWindow();
            continue;
        }
        // For the tall cell, 100 by 200 units fill 45 by 90 pixels, which is 0.45 pixel to the
        // unit, and the cell's corner (300, 60) has to land on the view's origin.
        const R2dTransform toDevice = preview.GetView()->GetViewTransform();
        const RRealPoint topLeft = RRealPoint(c.cell.left, c.cell.top) * toDevice;
        const RRealPoint bottomRight = RRealPoint(c.cell.right, c.cell.bottom) * toDevice;
        EXPECT_NEAR(topLeft.x, 0, 0.01f) << c.name;
        EXPECT_NEAR(topLeft.y, 0, 0.01f) << c.name;
        EXPECT_NEAR(bottomRight.x, float(c.control.right - c.control.left), 0.5f) << c.name;
        EXPECT_NEAR(bottomRight.y, float(c.control.bottom - c.control.top), 0.5f) << c.name;
        m_pController.reset();
        // Without a new window the next case would start from the control as this one reshaped it,
        // not from 120 by 90 at (20, 10).
        m_Dialog.DestroyWindow();
    }
    ASSERT_FALSE(m_Cell.asked.empty());
    EXPECT_EQ(m_Cell.asked.front().first, kDay);
    EXPECT_EQ(m_Cell.asked.front().second, RRealSize(2100, 1800)) << "areas are asked for the dialog's size";
}

TEST_F(DayPreviewTest, ACellWithoutWidthOrHeightLeavesTheControlAsItIs)
{
    // No width, no height, and neither: each would bring a zero into the ratio of the sides.
    for (const RRealRect& cell : {RRealRect(100, 100, 100, 300), RRealRect(100, 100, 300, 100), RRealRect()})
    {
        m_Cell.whole = cell;
        RDayPreviewController& preview = Build();
        const RECT control = ControlRect();
        EXPECT_EQ(control.left, 20);
        EXPECT_EQ(control.top, 10);
        EXPECT_EQ(control.right, 140);
        EXPECT_EQ(control.bottom, 100);
        // A cell without area gives no scale to work out, so the view keeps the neutral 1 to 1.
        EXPECT_EQ(preview.GetView()->GetCellScale(), RRealSize(1, 1));
        EXPECT_NE(preview.GetTextView(), nullptr) << "the text is still there to edit";
        m_pController.reset();
        m_Dialog.DestroyWindow();
    }
}

TEST_F(DayPreviewTest, ThePreviewShowsTheCellsBackgroundAndItsTextInTheTextArea)
{
    m_Contents.text = RMBCString("Www");
    // At 1600 by 1800 the cell is taller than wide, so the control keeps its 90 pixels of height
    // and becomes 80 wide. The text area is then the top 30 rows.
    m_Cell.whole = RRealRect(1440, 0, 3040, 1800);
    RDayPreviewController& preview = Build();
    const RECT control = ControlRect();
    const LONG width = control.right - control.left;
    const LONG height = control.bottom - control.top;
    RBitmapImage image;
    image.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        preview.GetView()->OnXRender(surface, RIntRect(0, 0, width, height));
        // The image is a local of the test, so the surface lets go of it before the pixels are
        // read.
        surface.ReleaseImage();
    }
    int fill = 0;
    int inkAbove = 0;
    int inkBelow = 0;
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
        {
            const RSolidColor pixel = image.GetPixelColor(x, y);
            // Every pixel that is not exactly the fill counts as ink, blended glyph edges
            // included, so a faint stray mark in the picture area fails the test as well.
            if (pixel == kCellFill)
                ++fill;
            else if (LONG(y) < height / 3)
                ++inkAbove;
            else
                ++inkBelow;
        }
    EXPECT_GT(fill, width * height / 2) << "the cell's background covers the control";
    EXPECT_GT(inkAbove, 0) << "the text shows in the text area";
    EXPECT_EQ(inkBelow, 0) << "nothing but the text is drawn on the background";
}

TEST_F(DayPreviewTest, ClicksKeysAndDropsChangeNothing)
{
    m_Cell.whole = RRealRect(0, 0, 300, 300);
    RDayPreviewController& preview = Build();
    RDayPreviewView& view = *preview.GetView();
    RComponentDocument* text = preview.GetTextView()->GetComponentDocument();
    const RRealVectorRect frame = text->GetFrame();
    const RMBCString before = TextOf(*preview.GetTextView())->GetText(kTextFlagRichText);
    // The square cell makes the control 120 by 120 pixels with the text in the top 40 rows, so
    // (40, 10) lies inside the text component. A click beside it would prove nothing.
    const LPARAM onText = MAKELPARAM(40, 10);
    for (UINT message :
         {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP})
        view.SendMessage(message, message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE ? MK_LBUTTON : 0,
                         onText);
    view.SendMessage(WM_CHAR, 'x', 0);
    EXPECT_TRUE(view.GetSelection()->GetSelectedComponents().empty());
    EXPECT_EQ(view.GetActiveComponent(), nullptr);
    EXPECT_EQ(text->GetFrame().m_BoundingRect, frame.m_BoundingRect);
    EXPECT_EQ(TextOf(*preview.GetTextView())->GetText(kTextFlagRichText), before);

    // Real component data, so that a refusal comes from the view and not from unreadable input.
    const std::vector<std::uint8_t> dropped = WriteComponent(*m_Servers.Make("SquareGraphic"));
    EXPECT_FALSE(view.DropComponentData(dropped, RRealPoint(40, 40)));
    EXPECT_EQ(preview.GetDocument()->GetComponentCollection().Count(), 1u);

    // Losing the key focus ends any in-place editing.
    view.ActivateComponent(text);
    view.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(view.GetActiveComponent(), nullptr);
}

TEST_F(DayPreviewTest, TheTextComponentHoldsTheCellsTextInTheTextArea)
{
    const RMBCString rich(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs28 Plain \\b bold\\b0\\par Second\\par}");
    const struct
    {
        const char* name;
        RMBCString text;
        std::u32string shown;
    } cases[] = {
        {"rich text", rich, U"Plain boldSecond"},
        {"plain text of an older day", RMBCString("Before"), U"Before"},
        {"an empty day", RMBCString(), U""},
    };
    for (const auto& c : cases)
    {
        m_Contents.text = c.text;
        RDayPreviewController& preview = Build();
        RComponentDocument& text = *preview.GetTextView()->GetComponentDocument();
        EXPECT_EQ(text.GetComponentType(), RMBCString("Text")) << c.name;
        EXPECT_EQ(PlainOf(TextOf(*preview.GetTextView())->GetText(kTextFlagRichText)), c.shown) << c.name;
        EXPECT_EQ(text.GetBoundingRect(), RRealRect(300, 60, 500, 60 + 400.0f / 3)) << c.name;
        // The text fills a fixed area of the cell, so it may be neither selected nor moved within
        // the preview.
        EXPECT_FALSE(text.GetComponentAttributes().IsSelectable()) << c.name;
        EXPECT_TRUE(text.GetComponentAttributes().IsLocked()) << c.name;
        m_pController.reset();
        m_Dialog.DestroyWindow();
    }
}

TEST_F(DayPreviewTest, CommitPutsTheEditedTextAndThePreviewsGraphicIntoTheCell)
{
    // Runs once with the cell as the graphic's only owner and once with a second owner, which
    // stands for the calendar, to show that Commit drops just the cell's share.
    for (const bool fSharedWithCalendar : {false, true})
    {
        std::shared_ptr<RComponentDocument> original = m_Servers.Make("SquareGraphic", 720, 360);
        // A weak pointer tells whether the old graphic still exists without keeping it alive.
        const std::weak_ptr<RComponentDocument> watch = original;
        m_Contents.graphic = original;
        if (!fSharedWithCalendar)
            original.reset();
        m_Contents.text = RMBCString("Before");
        m_Cell.whole = RRealRect(300, 60, 500, 360);

        RDayPreviewController& preview = Build();
        ASSERT_NE(preview.GetGraphicView(), nullptr);
        RComponentDocument* copy = preview.GetGraphicView()->GetComponentDocument();
        EXPECT_NE(copy, m_Contents.graphic.get()) << "the preview edits its own copy";
        EXPECT_EQ(copy->GetComponentType(), RMBCString("SquareGraphic"));
        // As the calendar draws it: fitted into the picture area, centred.
        EXPECT_EQ(copy->GetBoundingRect(), RRealRect(300, 210, 500, 310));

        TextOf(*preview.GetTextView())->SetText(RMBCString("After"), 0);
        preview.Commit();
        EXPECT_EQ(PlainOf(m_Contents.text), U"After");
        // The cell receives the very component the preview was editing, not another copy. It has
        // left the preview's document, so only the text remains there and the graphic's view is
        // gone.
        EXPECT_EQ(m_Contents.graphic.get(), copy);
        EXPECT_EQ(copy->GetParentDocument(), nullptr);
        EXPECT_EQ(preview.GetGraphicView(), nullptr);
        EXPECT_EQ(preview.GetDocument()->GetComponentCollection().Count(), 1u);
        EXPECT_EQ(watch.expired(), !fSharedWithCalendar)
            << "the replaced graphic is freed unless the calendar still holds it";

        // The cell's graphic outlives the preview.
        m_pController.reset();
        m_Dialog.DestroyWindow();
        // Reads the graphic after the preview is destroyed, which works only if the cell owns it
        // by itself.
        EXPECT_EQ(m_Contents.graphic->GetComponentType(), RMBCString("SquareGraphic"));
        m_Contents.graphic.reset();
        original.reset();
        EXPECT_TRUE(watch.expired());
    }
}

TEST_F(DayPreviewTest, CommitWithoutAGraphicLeavesTheCellWithoutOne)
{
    m_Contents.text = RMBCString("Note");
    RDayPreviewController& preview = Build();
    EXPECT_EQ(preview.GetGraphicView(), nullptr);
    EXPECT_EQ(preview.GetDocument()->GetComponentCollection().Count(), 1u);
    preview.Commit();
    EXPECT_EQ(PlainOf(m_Contents.text), U"Note");
    EXPECT_EQ(m_Contents.graphic, nullptr);
}

TEST_F(DayPreviewTest, APreviewThatCannotBeMadeThrowsTheCodeOfAFailureWithoutOne)
{
    OpenDialog();
    // The first failure comes from the dialog's input: with no contents there is no cell to
    // preview.
    m_Dialog.SetCellContents(nullptr);
    try
    {
        RDayPreviewController preview(&m_Dialog, RDayPreviewController::kPreviewControl);
        ADD_FAILURE() << "no cell contents";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kUnknownError);
    }
    m_Dialog.SetCellContents(&m_Contents);
    // Points the component servers at a folder that does not exist, so the text component cannot
    // be made although the contents are back in place.
    ScopedServers none("/nonexistent");
    try
    {
        RDayPreviewController preview(&m_Dialog, RDayPreviewController::kPreviewControl);
        ADD_FAILURE() << "no text type";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kUnknownError);
    }
}
} // namespace

TEST_F(DayPreviewTest, TheTextIsLockedAndNoFrameMarksItWhileItIsEdited)
{
    m_Contents.text = RMBCString("Www");
    RDayPreviewController& preview = Build();
    RComponentDocument* text = preview.GetTextView()->GetComponentDocument();
    EXPECT_FALSE(text->GetComponentAttributes().CanChangeLockState());
    EXPECT_TRUE(text->GetComponentAttributes().IsLocked());
    const RECT control = ControlRect();
    const LONG width = control.right - control.left;
    const LONG height = control.bottom - control.top;
    const auto render = [&]
    {
        RBitmapImage image;
        image.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        preview.GetView()->OnXRender(surface, RIntRect(0, 0, width, height));
        surface.ReleaseImage();
        std::vector<RSolidColor> pixels;
        for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
            for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
                pixels.push_back(image.GetPixelColor(x, y));
        return pixels;
    };
    // The picture before editing is the reference. The one taken after activation must match it
    // pixel for pixel, so even a thin frame or handle around the text would show.
    const std::vector<RSolidColor> idle = render();
    preview.GetView()->ActivateComponent(text);
    EXPECT_TRUE(render() == idle);
}
