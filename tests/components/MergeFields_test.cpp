// Merge fields of the text types on the real servers: a field appended
// through interface 56 draws its caption until an entry is associated, then
// the entry's text; it is kept in the stored data, a component without
// fields is stored as before, and typing the marker away takes the field.
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/components/interfaces/RMergeFieldInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/framework/merge/TestMergeData.h"

#include <gtest/gtest.h>

namespace
{
// The plain text of a text or a headline, through its own interface.
RMBCString TextOf(RComponentDocument& component)
{
    if (auto headline = component.GetInterface(kHeadlineInterfaceId))
    {
        RMBCString text;
        static_cast<RHeadlineInterface&>(*headline).GetText(text);
        return text;
    }
    return static_cast<RTextInterface&>(*component.GetInterface(kTextInterfaceId)).GetText(0);
}

void SetTextOf(RComponentDocument& component, const RMBCString& text)
{
    if (auto headline = component.GetInterface(kHeadlineInterfaceId))
    {
        auto& face = static_cast<RHeadlineInterface&>(*headline);
        face.SetText(text);
        face.ApplyChanges();
        return;
    }
    static_cast<RTextInterface&>(*component.GetInterface(kTextInterfaceId)).SetText(text, 0);
}

RArray<unsigned char> Numbers(std::initializer_list<unsigned char> numbers)
{
    RArray<unsigned char> array(64);
    for (unsigned char number : numbers)
        array.Append(number);
    return array;
}

class MergeFieldsTest : public testing::TestWithParam<const char*>
{
protected:
    // A component of the type whose text is prefix followed by one field
    // of field 1 captioned "Name".
    std::unique_ptr<RComponentDocument> WithField(const RMBCString& prefix)
    {
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(GetParam(), 4 * 1440, 1440);
        SetTextOf(*component, prefix);
        auto fields = component->GetInterface(kMergeFieldInterfaceId);
        EXPECT_NE(fields, nullptr);
        if (fields)
            static_cast<RMergeFieldInterface&>(*fields).AppendMergeField(Numbers({1}), "Name");
        return component;
    }
    std::unique_ptr<RComponentDocument> Plain(const RMBCString& text)
    {
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(GetParam(), 4 * 1440, 1440);
        SetTextOf(*component, text);
        return component;
    }

    ScopedServers m_Servers;
};

TEST_P(MergeFieldsTest, AFieldShowsItsCaptionThenTheAssociatedEntry)
{
    ASSERT_GT(m_Servers.Loaded(), 0);
    std::unique_ptr<RComponentDocument> component = WithField("To ");
    EXPECT_TRUE(component->HasMergeFields());
    ASSERT_GT(CountNonWhite(RenderToBitmap(*component)), 0);
    EXPECT_TRUE(SamePixels(RenderToBitmap(*component), RenderToBitmap(*Plain("To \u00ABName\u00BB"))));

    const RTestMergeEntry entry("Ann Smith");
    EXPECT_TRUE(component->Associate(&entry));
    EXPECT_TRUE(SamePixels(RenderToBitmap(*component), RenderToBitmap(*Plain("To Ann Smith"))));

    EXPECT_TRUE(component->Associate(nullptr));
    EXPECT_TRUE(SamePixels(RenderToBitmap(*component), RenderToBitmap(*Plain("To \u00ABName\u00BB"))));
}

TEST_P(MergeFieldsTest, FieldsAreStoredAndAComponentWithoutThemIsStoredAsBefore)
{
    ASSERT_GT(m_Servers.Loaded(), 0);
    // Without fields the stored data is the same as a component's that
    // never had any, and reads back without them.
    std::unique_ptr<RComponentDocument> plain = Plain("To ");
    std::unique_ptr<RComponentDocument> typedAway = WithField("To ");
    SetTextOf(*typedAway, "To ");
    EXPECT_EQ(WriteComponent(*typedAway), WriteComponent(*plain));
    std::unique_ptr<RComponentDocument> plainRead =
        ReadComponent(*m_Servers.operator->(), WriteComponent(*plain));
    ASSERT_NE(plainRead, nullptr);
    EXPECT_FALSE(plainRead->HasMergeFields());

    const std::vector<std::uint8_t> bytes = WriteComponent(*WithField("To "));
    std::unique_ptr<RComponentDocument> read = ReadComponent(*m_Servers.operator->(), bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->HasMergeFields());
    EXPECT_EQ(WriteComponent(*read), bytes);
    const RTestMergeEntry entry("Ann Smith");
    read->Associate(&entry);
    EXPECT_TRUE(SamePixels(RenderToBitmap(*read), RenderToBitmap(*Plain("To Ann Smith"))));
}

TEST_P(MergeFieldsTest, TypingTheMarkerAwayTakesTheField)
{
    ASSERT_GT(m_Servers.Loaded(), 0);
    std::unique_ptr<RComponentDocument> component = WithField("To ");
    RMBCString text = TextOf(*component);
    RMBCString expected("To ");
    expected += kMergeFieldMarker;
    ASSERT_EQ(text, expected);
    SetTextOf(*component, text + "!");
    EXPECT_TRUE(component->HasMergeFields()) << "typing after a field keeps it";
    SetTextOf(*component, "To ");
    EXPECT_FALSE(component->HasMergeFields());
    // A marker typed in again stands for no field and shows nothing.
    SetTextOf(*component, text);
    EXPECT_FALSE(component->HasMergeFields());
    EXPECT_TRUE(SamePixels(RenderToBitmap(*component), RenderToBitmap(*Plain("To "))));
}

INSTANTIATE_TEST_SUITE_P(TextTypes, MergeFieldsTest, testing::Values("Text", "Headline"));
} // namespace
