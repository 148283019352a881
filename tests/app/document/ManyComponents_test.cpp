// A project with many components comes back with all of them.
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "tests/app/document/DocumentFileFixture.h"

#include <gtest/gtest.h>

namespace
{

// Saves a sign and a label sheet holding 11, 12 and 40 components, opens the bytes in a fresh
// document and compares the number of components. This catches entries lost or doubled as the list
// grows, but not changes within a component.
TEST_F(DocumentFileTest, EveryComponentOfAFullProjectComesBack)
{
    for (const RProjInfo& record : {MakeRecord(8.5f, 11), MakeLabelRecord(3, 10, 2.625f, 1)})
    {
        for (int count : {11, 12, 40})
        {
            SCOPED_TRACE(count);
            std::unique_ptr<RCorvaneDocument> document = NewDocument(record);
            for (int i = 0; i < count; ++i)
            {
                RComponentAttributes attributes;
                // Ids run from 1 to count, so no two components share one and none has id 0.
                attributes.SetUniqueId(static_cast<std::uint32_t>(i + 1));
                auto component = std::make_unique<RComponentDocument>(attributes, RMBCString("Headline"), nullptr);
                component->SetFrame(RRealVectorRect(RRealRect(0, 0, 500, 200)));
                document->AddComponent(std::move(component));
            }
            RCorvaneDocument opened;
            // The count means something only if the open succeeded, hence the assertion on code 0.
            ASSERT_EQ(Open(opened, Save(*document)), 0);
            EXPECT_EQ(opened.GetComponentCollection().Count(), static_cast<std::size_t>(count));
        }
    }
}

} // namespace
