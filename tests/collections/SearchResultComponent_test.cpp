/*
 * Turns search results into components and checks what they hold when the image is embedded,
 * referenced from a folder, damaged or out of reach. The tests install a collection built from one
 * manifest, look an item up by name and pass it to the fixture's Create, which also checks that
 * the storage is left as it was found. Notice objects record the alerts and answer the disc
 * question from a script. The last test leaves them out and catches the message box requests
 * instead, so it has to put the previous sink and string source back.
 */
#include "collections/SearchResult.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/StringSource.h"
#include "tests/collections/ItemComponentFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The picture's width of 40 is the number the image checks look for, and 20 is its half-size
// preview. Changing it here means changing them too.
const char kManifest[] = "collection 0 7\n"
                         "item \"Square\" id 701 cat 105\n"
                         "size 10 10\n"
                         "figure fill #ff0000 stroke none closed points 0 0 10 0 10 10 0 10\n"
                         "item \"Photo\" id 703 cat 105\n"
                         "picture 40 20 #0000ff\n";

// Answers the disc request from a script and counts the requests.
class RDiscNotices : public RRecordingNotices
{
public:
    int AskUserForCdSwap() override
    {
        // Counted before the script runs, so the script sees 1 for the first request. With no
        // script the answer is to cancel, which keeps a test that sets none from being asked
        // without end.
        ++requests;
        return onRequest ? onRequest(requests) : kCdSwapCancel;
    }
    int requests = 0;
    std::function<int(int)> onRequest;
};

// The image the component holds, or null.
const RBitmapImage* HeldImage(RComponentDocument& component)
{
    // The result is null when there is no image interface, when the interface has no image, or
    // when the image is of another class. The interface object ends on return, so use the pointer
    // only while the component is alive.
    std::unique_ptr<RInterface> found = component.GetInterface(kImageInterfaceId);
    if (!found)
    {
        return nullptr;
    }
    return dynamic_cast<const RBitmapImage*>(static_cast<RImageInterface&>(*found).GetImage());
}

class SearchResultComponentTest : public testing::Test
{
protected:
    // Checks that the storage's selection and its stream's position survive.
    std::unique_ptr<RComponentDocument> Create(const SearchResult& result, IComponentInfo* info,
                                               std::uint8_t fThumbnail, RSize<float> size = {})
    {
        RChunkStorage& storage = *result.collection;
        // The root is selected before the stream is moved, so that selecting cannot disturb the
        // position under test.
        storage.SelectRootChunk();
        const YChunkId selected = storage.GetSelectedChunk();
        RStorage& stream = *storage.GetDataParent();
        // Position 5 is a marker: the loader has to move the stream to read the item and must come
        // back here afterwards.
        stream.SeekAbsolute(5);
        // If this throws, the two checks below do not run, so a test that expects an exception has
        // to check the position itself.
        std::unique_ptr<RComponentDocument> component = result.CreateComponent(info, fThumbnail, 0, size);
        EXPECT_EQ(stream.GetPosition(), 5u);
        EXPECT_EQ(storage.GetSelectedChunk(), selected);
        return component;
    }

    // Declared first, so the servers are there before the collections and the info are built and
    // go away after them.
    ScopedServers m_Servers;
    RInstalledCollections m_Installed;
    RFixedComponentInfo m_Info;
};
} // namespace

TEST_F(SearchResultComponentTest, GraphicsAndEmbeddedImagesLoad)
{
    RRecordingNotices notices;
    m_Installed.Install("a.col", kManifest);
    RAllItems items(m_Installed.Open());

    std::unique_ptr<RComponentDocument> square = Create(items.ByName("Square"), &m_Info, 0);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->GetComponentType(), RMBCString("SquareGraphic"));
    // The caller's size is left at its default here, so these numbers come with m_Info and not
    // from the 10 by 10 in the manifest.
    EXPECT_TRUE(square->GetSize() == RRealSize(2880, 1440));
    EXPECT_GT(CountNonWhite(RenderToBitmap(*square, 10)), 0);

    // Without an info the caller's size serves.
    std::unique_ptr<RComponentDocument> sized = Create(items.ByName("Square"), nullptr, 0, {720, 360});
    ASSERT_TRUE(sized);
    EXPECT_TRUE(sized->GetSize() == RRealSize(720, 360));

    // Full image, and the half-size preview for a thumbnail.
    for (std::uint8_t fThumbnail : {0, 1})
    {
        std::unique_ptr<RComponentDocument> photo = Create(items.ByName("Photo"), &m_Info, fThumbnail);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->GetComponentType(), RMBCString("IKD Photo"));
        const RBitmapImage* pImage = HeldImage(*photo);
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(pImage->GetWidthInPixels(), fThumbnail ? 20u : 40u);
    }
    EXPECT_TRUE(notices.alerts.empty());
}

TEST_F(SearchResultComponentTest, ReferencedImageLoadsFromTheCollectionsFolder)
{
    RDiscNotices notices;
    // The third argument stores the picture as a file in the collection's image folder, with the
    // item referring to it by name. Otherwise it is embedded in the collection.
    m_Installed.Install("r.col", kManifest, true);
    RAllItems items(m_Installed.Open());
    std::unique_ptr<RComponentDocument> photo = Create(items.ByName("Photo"), &m_Info, 0);
    ASSERT_TRUE(photo);
    const RBitmapImage* pImage = HeldImage(*photo);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetWidthInPixels(), 40u);
    // The folder is in place, so the disc must not be asked for.
    EXPECT_EQ(notices.requests, 0);
    EXPECT_TRUE(notices.alerts.empty());
}

TEST_F(SearchResultComponentTest, MissingFolderAsksForTheDiscUntilFoundOrRefused)
{
    RDiscNotices notices;
    m_Installed.Install("r.col", kManifest, true);
    const std::string folder = m_Installed.ImageFolder("r.col");
    const std::string hidden = folder + ".away";
    // Moved aside rather than deleted, so that the script below can bring the same folder back.
    std::filesystem::rename(folder, hidden);
    RAllItems items(m_Installed.Open());

    // Refused at once: no component.
    EXPECT_FALSE(Create(items.ByName("Photo"), &m_Info, 0));
    EXPECT_EQ(notices.requests, 1);

    // Retry twice, the disc is "inserted" at the second request.
    notices.requests = 0;
    // The count was set back to 0, so the script's numbers start again at 1. The first answer
    // retries while the folder is still hidden; the second puts it back before answering, and the
    // next attempt finds the picture.
    notices.onRequest = [&](int request)
    {
        if (request == 2)
        {
            std::filesystem::rename(hidden, folder);
        }
        return 1;
    };
    std::unique_ptr<RComponentDocument> photo = Create(items.ByName("Photo"), &m_Info, 0);
    EXPECT_EQ(notices.requests, 2);
    ASSERT_TRUE(photo);
    EXPECT_NE(HeldImage(*photo), nullptr);
    EXPECT_TRUE(notices.alerts.empty());
}

TEST_F(SearchResultComponentTest, ReferencedNamesLeavingTheFolderAreRefused)
{
    for (const char* damage : {"referenced-name-parent", "referenced-name-absolute"})
    {
        SCOPED_TRACE(damage);
        RDiscNotices notices;
        // A separate installation for each kind of damage, so that the d.col of the first round is
        // not found in the second.
        RInstalledCollections installed;
        installed.Install("d.col", kManifest, true, damage);
        // Something for a traversal to find, were it followed.
        WriteBytes(installed.ImageFolder("d.col") + "/../x",
                   ReadBytes(installed.ImageFolder("d.col") + "/Photo.png"));
        RAllItems items(installed.Open());
        std::unique_ptr<RComponentDocument> photo = Create(items.ByName("Photo"), &m_Info, 0);
        // A refused name still gives a component, only without an image and with one alert. That
        // differs from a refused disc request, which gives no component at all.
        ASSERT_TRUE(photo);
        EXPECT_EQ(HeldImage(*photo), nullptr);
        EXPECT_EQ(notices.alerts, std::vector<std::uint32_t>{kAlertImageNotLoaded});
    }
}

TEST_F(SearchResultComponentTest, ImageLengthPastTheStreamThrowsBeforeLoading)
{
    RRecordingNotices notices;
    m_Installed.Install("e.col", kManifest, false, "embedded-size-past-end");
    RAllItems items(m_Installed.Open());
    try
    {
        // The result is dropped because the call must not return; reaching the next line is the
        // failure.
        Create(items.ByName("Photo"), &m_Info, 0);
        ADD_FAILURE() << "no exception";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kCollectionIndexUnreadable);
    }
    // Create set position 5 before it threw, so finding it here shows that the stream is put back
    // on the failure path too.
    EXPECT_EQ(items.ByName("Photo").collection->GetDataParent()->GetPosition(), 5u);
}

// With no notices installed, the collection code speaks through the
// framework's alerts: the message box the program installs shows them.
TEST_F(SearchResultComponentTest, WithoutInstalledNoticesTheUserSeesTheAlertsInTheMessageBox)
{
    std::vector<RMessageBoxRequest> shown;
    // Records each box and answers it by its buttons: Cancel for the disc question, OK for a plain
    // alert. It refers to the local list, so it must not stay installed after the test.
    const RAlertMessageSink previousSink = SetMessageBoxSink(
        [&](const RMessageBoxRequest& request)
        {
            shown.push_back(request);
            return request.buttons == EAlertButtons::kRetryCancel ? kAlertCancel : kAlertOk;
        });
    // Makes the text carry its resource id, so a box showing string 10351 reads "text 10351" and
    // can be checked without the real strings.
    const RStringSource previousSource =
        SetStringSource([](YResourceId id) { return RMBCString("text " + std::to_string(id)); });

    // A picture file that is not a picture.
    m_Installed.Install("r.col", kManifest, true);
    const std::string folder = m_Installed.ImageFolder("r.col");
    // Sixty-four bytes of 7 have no picture signature. The file does exist, so the expected answer
    // is the single alert and not the disc question.
    WriteBytes(folder + "/Photo.png", std::vector<std::uint8_t>(64, 7));
    RAllItems items(m_Installed.Open());
    std::unique_ptr<RComponentDocument> photo = Create(items.ByName("Photo"), &m_Info, 0);
    ASSERT_TRUE(photo);
    EXPECT_EQ(HeldImage(*photo), nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, RMBCString("text 10351"));
    EXPECT_EQ(shown[0].buttons, EAlertButtons::kOk);

    // The disc question: Retry asks again, Cancel gives up the component.
    std::filesystem::rename(folder, folder + ".away");
    shown.clear();
    EXPECT_FALSE(Create(items.ByName("Photo"), &m_Info, 0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, RMBCString("text " + std::to_string(kCollectionDiscQuestion)));
    EXPECT_EQ(shown[0].buttons, EAlertButtons::kRetryCancel);
    shown.clear();
    // This sink answers OK to everything, and the disc question takes that as a retry. The first
    // question finds the folder still away, the second brings it back, and the third box reports
    // the file damaged above.
    SetMessageBoxSink(
        [&](const RMessageBoxRequest& request)
        {
            shown.push_back(request);
            if (shown.size() == 2)
                std::filesystem::rename(folder + ".away", folder);
            return kAlertOk;
        });
    EXPECT_TRUE(Create(items.ByName("Photo"), &m_Info, 0));
    EXPECT_EQ(shown.size(), 3u); // two disc questions, then the damaged picture

    SetStringSource(previousSource);
    SetMessageBoxSink(previousSink);
}
