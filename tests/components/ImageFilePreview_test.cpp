/*
 * Checks how the image component takes a picture from a file, reduced through LoadPreview or whole
 * through LoadFromStorage, and what it holds after a failed load or after being written and read
 * back. The fixture writes sample files to a scratch folder and makes an Image component, which
 * the tests reach through its interfaces. A preview leaves the picture not ready until
 * PrepareImage loads the full file, so that file must still be in place then. LoadPreview reports
 * failure by returning false and setting an error, while LoadFromStorage throws the code.
 */
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RImageLibrary.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace
{
// Five operators share three points, so not every operator takes one. For 600 by 300 the corners
// are (5, 2), (595, 2) and (5, 297), all inside the size the path records.
RClippingPath Triangle(std::int32_t width, std::int32_t height)
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(2), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (const RIntPoint& p : {RIntPoint(5, 2), RIntPoint(width - 5, 2), RIntPoint(5, height - 3)})
        points.Append(p);
    RClippingPath path;
    path.Define(operators, points);
    path.SetPathSize(width, height);
    return path;
}

// A 600 × 300 PNG carrying a clipping path, a 40 × 20 PNG without one, a
// text file and a PNG cut short, in a scratch folder.
class ImageFilePreviewTest : public ::testing::Test
{
protected:
    ImageFilePreviewTest()
    {
        RImageLibrary library;
        RBitmapImage large;
        large.Initialize(600, 300, 24);
        const RClippingPath path = Triangle(600, 300);
        large.SetRPath(&path);
        // The checks here are EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(library.ExportImage(large, RMBCString(Large().c_str()), RImageLibrary::kImageFormatPng));
        RBitmapImage small;
        small.Initialize(40, 20, 24);
        EXPECT_TRUE(library.ExportImage(small, RMBCString(Small().c_str()), RImageLibrary::kImageFormatPng));
        RBuffer encoded;
        EXPECT_TRUE(library.ExportImage(small, encoded, RImageLibrary::kImageFormatPng));
        // Half of the bytes keep the start of the PNG, so the file is recognised but its data ends
        // early. The temporary stream is flushed and closed at the end of the statement.
        std::ofstream(m_Folder.Path() + "cut.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(encoded.GetBuffer()), encoded.GetBufferSize() / 2);
        std::ofstream(m_Folder.Path() + "notes.txt") << "not a picture";
        m_pImage = m_Servers.Make("Image");
    }
    std::string Large() const { return m_Folder.Path() + "large.png"; }
    std::string Small() const { return m_Folder.Path() + "small.png"; }
    // Every call fetches a new interface object and destroys the one held before, so a reference
    // from an earlier call must not be used after the next.
    RImageInterface& Image()
    {
        m_pImageObject = m_pImage->GetInterface(kImageInterfaceId);
        return dynamic_cast<RImageInterface&>(*m_pImageObject);
    }
    std::optional<RClippingPath> ClipPath()
    {
        auto object = m_pImage->GetInterface(kEditImageInterfaceId);
        return dynamic_cast<REditImageInterface&>(*object).GetClipPath();
    }
    // Needs a picture in place, since GetImage() can be null, as it is after a failed first load.
    RBitmapImage& Picture() { return dynamic_cast<RBitmapImage&>(*Image().GetImage()); }
    // Loads the file whole, as the import does.
    void LoadWhole(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RBufferStream stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             std::uint32_t(bytes.size()));
        const RMBCString name(path.c_str());
        // The bytes carry no file path, so the name is passed along for GetFilePath() to report.
        Image().LoadFromStorage(stream, stream.GetSize(), nullptr, &name);
    }

    // Members are destroyed in reverse order: the interface object, the component, the servers it
    // came from, and the folder last.
    CScratchFolder m_Folder;
    ScopedServers m_Servers;
    std::unique_ptr<RComponentDocument> m_pImage;
    std::unique_ptr<RInterface> m_pImageObject;
};

TEST_F(ImageFilePreviewTest, APreviewIsReducedAndPrepareLoadsTheWholeFileWithItsPath)
{
    ASSERT_TRUE(Image().LoadPreview(RMBCString(Large().c_str()), RIntSize(100, 100), nullptr));
    EXPECT_FALSE(Image().IsImageReady());
    EXPECT_EQ(Image().GetFilePath(), RMBCString(Large().c_str()));
    // Fitting 600 by 300 into 100 by 100 keeps the proportions: the width shrinks to a sixth, and
    // 300 / 6 gives 50.
    EXPECT_EQ(Picture().GetWidthInPixels(), 100u);
    EXPECT_EQ(Picture().GetHeightInPixels(), 50u);
    // The path's coordinates are the full picture's, so the preview has none.
    EXPECT_FALSE(ClipPath().has_value());

    RImage* const handedOut = Image().GetImage();
    ASSERT_TRUE(Image().PrepareImage());
    EXPECT_TRUE(Image().IsImageReady());
    // PrepareImage has to refill the same image object, so that a pointer handed out during the
    // preview stays valid.
    EXPECT_EQ(Image().GetImage(), handedOut);
    EXPECT_EQ(Picture().GetWidthInPixels(), 600u);
    ASSERT_TRUE(ClipPath().has_value());
    EXPECT_TRUE(ClipPath()->IsDefined());
}

TEST_F(ImageFilePreviewTest, AnEmptyPreviewSizeStillDecodesReduced)
{
    ASSERT_TRUE(Image().LoadPreview(RMBCString(Large().c_str()), RIntSize(0, 0), nullptr));
    // A zero size yields one pixel each way, neither an error nor the full 600 by 300.
    EXPECT_EQ(Picture().GetWidthInPixels(), 1u);
    EXPECT_EQ(Picture().GetHeightInPixels(), 1u);
}

TEST_F(ImageFilePreviewTest, AFailedPreviewLeavesThePictureAsItWas)
{
    LoadWhole(Small());
    const struct
    {
        std::string name;
        YException error;
    } cases[] = {{"notes.txt", kUnknownFormat}, {"cut.png", kDataFormatInvalid}, {"missing.png", kNotFound}};
    for (const auto& [name, expected] : cases)
    {
        // Reset for each case, so a failure that sets no error shows up as kNoError instead of the
        // previous case's code.
        YException error = kNoError;
        EXPECT_FALSE(
            Image().LoadPreview(RMBCString((m_Folder.Path() + name).c_str()), RIntSize(10, 10), &error))
            << name;
        EXPECT_EQ(error, expected) << name << " reports why";
        EXPECT_TRUE(Image().IsImageReady()) << name;
        // The 40 pixels are those of the picture loaded whole before the loop; a preview fitted to
        // 10 by 10 would be narrower.
        EXPECT_EQ(Picture().GetWidthInPixels(), 40u) << name;
        EXPECT_EQ(Image().GetFilePath(), RMBCString(Small().c_str())) << name;
    }
}

TEST_F(ImageFilePreviewTest, AStoredPictureKeepsItsEditedPathWhenItsFileIsReloaded)
{
    LoadWhole(Large());
    {
        auto object = m_pImage->GetInterface(kEditImageInterfaceId);
        dynamic_cast<REditImageInterface&>(*object).SetClipPath(std::nullopt); // the user removed it
    }
    std::unique_ptr<RComponentDocument> read =
        ReadComponent(*m_Servers.operator->(), WriteComponent(*m_pImage));
    m_pImage = std::move(read);
    // If the picture were ready already, PrepareImage would not have to go back to the file, whose
    // own path is what must not return.
    ASSERT_FALSE(Image().IsImageReady()); // written as its preview
    ASSERT_TRUE(Image().PrepareImage());
    EXPECT_FALSE(ClipPath().has_value());
}

TEST_F(ImageFilePreviewTest, TheFilePathSurvivesWritingAndReading)
{
    const struct
    {
        const char* what;
        bool ownPicture; // given a picture of its own after the load
        std::string path;
    } cases[] = {
        {"loaded from a file", false, Small()},
        {"a picture of its own", true, ""},
    };
    for (const auto& test : cases)
    {
        // A fresh component per case keeps the picture and path of the previous case out of this
        // one.
        m_pImage = m_Servers.Make("Image");
        LoadWhole(Small());
        if (test.ownPicture)
        {
            const std::unique_ptr<RBitmapImage> own = Image().CopyImage();
            Image().SetImage(*own);
        }
        // Checked before writing and again after reading, which tells a path lost on loading from
        // one lost in storage.
        EXPECT_EQ(Image().GetFilePath(), RMBCString(test.path.c_str())) << test.what;
        m_pImage = ReadComponent(*m_Servers.operator->(), WriteComponent(*m_pImage));
        ASSERT_NE(m_pImage, nullptr) << test.what;
        EXPECT_EQ(Image().GetFilePath(), RMBCString(test.path.c_str())) << test.what;
    }
}

TEST_F(ImageFilePreviewTest, AFailedLoadThrowsTheLibrarysCode)
{
    const struct
    {
        const char* name;
        YException code;
    } cases[] = {{"notes.txt", kUnknownFormat}, {"cut.png", kDataFormatInvalid}};
    for (const auto& test : cases)
    {
        try
        {
            LoadWhole(m_Folder.Path() + test.name);
            // Reached only when the load did not throw.
            ADD_FAILURE() << test.name;
        }
        catch (YException code)
        {
            EXPECT_EQ(code, test.code) << test.name;
        }
        EXPECT_EQ(Image().GetImage(), nullptr) << test.name;
    }
}
} // namespace
