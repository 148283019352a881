/*
 * Loads a bitmap button's faces from resources by id and checks which member each one lands in.
 * The fixture encodes four small faces as PNG, adds them to the resource library and publishes it
 * before the test body runs, so the ids can be found by then. Since a face's width is tied to its
 * id, reading a width back is enough to tell which face a member holds.
 */
#include "platform/controls/CBitmapButton.h"

#include "platform/imaging/PixelCodec.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr WORD kNormal = 4301;
constexpr WORD kSelected = 4302;
constexpr WORD kFocused = 4303;
constexpr WORD kDisabled = 4304;
constexpr WORD kMissing = 4399;

// Answers 0 for a bitmap without a handle or one that cannot be queried, which no face matches, as
// their widths run from 11 to 14.
int WidthOf(const CBitmap& bitmap)
{
    BITMAP info{};
    return bitmap.m_hObject && bitmap.GetBitmap(&info) ? info.bmWidth : 0;
}

// Four faces of different widths, so each member shows which one it holds.
class BitmapButtonLoad : public dialog_test::RDialogFixture
{
protected:
    BitmapButtonLoad()
    {
        for (const WORD id : {kNormal, kSelected, kFocused, kDisabled})
        {
            RPixelImage face;
            // The ids are consecutive, so kDisabled, for example, gives 11 + (4304 - 4301) = 14.
            face.width = 11 + (id - kNormal);
            face.height = 5;
            face.pixels.assign(std::size_t(face.width * face.height), 0xFF102030u);
            Library().Add(ResourceName::FromId(2), ResourceName::FromId(id),
                          EncodePixels(face, EImageFormat::kPng).data);
        }
        Publish();
    }
    CBitmapButton m_button;
};

TEST_F(BitmapButtonLoad, EachIdFillsItsStateAndZeroLeavesOneOut)
{
    ASSERT_TRUE(m_button.LoadBitmaps(kNormal, kSelected, kFocused, kDisabled));
    EXPECT_EQ(WidthOf(m_button.m_bitmap), 11);
    EXPECT_EQ(WidthOf(m_button.m_bitmapSel), 12);
    EXPECT_EQ(WidthOf(m_button.m_bitmapFocus), 13);
    EXPECT_EQ(WidthOf(m_button.m_bitmapDisabled), 14);

    // Loading again replaces the set; a state left out holds nothing.
    ASSERT_TRUE(m_button.LoadBitmaps(kDisabled, 0, kNormal));
    EXPECT_EQ(WidthOf(m_button.m_bitmap), 14);
    EXPECT_EQ(m_button.m_bitmapSel.m_hObject, HGDIOBJ());
    EXPECT_EQ(WidthOf(m_button.m_bitmapFocus), 11);
    EXPECT_EQ(m_button.m_bitmapDisabled.m_hObject, HGDIOBJ());
}

TEST_F(BitmapButtonLoad, AMissingBitmapFailsTheLoad)
{
    struct Case
    {
        UINT normal, selected, focused, disabled;
    };
    // Zero may stand for a state left out, but not for the normal face: the second case fails on
    // that alone.
    for (const Case& c : {Case{kMissing, kSelected, kFocused, kDisabled}, Case{0, kSelected, 0, 0},
                          Case{kNormal, kSelected, kFocused, kMissing}})
    {
        SCOPED_TRACE(c.normal);
        EXPECT_FALSE(m_button.LoadBitmaps(c.normal, c.selected, c.focused, c.disabled));
    }
}
} // namespace
