/*
 * Loads each shape id from Resource.dll and checks that its path is defined, 150 to 300 units wide
 * and inside its own size. One id is compared with exact bounds, and the id after the last must
 * give an empty optional.
 */
#include "editors/CropShapes.h"

#include "platform/resources/Modules.h"

#include <gtest/gtest.h>

namespace
{
TEST(CropShapes, TheNineShapesComeFromTheResourceLibrary)
{
    HMODULE library = LoadLibrary("Resource.dll");
    // Stops the test here, since without the module no shape below could load.
    ASSERT_TRUE(library) << "Resource.dll is not in the program folder";
    for (int id = kFirstCropShapeId; id <= kLastCropShapeId; ++id)
    {
        const std::optional<RClippingPath> shape = LoadCropShape(library, id);
        ASSERT_TRUE(shape && shape->IsDefined()) << id;
        // 1/200 inch: about an inch a side, and inside its own size.
        const RIntSize size = shape->GetPathSize();
        EXPECT_GE(size.width, 150) << id;
        EXPECT_LE(size.width, 300) << id;
        const RIntRect bounds = shape->GetBoundingRect();
        EXPECT_GE(bounds.left, 0) << id;
        EXPECT_GE(bounds.top, 0) << id;
        EXPECT_LE(bounds.right, size.width) << id;
        EXPECT_LE(bounds.bottom, size.height) << id;
    }
    EXPECT_EQ(LoadCropShape(library, 14115)->GetBoundingRect(), RIntRect(0, 0, 300, 200));
    EXPECT_FALSE(LoadCropShape(library, kLastCropShapeId + 1));
    FreeLibrary(library);
}
} // namespace
