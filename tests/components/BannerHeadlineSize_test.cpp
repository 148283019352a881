// The natural size a banner lays its headline out from: the text at its
// face's proportions, whatever the frame, growing with the text; a vertical
// headline stacks its characters.
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{

RRealSize NaturalSize(ScopedServers& servers, const char* type, const char* text)
{
    std::unique_ptr<RComponentDocument> headline = servers.Make(type, 1440, 1440);
    std::unique_ptr<RInterface> object = headline->GetInterface(kHeadlineInterfaceId);
    auto& access = dynamic_cast<RHeadlineInterface&>(*object);
    access.SetText(RMBCString(text));
    access.ApplyChanges();
    return headline->GetDataSize();
}

TEST(BannerHeadlineSize, TheTextsOwnProportionsNotTheFrames)
{
    ScopedServers servers;
    const RRealSize word = NaturalSize(servers, "SpecialHeadline", "Sale");
    const RRealSize longer = NaturalSize(servers, "SpecialHeadline", "Sale Sale Sale Sale");
    EXPECT_GT(word.width, word.height);
    EXPECT_NEAR(longer.height, word.height, 0.5f);
    EXPECT_GT(longer.width, 3.5f * word.width);

    const RRealSize stacked = NaturalSize(servers, "VerticalSpecialHeadline", "Sale");
    EXPECT_GT(stacked.height, 3.0f * stacked.width);
}

} // namespace
