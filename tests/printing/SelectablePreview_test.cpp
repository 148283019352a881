/*
 * Checks that dragging a selection rectangle over a preview gives the same pixels and the same
 * selected items whether or not the window repaints halfway. The test performs one drag twice on
 * real windows, sending mouse messages and reading the screen back pixel by pixel. RSheetPreview
 * lays a grid of items over the preview image, and the control changes the selection in their
 * records. Each run makes its own preview under the fixture's parent window and destroys it at the
 * end.
 */
#include "printing/RSelectablePreviewCtrl.h"

#include "framework/images/RBitmapImage.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "projects/RIInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int kColumns = 3;
constexpr int kRows = 4;

// A preview of a 3 x 4 sheet whose items the test holds, every one selected.
class RSheetPreview : public RSelectablePreviewCtrl
{
public:
    RSheetPreview() : m_Records(kColumns * kRows) {}
    std::vector<RShownItem> GetShownItems() const override
    {
        // Cells are numbered row by row, so item 4 is column 1 of row 1. Two pixels are cut from
        // each side of a cell, which leaves gaps of four between neighbours.
        std::vector<RShownItem> items;
        const RIntRect image = GetPreviewImageRect();
        const LONG width = image.Width() / kColumns;
        const LONG height = image.Height() / kRows;
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            const LONG left = image.left + (i % kColumns) * width;
            const LONG top = image.top + (i / kColumns) * height;
            // The control gets pointers into m_Records, which is sized once in the constructor, so
            // they stay valid as long as the preview. The cast is needed because this method is
            // const while an item points to a record that can change.
            items.push_back({const_cast<RIInfo*>(&m_Records[static_cast<std::size_t>(i)]),
                             RIntRect(left + 2, top + 2, left + width - 2, top + height - 2)});
        }
        return items;
    }
    std::vector<RIInfo> m_Records;
};

class SelectablePreviewTest : public testing::Test
{
protected:
    SelectablePreviewTest()
    {
        // The classes are registered first because creating a window of an unknown class fails.
        RegisterDialogClass();
        RegisterControlClasses();
        m_Parent.CreateEx(0, kDialogClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 260, HWND(), HMENU());
        m_Bitmap.Initialize(150, 200, 24);
    }
    ~SelectablePreviewTest() override { m_Parent.DestroyWindow(); }

    // A fresh preview window over a fresh sheet.
    std::unique_ptr<RSheetPreview> MakePreview()
    {
        auto preview = std::make_unique<RSheetPreview>();
        const HWND window = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 180, 240,
                                           m_Parent.m_hWnd, HMENU(2010u), HINSTANCE(), nullptr);
        EXPECT_TRUE(preview->SubclassWindow(window));
        preview->SetPreviewBitmap(&m_Bitmap, 0);
        preview->Invalidate(FALSE);
        // UpdateWindow paints before it returns, so the caller starts from a finished picture.
        preview->UpdateWindow();
        return preview;
    }

    static std::vector<COLORREF> Pixels(RSelectablePreviewCtrl& preview)
    {
        RECT client{};
        preview.GetClientRect(&client);
        std::vector<COLORREF> pixels;
        const HDC dc = GetDC(preview.m_hWnd);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(preview.m_hWnd, dc);
        return pixels;
    }
    static void Mouse(RSelectablePreviewCtrl& preview, UINT message, UINT flags, int x, int y)
    {
        // SendMessage returns once the message is handled, so pixels and selection can be examined
        // right after it.
        preview.SendMessage(message, flags, MAKELPARAM(x, y));
    }

    CWnd m_Parent;
    RBitmapImage m_Bitmap;
};
} // namespace

TEST_F(SelectablePreviewTest, ARepaintDuringADragShowsWhatTheDragWouldHaveShown)
{
    const auto drag = [&](bool repaint)
    {
        std::unique_ptr<RSheetPreview> preview = MakePreview();
        const RIntRect image = preview->GetPreviewImageRect();
        const int x = image.left + 5;
        const int y = image.top + 5;
        Mouse(*preview, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(*preview, WM_MOUSEMOVE, MK_LBUTTON, x + 40, y + 30);
        if (repaint)
        {
            preview->Invalidate(FALSE);
            preview->UpdateWindow();
        }
        Mouse(*preview, WM_MOUSEMOVE, MK_LBUTTON, x + 70, y + 80);
        // Taken before the button is released, while the drag is still in progress.
        std::vector<COLORREF> during = Pixels(*preview);
        Mouse(*preview, WM_LBUTTONUP, 0, x + 70, y + 80);
        std::vector<int> selected;
        for (std::size_t i = 0; i < preview->m_Records.size(); ++i)
            if (preview->m_Records[i].IsSelected())
                selected.push_back(static_cast<int>(i));
        // After the drag the screen shows the model as a full paint draws it.
        const std::vector<COLORREF> after = Pixels(*preview);
        preview->Invalidate(FALSE);
        preview->UpdateWindow();
        EXPECT_EQ(Pixels(*preview), after);
        preview->DestroyWindow();
        return std::pair{during, selected};
    };
    const auto plain = drag(false);
    const auto repainted = drag(true);
    // If the image is shown at its 150 x 200 size, a cell is 50 x 50 and the drag runs from (5, 5)
    // to (75, 85). That touches columns 0 and 1 in rows 0 and 1, hence items 0, 1, 3 and 4; the
    // others began selected and are cleared.
    EXPECT_EQ(plain.second, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(repainted.second, plain.second);
    EXPECT_TRUE(repainted.first == plain.first) << "the pixels differ";
}
