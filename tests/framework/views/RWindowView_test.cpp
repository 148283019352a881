/*
 * Runs a standalone view inside a real frame window and checks it from outside, by sending window
 * messages and commands and then reading back the document, the scroll bars and the drawn pixels.
 * The base fixture builds the document with one box, lets the frame create the view, and offers
 * helpers for pixels, mouse and commands, which the derived fixtures extend with parameters, zoom
 * levels or a text component. Messages are sent, not posted, so their effect can be checked on the
 * next line. Expected positions rest on 15 local units per pixel, which holds at zoom 1.
 */
#include "framework/views/RStandaloneView.h"

#include "framework/actions/RAction.h"
#include "framework/documents/RStandaloneDocument.h"
#include "platform/controls/ControlDefs.h"
#include "platform/paint/Paint.h"
#include "tests/framework/components/ComponentTestSupport.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

using namespace shell_test;

namespace
{
// Must equal the fill colour in RTestBox::Render, since pixels are compared exactly.
constexpr COLORREF kBoxInk = RGB(200, 30, 30);
constexpr COLORREF kPaper = RGB(255, 255, 255);
// At 96 pixels per inch and zoom 1 a local unit is 1/15 pixel.
constexpr float kUnitsPerPixel = 15.0f;

// A check box's state as the update pass leaves it.
class RStateUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // Neither field starts at a value the tests expect from a handler: -1 counts as true, so a
    // missing Enable(FALSE) is noticed, and a missing SetCheck matches neither 0 nor 1.
    BOOL enabled = -1;
    int checked = -1;
};

class WindowViewTest : public RShellFixture
{
protected:
    WindowViewTest()
    {
        // The document is a member of this fixture, so nothing else may delete it when its view
        // goes away.
        m_Document.m_bAutoDelete = FALSE;
        auto box = MakeTestBox(RRealRect(1440, 1440, 2880, 2880));
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
        CCreateContext context;
        context.m_pCurrentDoc = &m_Document;
        // The frame calls this factory while it loads; the view it made is then read from
        // m_pLastView, so the context must outlive LoadFrame.
        context.m_newView = [] { return new RStandaloneView; };
        m_pFrame = new CFrameWnd;
        EXPECT_TRUE(m_pFrame->LoadFrame(kMainFrame, WS_OVERLAPPEDWINDOW, nullptr, &context));
        m_pFrame->MoveWindow(0, 0, 420, 340);
        m_pView = static_cast<RStandaloneView*>(context.m_pLastView);
        // Sent after the move, so the initial update runs at the window's final size.
        m_pView->SendMessage(WM_INITIALUPDATE);
        m_hView = m_pView->GetSafeHwnd();
    }
    ~WindowViewTest() override
    {
        // The window goes in the destructor's body, while the document and the component manager
        // still exist; members are destroyed only after it.
        if (m_pFrame->GetSafeHwnd())
            m_pFrame->DestroyWindow();
    }

    // Takes client pixels. The whole window is invalidated and UpdateWindow paints it at once, so
    // the colour shows the present state and not an older frame. It also means that calling this
    // hides whether the view had asked for a repaint itself.
    COLORREF PixelAt(int x, int y)
    {
        ::InvalidateRect(m_hView, nullptr, FALSE);
        ::UpdateWindow(m_hView);
        const HDC dc = ::GetDC(m_hView);
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(m_hView, dc);
        return colour;
    }
    LRESULT Mouse(UINT message, int x, int y, WPARAM keys = 0)
    {
        // x goes into the low word and y into the high word, as mouse messages carry client
        // coordinates.
        return m_pView->SendMessage(message, keys, MAKELPARAM(WORD(x), WORD(y)));
    }
    BOOL Command(UINT id) { return m_pView->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    RRealPoint BoxTopLeft() const
    {
        // In local units, so a difference of 15 is one pixel at zoom 1.
        const RRealRect bounds = m_pBox->GetBoundingRect();
        return RRealPoint(bounds.left, bounds.top);
    }

    CWinApp m_app{"WindowViewTest"};
    // Declared before the document, so it is built first and the registered types outlast the
    // components in it.
    ScopedTestBoxManager m_Manager;
    RStandaloneDocument m_Document;
    // Not owned: the component itself was moved into the document.
    RComponentDocument* m_pBox = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    RStandaloneView* m_pView = nullptr;
    HWND m_hView;
};

TEST_F(WindowViewTest, JoinsTheFramesDocumentAndFollowsTheClientSize)
{
    EXPECT_EQ(m_pView->GetRDocument(), &m_Document);
    EXPECT_EQ(m_Document.GetActiveView(), m_pView);
    RECT client;
    ::GetClientRect(m_hView, &client);
    EXPECT_EQ(m_pView->GetViewportSize(), RIntSize(client.right, client.bottom));
    // No message loop runs here, so the new size must reach the view during MoveWindow itself.
    m_pFrame->MoveWindow(0, 0, 300, 250);
    ::GetClientRect(m_hView, &client);
    EXPECT_EQ(m_pView->GetViewportSize(), RIntSize(client.right, client.bottom));
    EXPECT_TRUE(m_pView->IsReady());
}

TEST_F(WindowViewTest, PaintsTheComponentsIntoTheWindow)
{
    // The box spans one to two inches: pixels 96 to 192.
    EXPECT_EQ(PixelAt(144, 144), kBoxInk);
    // Four pixels inside the left and bottom edges, while the next two points lie 6 pixels left
    // and 8 pixels right of the box.
    EXPECT_EQ(PixelAt(100, 188), kBoxInk);
    EXPECT_EQ(PixelAt(90, 144), kPaper);
    EXPECT_EQ(PixelAt(200, 144), kPaper);
    // A change of the document reaches the window through its invalidation.
    m_pBox->Offset(1440, 0);
    m_Document.InvalidateAllViews(false);
    // Asked before the next PixelAt, which invalidates the window itself and would make a missing
    // invalidation invisible. The offset of 1440 units is 96 pixels, so the box now spans 192 to
    // 288: 144 is paper and 240 is its middle.
    PAINTSTRUCT pending;
    EXPECT_TRUE(GetWindowUpdate(m_hView, &pending));
    EXPECT_EQ(PixelAt(144, 144), kPaper);
    EXPECT_EQ(PixelAt(240, 144), kBoxInk);
}

struct DragCase
{
    // The whole drag in client pixels; negative values go left or up.
    int dx, dy;
};

class WindowDragTest : public WindowViewTest, public ::testing::WithParamInterface<DragCase>
{
};

// The drag starts 24 pixels inside the box and moves in two steps, which must still add up to one
// undo step. For {-60, 12} the mouse goes from (120, 120) over (90, 126) to (60, 132), and the box
// moves by -900 and 180 units.
TEST_P(WindowDragTest, MovesTheComponentInOneUndoStep)
{
    const DragCase drag = GetParam();
    const RRealPoint before = BoxTopLeft();
    Mouse(WM_LBUTTONDOWN, 120, 120, MK_LBUTTON);
    EXPECT_EQ(::GetCapture(), m_hView) << "the tracker holds the mouse";
    Mouse(WM_MOUSEMOVE, 120 + drag.dx / 2, 120 + drag.dy / 2, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 120 + drag.dx, 120 + drag.dy, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 120 + drag.dx, 120 + drag.dy);
    EXPECT_NE(::GetCapture(), m_hView);
    const RRealPoint after = BoxTopLeft();
    // Half a unit is a thirtieth of a pixel, which leaves room only for rounding.
    EXPECT_NEAR(after.x - before.x, float(drag.dx) * kUnitsPerPixel, 0.5f);
    EXPECT_NEAR(after.y - before.y, float(drag.dy) * kUnitsPerPixel, 0.5f);
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
    EXPECT_TRUE(m_Document.IsModified());
    // Undo through the window's command route puts it back.
    EXPECT_TRUE(Command(kUndoCommand));
    // Compared without a tolerance: undo must restore the old position, not compute one near it.
    EXPECT_EQ(BoxTopLeft(), before);
    EXPECT_EQ(PixelAt(144, 144), kBoxInk);
}

INSTANTIATE_TEST_SUITE_P(Moves, WindowDragTest,
                         ::testing::Values(DragCase{48, 0}, DragCase{0, -24}, DragCase{30, 30},
                                           DragCase{-60, 12}));

TEST_F(WindowViewTest, RightButtonDoesNothingWhileATrackerHoldsTheMouse)
{
    Mouse(WM_LBUTTONDOWN, 120, 120, MK_LBUTTON);
    // Without the capture the rest of the test would prove nothing, so it stops here.
    ASSERT_EQ(::GetCapture(), m_hView);
    // The right button would have deselected on an empty spot; it is held back.
    Mouse(WM_RBUTTONDOWN, 10, 10);
    Mouse(WM_RBUTTONUP, 10, 10);
    Mouse(WM_LBUTTONUP, 120, 120);
    EXPECT_TRUE(m_pView->GetSelection()->IsSelected(m_pBox));
}

struct ScrollCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    WORD code;
    // Matters for the two thumb codes; the other cases pass 0.
    WORD position;
    long expected; // from position 0; kMin and kMax stand for the bar's ends
};
// Markers far outside the positions the cases use, because the real ends are known only once the
// view exists.
constexpr long kMin = -1000000;
constexpr long kMax = 1000000;

class WindowScrollTest : public WindowViewTest, public ::testing::WithParamInterface<ScrollCase>
{
};

TEST_P(WindowScrollTest, ScrollMessagesMoveTheView)
{
    const ScrollCase scroll = GetParam();
    RScrollBar& bar = m_pView->GetVerticalScrollBar();
    ASSERT_EQ(bar.GetPosition(), 0);
    long minimum = 0, maximum = 0, page = 0;
    bar.GetValues(minimum, maximum, page);
    // Turns the markers into real positions. Zero stands for one page, which is possible because
    // no case expects to stay at 0. The upper end is the bar's largest position, asked separately
    // from the range's maximum. The lineUp case expects a negative position, so the range has to
    // begin below 0.
    const long expected = scroll.expected == kMin   ? minimum
                          : scroll.expected == kMax ? bar.GetMaxPosition()
                          : scroll.expected == 0    ? page
                                                    : scroll.expected;
    m_pView->SendMessage(WM_VSCROLL, MAKEWPARAM(scroll.code, scroll.position));
    EXPECT_EQ(bar.GetPosition(), expected);
    // What is drawn moves with it: the box's top edge is at 96 - position.
    const int top = 96 - int(expected);
    // Both sampled rows must lie in the window. For the thumb case top is 96 - 40 = 56, so row 58
    // is ink and row 54 is paper; a position that moves the edge out of sight checks the bar
    // alone.
    if (top > 2 && top < 300)
    {
        EXPECT_EQ(PixelAt(144, top + 2), kBoxInk);
        EXPECT_EQ(PixelAt(144, top - 2), kPaper);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, WindowScrollTest,
                         ::testing::Values(ScrollCase{"line", SB_LINEDOWN, 0, kScrollLinePixels},
                                           ScrollCase{"page", SB_PAGEDOWN, 0, 0},
                                           ScrollCase{"thumb", SB_THUMBPOSITION, 40, 40},
                                           ScrollCase{"track", SB_THUMBTRACK, 70, 70},
                                           ScrollCase{"top", SB_TOP, 0, kMin},
                                           ScrollCase{"bottom", SB_BOTTOM, 0, kMax},
                                           ScrollCase{"lineUp", SB_LINEUP, 0, -kScrollLinePixels}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowViewTest, HorizontalScrollMovesTheViewSideways)
{
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50));
    EXPECT_EQ(m_pView->GetHorizontalScrollBar().GetPosition(), 50);
    // Scrolled by 50, the box spans pixels 46 to 142: 94 is inside, and 146 lies 4 pixels past its
    // right edge.
    EXPECT_EQ(PixelAt(144 - 50, 144), kBoxInk);
    EXPECT_EQ(PixelAt(196 - 50, 144), kPaper);
}

// The view's scroll bars stand on its window: range, page and position.
TEST_F(WindowViewTest, TheWindowsOwnBarsShowTheViewsRangeAndPosition)
{
    m_pView->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50));
    SCROLLINFO info{};
    // GetScrollInfo needs the structure's size set before the call, and fills in only the parts
    // named by the mask.
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ASSERT_TRUE(::GetScrollInfo(m_pView->GetSafeHwnd(), SB_HORZ, &info));
    long minimum = 0, maximum = 0, page = 0;
    m_pView->GetHorizontalScrollBar().GetValues(minimum, maximum, page);
    EXPECT_EQ(info.nMin, minimum);
    // The window's range includes its last value while the view's maximum is one past it: a range
    // of 0 to 100 stands on the window as 0 to 99.
    EXPECT_EQ(info.nMax, maximum - 1);
    EXPECT_EQ(static_cast<long>(info.nPage), page);
    EXPECT_EQ(info.nPos, 50);
}

struct ZoomCase
{
    UINT command;
    float zoom;
};

class WindowZoomTest : public WindowViewTest, public ::testing::WithParamInterface<ZoomCase>
{
protected:
    // The base constructor has already created the view, so the levels can be added here. Command
    // 8255 gets no level, which lets the update check find it disabled.
    WindowZoomTest()
    {
        for (const ZoomCase level : {ZoomCase{8250, 0.25f}, ZoomCase{8251, 0.5f}, ZoomCase{8252, 1.0f},
                                     ZoomCase{8253, 1.5f}, ZoomCase{8254, 2.0f}})
            m_pView->AddZoomLevel(level.command, level.zoom);
    }
};

TEST_P(WindowZoomTest, ZoomCommandsTakeTheirLevelAndKeepTheCentre)
{
    // Scrolls away from the start first, so that keeping the centre differs from keeping position
    // 0.
    m_pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100));
    const RRealPoint centre = m_pView->GetViewableArea().GetCenterPoint();
    EXPECT_TRUE(Command(GetParam().command));
    EXPECT_FLOAT_EQ(m_pView->GetZoomLevel(), GetParam().zoom);
    // A centre the scroll range still allows stays where it was.
    if (GetParam().zoom >= 1.0f)
    {
        const RRealPoint after = m_pView->GetViewableArea().GetCenterPoint();
        EXPECT_NEAR(after.x, centre.x, 1.0f / m_pView->GetScale());
        EXPECT_NEAR(after.y, centre.y, 1.0f / m_pView->GetScale());
    }
    // The update pass checks exactly the level shown.
    for (UINT command = kFirstZoomCommand; command <= kLastZoomCommand; ++command)
    {
        // A fresh object for each command, so no state carries over from the one before.
        RStateUI ui;
        ui.m_nID = command;
        // True for 8255 as well: the view answers for the command and disables it, rather than
        // leaving it unhandled.
        EXPECT_TRUE(m_pView->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        if (command == 8255)
            EXPECT_FALSE(ui.enabled) << "not in the table";
        else
        {
            EXPECT_TRUE(ui.enabled);
            EXPECT_EQ(ui.checked, command == GetParam().command ? 1 : 0) << command;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowZoomTest,
                         ::testing::Values(ZoomCase{8250, 0.25f}, ZoomCase{8251, 0.5f}, ZoomCase{8253, 1.5f},
                                           ZoomCase{8254, 2.0f}));

TEST_F(WindowViewTest, FitWaitsForTheViewToBeReadyAndThenShowsTheWholeSize)
{
    // Starts far too large, so the fit has to bring the level down; the last check shows that the
    // whole size needs less than zoom 1 in this window.
    m_pView->SetZoomLevel(3.0f, true);
    EXPECT_TRUE(Command(kFitCommand));
    const RRealRect visible = m_pView->GetViewableArea();
    const RRealSize size = m_pView->GetSize();
    EXPECT_LE(visible.top, 0.5f);
    EXPECT_GE(visible.bottom, size.height - 0.5f);
    EXPECT_LT(m_pView->GetZoomLevel(), 1.0f);
}

// --- In-place editing from the keyboard.

// What a drag carries: bytes under one format name.
class RDraggedData : public COleDataObject
{
public:
    RDraggedData(const char* format, std::vector<std::uint8_t> bytes)
        : m_Format(format), m_Bytes(std::move(bytes))
    {
    }
    // Compares the text of the names, not their addresses.
    bool IsDataAvailable(const char* formatName) const override { return m_Format == formatName; }
    std::vector<std::uint8_t> GetData(const char* formatName) const override
    {
        // Another format name yields an empty vector rather than an error.
        return IsDataAvailable(formatName) ? m_Bytes : std::vector<std::uint8_t>();
    }

private:
    std::string m_Format;
    std::vector<std::uint8_t> m_Bytes;
};

TEST_F(WindowViewTest, ComponentsDraggedInTheProgramsFormatDropAsAPasteHere)
{
    ScopedComponentManager manager(false);
    EXPECT_TRUE(m_pView->IsDropTargetRegistered());
    m_pView->GetSelection()->Select(m_pBox);
    const std::vector<std::uint8_t> bytes = m_pView->WriteSelectionData();
    // Both objects carry the same bytes, so only the format name can explain why one is refused
    // and the other dropped.
    RDraggedData dragged(kComponentDragDropFormat, bytes);
    RDraggedData clipboardForm(kComponentClipboardFormat, bytes);
    RViewDropTarget& target = m_pView->GetDropTarget();

    EXPECT_EQ(target.OnDragOver(m_pView, &clipboardForm, 0, POINT{288, 96}), DROPEFFECT_NONE);
    EXPECT_FALSE(target.OnDrop(m_pView, &clipboardForm, DROPEFFECT_COPY, POINT{288, 96}));
    // The refused drop must leave the document alone, or the count of 2 below would mean nothing.
    EXPECT_EQ(m_Document.GetComponentCollection().Count(), 1u);

    EXPECT_EQ(target.OnDragOver(m_pView, &dragged, 0, POINT{288, 96}), DROPEFFECT_COPY);
    EXPECT_TRUE(target.OnDrop(m_pView, &dragged, DROPEFFECT_COPY, POINT{288, 96}));
    ASSERT_EQ(m_Document.GetComponentCollection().Count(), 2u);
    // Index 1 is the new component, behind the original box at 0. Its centre belongs at the drop
    // point: pixel (288, 96) is about (4320, 1440) in local units.
    const RRealPoint centre = m_Document.GetComponentCollection().GetAt(1)->GetFrame().GetCenterPoint();
    const RRealPoint expected = m_pView->ConvertPointToLocalCoordinateSystem(RRealPoint(288, 96));
    EXPECT_NEAR(centre.x, expected.x, 0.5f);
    EXPECT_NEAR(centre.y, expected.y, 0.5f);
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
    EXPECT_TRUE(Command(kUndoCommand));
    EXPECT_EQ(m_Document.GetComponentCollection().Count(), 1u);
}

class InPlaceTypingTest : public WindowViewTest
{
protected:
    InPlaceTypingTest()
    {
        auto text = std::make_unique<RComponentDocument>(RComponentAttributes(), kTestTextType,
                                                         std::make_unique<RTestText>());
        // Pixels 288 to 384 across and 96 to 192 down, clear of the box, so a double click at
        // (336, 144) hits the text's middle.
        text->SetFrame(RRealVectorRect(RRealRect(4320, 1440, 5760, 2880)));
        m_pText = text.get();
        static_cast<RTestText&>(*m_pText->GetImplementation()).m_Text = "Hi";
        m_Document.AddComponent(std::move(text));
    }
    // The component must answer the text interface, since the result is used without a null check.
    // The interface object is held in a local because it has to live through the GetText call.
    RMBCString TextOf(RComponentDocument* component)
    {
        auto text = component->GetInterface(kTextInterfaceId);
        return static_cast<RTextInterface&>(*text).GetText(0);
    }
    // Sends one WM_CHAR for each character up to the terminating zero.
    void Type(const char32_t* keys)
    {
        for (; *keys != 0; ++keys)
            m_pView->SendMessage(WM_CHAR, WPARAM(*keys));
    }

    RComponentDocument* m_pText = nullptr;
};

TEST_F(InPlaceTypingTest, TypedCharactersAndBackspaceChangeTheTextInOneUndoStep)
{
    // A double click on the text edits it in place.
    Mouse(WM_LBUTTONDBLCLK, 336, 144);
    // Kept for the whole test: the edited copy is still read after Escape has ended the editing,
    // and again after undo and redo.
    RComponentDocument* edited = m_pView->GetActiveComponent();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, m_pText) << "an edited copy takes the original's place";
    // Typing starts at the end of "Hi": it becomes "Hi!", then "Hi", "H", "Hé" and "Hé!".
    Type(U"!\b\bé!");
    EXPECT_EQ(TextOf(edited), RMBCString("Hé!"));
    Type(U"\x1b");
    EXPECT_EQ(m_pView->GetActiveComponent(), nullptr);
    Type(U"x");
    EXPECT_EQ(TextOf(edited), RMBCString("Hé!")) << "typing after Escape changes nothing";
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
    EXPECT_TRUE(Command(kUndoCommand));
    // Undo puts the original component back at its old index, not merely a component with the old
    // text.
    EXPECT_EQ(m_Document.GetComponentCollection().IndexOf(m_pText), 1u);
    EXPECT_EQ(TextOf(m_pText), RMBCString("Hi"));
    EXPECT_TRUE(Command(kRedoCommand));
    EXPECT_EQ(TextOf(edited), RMBCString("Hé!"));
}

TEST_F(InPlaceTypingTest, UndoWhileEditingEndsTheEditing)
{
    Mouse(WM_LBUTTONDBLCLK, 336, 144);
    ASSERT_NE(m_pView->GetActiveComponent(), nullptr);
    Type(U"!");
    // Undo has to end the editing too, because the copy being edited is no longer the component in
    // the document. The "?" typed afterwards must reach neither text nor undo list.
    EXPECT_TRUE(Command(kUndoCommand));
    EXPECT_EQ(m_pView->GetActiveComponent(), nullptr);
    Type(U"?");
    EXPECT_EQ(TextOf(m_pText), RMBCString("Hi"));
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
}

TEST_F(InPlaceTypingTest, TypingIntoAComponentActivatedWithoutAnEditMakesItsStepFirst)
{
    // Skips the double click, so no copy exists yet. The first character must put one in place
    // before it changes any text.
    m_pView->ActivateComponent(m_pText);
    Type(U"s");
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
    RComponentDocument* edited = m_pView->GetActiveComponent();
    ASSERT_NE(edited, m_pText);
    EXPECT_EQ(TextOf(edited), RMBCString("His"));
    EXPECT_EQ(TextOf(m_pText), RMBCString("Hi")) << "the original waits for undo unchanged";
}

TEST_F(InPlaceTypingTest, ComponentsWithoutTextAreNotEdited)
{
    // The middle of the plain box, whose GetInterface returns null for the text interface.
    Mouse(WM_LBUTTONDBLCLK, 144, 144);
    EXPECT_EQ(m_pView->GetActiveComponent(), nullptr);
    Type(U"abc");
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
}
} // namespace
