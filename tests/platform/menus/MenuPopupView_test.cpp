// Our own popup: owner-drawn items measured and drawn by the owner (or the
// menu object), highlight moves, and the local loop choosing by keyboard.
#include "platform/menus/MenuPopupView.h"

#include "platform/gdi/Gdi.h"
#include "platform/menus/MenuPopupWindow.h"
#include "tests/platform/menus/MenuTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

using namespace menu_test;
using namespace window_test;

namespace
{
constexpr SIZE kCell{40, 30};

// Puts the item's ID in the red channel, so one pixel tells which item was painted there: ID 4
// gives RGB(4, 0, 200).
COLORREF ColourOf(UINT id)
{
    return RGB(BYTE(id), 0, 200);
}

// Copies of the DRAWITEMSTRUCT fields, kept so that the tests can check them after the message has
// been handled.
struct RDrawRecord
{
    UINT id;
    UINT action;
    UINT state;
    RECT rect;
    HWND menu;
    std::uintptr_t data;
};

// The message handlers are free functions with no access to the fixture, so they record here.
// SetUp empties both lists, or one test would count another's calls.
std::vector<MEASUREITEMSTRUCT> gMeasured;
std::vector<RDrawRecord> gDrawn;

LRESULT Measure(HWND, WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Recorded before the size is filled in, so the test sees the request as it came.
    gMeasured.push_back(*item);
    item->itemWidth = kCell.cx;
    item->itemHeight = kCell.cy;
    // TRUE marks the request as answered; an unanswered one goes on to the attached menu object.
    return TRUE;
}

LRESULT Draw(HWND, WPARAM, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    gDrawn.push_back(
        {item->itemID, item->itemAction, item->itemState, item->rcItem, item->hwndItem, item->itemData});
    const HBRUSH brush = CreateSolidBrush(ColourOf(item->itemID));
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    return TRUE;
}

class OwnerDrawnPopup : public MenuResourceTest
{
protected:
    void SetUp() override
    {
        gMeasured.clear();
        gDrawn.clear();
        owner = windows.Create(WS_OVERLAPPEDWINDOW);
        menu = CreatePopupMenu();
        // IDs 1 to 3 form the first column and 4 to 7 the second, with 6 greyed. For MF_OWNERDRAW
        // the last argument is the item's own data and not a text, so each item carries ID * 10.
        for (UINT id = 1; id <= 7; ++id)
            AppendMenu(menu, MF_OWNERDRAW | (id == 4 ? MF_MENUBREAK : 0) | (id == 6 ? MF_GRAYED : 0), id,
                       reinterpret_cast<LPCSTR>(std::uintptr_t{id * 10}));
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        MenuResourceTest::TearDown();
    }

    HWND owner;
    HMENU menu;
};

TEST_F(OwnerDrawnPopup, TheOwnerMeasuresAndDrawsEveryItemInColumns)
{
    RWindowFixture::On(owner, WM_MEASUREITEM, &Measure);
    RWindowFixture::On(owner, WM_DRAWITEM, &Draw);
    RMenuPopupView view(menu, owner);
    // Measuring comes first: the layout, and with it the image size and the item rectangles, is
    // built from the sizes the owner answers.
    view.Measure();
    ASSERT_EQ(gMeasured.size(), 7u);
    for (UINT i = 0; i < 7; ++i)
    {
        EXPECT_EQ(gMeasured[i].CtlType, ODT_MENU);
        EXPECT_EQ(gMeasured[i].itemID, i + 1);
        EXPECT_EQ(gMeasured[i].itemData, (i + 1) * 10);
    }
    // Two columns of 40 and four rows of 30, plus a border of 3 on each side, give 86 x 126.
    EXPECT_EQ(view.Layout().size, (SIZE{2 * kCell.cx + 6, 4 * kCell.cy + 6}));

    const SIZE size = view.Layout().size;
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    view.Paint(image);
    ASSERT_EQ(gDrawn.size(), 7u);
    for (UINT i = 0; i < 7; ++i)
    {
        const RDrawRecord& drawn = gDrawn[i];
        EXPECT_EQ(drawn.id, i + 1);
        EXPECT_EQ(drawn.action, ODA_DRAWENTIRE);
        EXPECT_EQ(drawn.state, i + 1 == 6 ? ODS_GRAYED : 0u) << i;
        EXPECT_EQ(drawn.rect, view.Layout().items[i]);
        EXPECT_EQ(drawn.menu.id, menu.id);
        EXPECT_EQ(drawn.data, (i + 1) * 10);
        // A pixel just inside the item shows that the owner's brush reached the image through the
        // device context, at the rectangle it was given.
        const QRgb pixel = image.pixel(drawn.rect.left + 5, drawn.rect.top + 5);
        EXPECT_EQ(RGB(BYTE(qRed(pixel)), BYTE(qGreen(pixel)), BYTE(qBlue(pixel))), ColourOf(i + 1)) << i;
    }

    // With the full paint cleared away, only the redraws for highlight moves are counted.
    // Selecting index 1 draws ID 2 highlighted; moving to index 4 first draws ID 2 plain again,
    // then ID 5 highlighted.
    gDrawn.clear();
    view.Select(image, 1);
    view.Select(image, 4);
    struct RExpected
    {
        UINT id;
        UINT state;
    };
    const RExpected expected[] = {{2, ODS_SELECTED}, {2, 0}, {5, ODS_SELECTED}};
    ASSERT_EQ(gDrawn.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(gDrawn[i].id, expected[i].id) << i;
        EXPECT_EQ(gDrawn[i].action, ODA_SELECT) << i;
        EXPECT_EQ(gDrawn[i].state, expected[i].state) << i;
    }
    // The point is (50, 100). The second column starts at x = 43 and its fourth row covers y = 93
    // to 123, which is index 3 + 3 = 6. The point (1, 1) lies in the border and hits nothing.
    EXPECT_EQ(view.HitTest(POINT{kCell.cx + 10, 3 * kCell.cy + 10}), 6);
    EXPECT_EQ(view.HitTest(POINT{1, 1}), -1);
    // Index 1 is the second row of the first column; the second column starts at index 3, so its
    // second row is index 4.
    EXPECT_EQ(view.StepColumn(1, 1), 4) << "across to the item at the same height";
    EXPECT_EQ(view.Step(6, 1), 0) << "down wraps round";
}

// Answers through the CMenu virtuals instead of window messages, with a cell size of its own so
// that the layout shows who measured.
class RPictureMenu : public CMenu
{
public:
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    void MeasureItem(MEASUREITEMSTRUCT* item) override
    {
        measured.push_back(item->itemID);
        item->itemWidth = 20;
        item->itemHeight = 10;
    }
    void DrawItem(DRAWITEMSTRUCT* item) override { drawn.push_back(item->itemID); }
};

TEST_F(OwnerDrawnPopup, AnUnansweredRequestGoesToTheAttachedMenuObject)
{
    RPictureMenu picture;
    // The owner has no handlers in this test, so both requests stay unanswered and must find this
    // object through the attached handle.
    picture.Attach(menu);
    RMenuPopupView view(menu, owner);
    view.Measure();
    QImage image(view.Layout().size.cx, view.Layout().size.cy, QImage::Format_RGB32);
    view.Paint(image);
    EXPECT_EQ(picture.measured, (std::vector<UINT>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(picture.drawn, (std::vector<UINT>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(view.Layout().size, (SIZE{2 * 20 + 6, 4 * 10 + 6}));
    // TearDown destroys the menu. Without Detach, the CMenu destructor would destroy it first, as
    // an attached object owns its menu.
    picture.Detach();
}

// Sends a key to the popup that is showing.
void Press(int key)
{
    // The event is delivered at once, so each key has taken effect before the next is sent. With
    // no popup showing, the key is dropped.
    if (QWidget* popup = QApplication::activePopupWidget())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &press);
    }
}

TEST_F(OwnerDrawnPopup, TheLocalLoopChoosesByKeyboardAndEscapeCancels)
{
    RWindowFixture::On(owner, WM_MEASUREITEM, &Measure);
    RWindowFixture::On(owner, WM_DRAWITEM, &Draw);
    // TrackPopupMenu does not return until its local loop ends, so the keys are queued beforehand
    // and arrive once that loop runs. Down highlights index 0, Right crosses to index 3, and
    // Return chooses it: ID 4.
    QTimer::singleShot(0,
                       []
                       {
                           Press(Qt::Key_Down);
                           Press(Qt::Key_Right);
                           Press(Qt::Key_Return);
                       });
    // Never hang: close whatever is still open.
    QTimer::singleShot(5000,
                       []
                       {
                           if (QWidget* popup = QApplication::activePopupWidget())
                               popup->close();
                       });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, owner, nullptr), 4);
    EXPECT_EQ(RWindowFixture::Log(owner, WM_INITMENUPOPUP).size(), 1u);

    // Without TPM_RETURNCMD the call answers TRUE even when cancelled, so only the empty command
    // log, read after pumping, shows that nothing was chosen.
    QTimer::singleShot(0, [] { Press(Qt::Key_Escape); });
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 20, 20, 0, owner, nullptr));
    PumpAll();
    EXPECT_TRUE(RWindowFixture::Log(owner, WM_COMMAND).empty());
}

// The system keeps a menu on the screen: one asked for above or left of it,
// or past its far corner, opens inside it.
TEST_F(OwnerDrawnPopup, AMenuOffTheScreenOpensOnIt)
{
    RWindowFixture::On(owner, WM_MEASUREITEM, &Measure);
    RWindowFixture::On(owner, WM_DRAWITEM, &Draw);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // One point lies above and left of the screen, the other 50 pixels past its bottom right
    // corner.
    for (const QPoint asked : {QPoint(-300, -200), screen.bottomRight() + QPoint(50, 50)})
    {
        QRect shown;
        QTimer::singleShot(0,
                           [&]
                           {
                               if (QWidget* popup = QApplication::activePopupWidget())
                               {
                                   // Read before the popup closes. The rectangle stays empty if no
                                   // popup appeared, which the first check below reports.
                                   shown = popup->geometry();
                                   popup->close();
                               }
                           });
        TrackPopupMenu(menu, TPM_RETURNCMD, asked.x(), asked.y(), 0, owner, nullptr);
        EXPECT_FALSE(shown.isEmpty()) << asked.x() << "," << asked.y();
        EXPECT_TRUE(screen.contains(shown)) << asked.x() << "," << asked.y();
    }
}
} // namespace
