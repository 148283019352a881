/*
 * Checks that a path component scales its path into logical units, survives writing and reading,
 * and changes its own size only on request. The two helpers wrap a component's data in a component
 * chunk in memory and read it back, so no file is involved.
 */
#include "editors/RPathDocument.h"

#include "framework/storage/RBufferStream.h"

#include <gtest/gtest.h>

namespace
{
RPath Triangle()
{
    RArray<EPathOperator> operators;
    // Five operators share three points, so not every operator has a point of its own. The path
    // size set below, 20 × 10, equals the extent of the points.
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(2), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (const RIntPoint& p : {RIntPoint(0, 0), RIntPoint(20, 0), RIntPoint(10, 10)})
        points.Append(p);
    RPath path;
    path.Define(operators, points);
    path.SetPathSize(20, 10);
    return path;
}

std::vector<std::uint8_t> WriteComponent(const RComponentDocument& component)
{
    RBufferStream stream;
    {
        // The storage is closed and gone before the buffer is copied out, so the bytes returned
        // are those of a finished chunk.
        RChunkStorage storage(stream, 1);
        storage.AddChunk(kComponentTag);
        component.Write(storage, kWriteFile);
        storage.SelectParentChunk();
        storage.Close();
    }
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

void ReadComponent(RComponentDocument& component, const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RChunkStorage storage(stream, 0);
    RChunkStorage::RChunkSearcher found = storage.Start(kComponentTag, 0);
    ASSERT_FALSE(found.End());
    component.Read(storage, kReadFile);
}

RComponentAttributes ShapeAttributes()
{
    RComponentAttributes attributes;
    attributes.SetClipToParent(true);
    return attributes;
}

TEST(PathDocument, PathChunkRoundTrips)
{
    RPathDocument original(nullptr, ShapeAttributes(), kPathComponentType, 0);
    R2dTransform toLogical;
    toLogical.PostScale(7.2f, 7.2f);
    original.SetPath(Triangle(), toLogical, false);
    ASSERT_TRUE(original.GetPath().IsDefined());

    RPathDocument read(nullptr, RComponentAttributes(), kPathComponentType, 0);
    ReadComponent(read, WriteComponent(original));
    EXPECT_EQ(read.GetPath(), original.GetPath());
    // The 20 × 10 triangle times 7.2 gives 144 × 72. Comparing the written bytes afterwards also
    // covers whatever else the component writes besides its path.
    EXPECT_EQ(read.GetPath().GetBoundingRect(), RIntRect(0, 0, 144, 72));
    EXPECT_EQ(WriteComponent(read), WriteComponent(original));
}

TEST(PathDocument, DataWithoutAPathChunkKeepsAnEmptyPath)
{
    // A plain component with the same type id stands in for data that holds no path.
    const RComponentDocument plain(nullptr, RComponentAttributes(), kPathComponentType, 0);
    RPathDocument read(nullptr, RComponentAttributes(), kPathComponentType, 0);
    ReadComponent(read, WriteComponent(plain));
    EXPECT_FALSE(read.GetPath().IsDefined());
}

TEST(PathDocument, SetPathResizesOnlyWhenAsked)
{
    RPathDocument shape(nullptr, ShapeAttributes(), kPathComponentType, 0);
    shape.SetFrame(RRealVectorRect(RRealRect(0, 0, 50, 50)));
    R2dTransform toLogical;
    toLogical.PostScale(7.2f, 7.2f);
    shape.SetPath(Triangle(), toLogical, false);
    EXPECT_EQ(shape.GetSize(), RRealSize(50, 50));
    shape.SetPath(Triangle(), toLogical, true);
    EXPECT_EQ(shape.GetSize(), RRealSize(144, 72));
}

TEST(PathDocument, ClipGrowsByOneDevicePixel)
{
    // One pixel is 1440 / 96 = 15 units across and 1440 / 144 = 10 down, so 1440 × 720 becomes
    // 1455 × 730. Only the right and bottom edges move.
    EXPECT_EQ(PathViewClipRect(RRealRect(0, 0, 1440, 720), RIntSize(96, 144)), RRealRect(0, 0, 1455, 730));
}
} // namespace
