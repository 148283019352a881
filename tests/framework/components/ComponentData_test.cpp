// Component data in a document's file: round trips, opaque types, bounded
// reads of damaged data, and the actions that move components in and out.
#include "framework/actions/RComponentActions.h"
#include "framework/actions/REffectActions.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/images/RBitmapImage.h"
#include "tests/framework/components/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Context records are stored under this tag, and reading one back requires the same tag.
constexpr YChunkTag kBrowserTag = MakeChunkTag("GRCB");

// Makes a component 50 wide and 40 high with its left edge at the given position. The manager must
// have a server for "TestSwatch"; the caller owns the result until it is moved into a document or
// group.
std::unique_ptr<RComponentDocument> MakeSwatch(RComponentManager& manager, float left, RSolidColor color)
{
    std::unique_ptr<RComponentDocument> swatch = manager.CreateNewComponent(
        "TestSwatch", nullptr, nullptr, {}, RRealVectorRect(RRealRect(left, 0, left + 50, 40)), 0);
    dynamic_cast<RColorInterface&>(*swatch->GetInterface(kColorInterfaceId)).SetColor(color);
    return swatch;
}

// A document with two swatches, one with effects and context data, and a
// group holding a third.
void Fill(RStandaloneDocument& document, RComponentManager& manager)
{
    std::unique_ptr<RComponentDocument> first = MakeSwatch(manager, 0, RSolidColor(200, 0, 0));
    RComponentEffects effects;
    effects.shadow.on = true;
    effects.shadow.distance = 0.25f;
    effects.glow.on = true;
    effects.outline = REdgeOutlineSettings{true, 3.0f, RSolidColor(0, 128, 0)};
    auto mask = std::make_shared<RBitmapImage>();
    mask->Initialize(3, 2, 24);
    // One black pixel among white ones lets the round-trip test tell a correct mask from a blank
    // or shifted one.
    mask->SetPixelColor(1, 1, RSolidColor(0, 0, 0));
    effects.mask = RAlphaMask{mask, 42, kSpecialEdgeEdgeMask};
    first->SetEffects(effects);
    first->SetTint(60);
    first->SetFrameFillColor(RColor(RSolidColor(9, 9, 9)));
    RBufferStream state;
    // Stored as four bytes, so it has to be read back into a variable of the same width.
    state << std::uint32_t(1234);
    first->GetUIContextData().WriteRecord(kBrowserTag, state);
    document.AddComponent(std::move(first));
    document.AddComponent(MakeSwatch(manager, 100, RSolidColor(0, 0, 200)));
    auto group = manager.CreateNewComponent("Group", nullptr, nullptr, {},
                                            RRealVectorRect(RRealRect(0, 0, 300, 300)), 0);
    // The group keeps its own collection, so this child has z-order 0 there, whatever the document
    // holds.
    group->AddComponent(MakeSwatch(manager, 5, RSolidColor(1, 1, 1)));
    document.AddComponent(std::move(group));
}
} // namespace

TEST(ComponentData, RoundTripsAndWritesTheSameBytesAgain)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument original;
    Fill(original, *manager);
    const std::vector<std::uint8_t> bytes = WriteToBytes(original);

    RStandaloneDocument read;
    ReadFromBytes(read, bytes);
    const RComponentCollection& components = read.GetComponentCollection();
    ASSERT_EQ(components.Count(), 3u);
    const RComponentDocument& first = *components.GetAt(0);
    EXPECT_EQ(first.GetComponentType(), RMBCString("TestSwatch"));
    // The parent must be the document that was read into, not the one that was written.
    EXPECT_EQ(first.GetParentDocument(), &read);
    EXPECT_EQ(first.GetBoundingRect(), RRealRect(0, 0, 50, 40));
    EXPECT_EQ(first.GetTint(), 60);
    EXPECT_EQ(first.GetEffects().shadow, original.GetComponentCollection().GetAt(0)->GetEffects().shadow);
    EXPECT_EQ(first.GetEffects().outline.style, 3.0f);
    ASSERT_TRUE(first.HasAlphaMask());
    EXPECT_EQ(first.GetAlphaMask().maskId, 42u);
    EXPECT_EQ(first.GetAlphaMask().image->GetPixelColor(1, 1), RSolidColor(0, 0, 0));
    EXPECT_EQ(first.GetAlphaMask().image->GetPixelColor(0, 0), RSolidColor(255, 255, 255));
    std::uint32_t state = 0;
    first.GetUIContextData().ReadRecord(kBrowserTag) >> state;
    EXPECT_EQ(state, 1234u);
    EXPECT_EQ(
        dynamic_cast<RColorInterface&>(*components.GetAt(1)->GetInterface(kColorInterfaceId)).GetColor(),
        RSolidColor(0, 0, 200));
    ASSERT_EQ(components.GetAt(2)->GetComponentCollection().Count(), 1u);
    EXPECT_EQ(components.GetAt(2)->GetComponentCollection().GetAt(0)->GetZOrder(), 0u);

    // Writing the copy again catches differences in stored data that the checks above do not name,
    // such as the glow or the frame colour.
    EXPECT_EQ(WriteToBytes(read), bytes);
}

TEST(ComponentData, AnUnknownTypeSurvivesASaveByteForByte)
{
    std::vector<std::uint8_t> bytes;
    {
        // The block destroys the first manager before the second is made, so nothing but the bytes
        // passes from one to the other.
        ScopedComponentManager manager(true);
        RStandaloneDocument original;
        Fill(original, *manager);
        bytes = WriteToBytes(original);
    }
    ScopedComponentManager manager(false); // no server for "TestSwatch"
    RStandaloneDocument read;
    ReadFromBytes(read, bytes);
    const RComponentDocument& first = *read.GetComponentCollection().GetAt(0);
    // Without a server the component is opaque: its type name and rectangle can still be read, and
    // its remaining data is carried along so that the next save reproduces it.
    EXPECT_TRUE(first.IsOpaque());
    EXPECT_EQ(first.GetComponentType(), RMBCString("TestSwatch"));
    EXPECT_EQ(first.GetBoundingRect(), RRealRect(0, 0, 50, 40));
    EXPECT_EQ(WriteToBytes(read), bytes);
}

namespace
{
// A file whose one COMP chunk holds the given bytes.
std::vector<std::uint8_t> FileWithComponentData(const std::vector<std::uint8_t>& data)
{
    RBufferStream stream;
    {
        // The storage lives in its own block and is closed before the stream's buffer is copied,
        // so the copy holds the finished file.
        RChunkStorage out(stream, 1);
        out.AddChunk(kComponentDataTag);
        out.AddChunk(kComponentTag);
        out.Write(static_cast<std::uint32_t>(data.size()), data.data());
        // Each call steps out of one of the two chunks opened above, the component chunk first.
        out.SelectParentChunk();
        out.SelectParentChunk();
        out.Close();
    }
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

// The reverse of FileWithComponentData: returns the bytes of the first component record. The outer
// chunk must be entered before the inner one, whose size then sets the length to read.
std::vector<std::uint8_t> ComponentDataOf(const std::vector<std::uint8_t>& file)
{
    RBufferStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
    RChunkStorage storage(stream, 0);
    storage.Start(kComponentDataTag, 0);
    storage.Start(kComponentTag, 0);
    std::vector<std::uint8_t> data(storage.GetCurrentChunkSize());
    storage.Read(static_cast<std::uint32_t>(data.size()), data.data());
    return data;
}
} // namespace

// Reads several damaged records into a document that already holds a component. Each read must
// throw the format error and leave the document as it was, so new components may not replace the
// old ones until the data has proved good.
TEST(ComponentData, DamagedComponentDataThrowsAndKeepsWhatTheDocumentHeld)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument original;
    original.AddComponent(MakeSwatch(*manager, 0, RSolidColor(5, 5, 5)));
    const std::vector<std::uint8_t> data = ComponentDataOf(WriteToBytes(original));
    const std::size_t size = data.size();

    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases;
    // The cuts run from no data at all to a single missing byte, so running out of data is tried
    // at the start, in the middle and at the very end of the record.
    for (std::size_t keep : {std::size_t(0), std::size_t(4), std::size_t(20), size / 2, size - 4, size - 1})
        cases.push_back({"cut short", std::vector<std::uint8_t>(data.begin(), data.begin() + keep)});
    // The record must use up its chunk exactly, so even one spare zero byte makes it invalid.
    std::vector<std::uint8_t> longer = data;
    longer.push_back(0);
    cases.push_back({"a byte past the record", longer});
    // The colour is the last value in the record, low byte first, so changing the final byte turns
    // 0x00050505 into 0x7F050505 while everything before it stays valid.
    std::vector<std::uint8_t> badColor = data;
    badColor[size - 1] = 0x7F; // the swatch's colour above 24 bits
    cases.push_back({"server data out of range", badColor});

    for (const Case& c : cases)
    {
        RStandaloneDocument target;
        target.AddComponent(MakeSwatch(*manager, 300, RSolidColor(7, 7, 7)));
        // Kept to compare identity later: an equal component rebuilt at another address would not
        // pass.
        RComponentDocument* kept = target.GetComponentCollection().GetAt(0);
        const std::vector<std::uint8_t> before = WriteToBytes(target);
        try
        {
            ReadFromBytes(target, FileWithComponentData(c.data));
            // Reached only when the read did not throw, which is itself the failure.
            ADD_FAILURE() << c.name << " " << c.data.size();
        }
        catch (YException code)
        {
            EXPECT_EQ(code, kDataFormatInvalid) << c.name << " " << c.data.size();
        }
        ASSERT_EQ(target.GetComponentCollection().Count(), 1u);
        EXPECT_EQ(target.GetComponentCollection().GetAt(0), kept);
        // Comparing the written bytes also reveals changes inside the kept component that the
        // count and the pointer would miss.
        EXPECT_EQ(WriteToBytes(target), before) << c.name;
    }
}

// Reads a refused record straight into a component, without a document around it, to show that the
// component itself stays unchanged when its read throws.
TEST(ComponentData, AComponentReadKeepsItsDefaultsWhenItsRecordIsRefused)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument original;
    original.AddComponent(MakeSwatch(*manager, 0, RSolidColor(5, 5, 5)));
    std::vector<std::uint8_t> data = ComponentDataOf(WriteToBytes(original));
    // The damage is in the last byte, so the rectangle earlier in the record is valid. It must
    // still not be applied, which means values are taken over only once the whole record has been
    // accepted.
    data[data.size() - 1] = 0x7F;
    const std::vector<std::uint8_t> file = FileWithComponentData(data);
    RBufferStream stream(file.data(), static_cast<std::uint32_t>(file.size()));
    RChunkStorage storage(stream, 0);
    // Read expects the storage to stand inside the component chunk, so both chunks are entered
    // first.
    storage.Start(kComponentDataTag, 0);
    storage.Start(kComponentTag, 0);
    std::unique_ptr<RComponentDocument> component = manager->CreateComponentForReading("TestSwatch");
    EXPECT_THROW(component->Read(storage, kReadFile), YException);
    // An empty rectangle and blue are what a swatch has before anything is read into it.
    EXPECT_EQ(component->GetBoundingRect(), RRealRect());
    EXPECT_EQ(dynamic_cast<RColorInterface&>(*component->GetInterface(kColorInterfaceId)).GetColor(),
              RSolidColor(0, 0, 255));
}

TEST(ComponentData, ContextDataOfAnotherReaderOrTooShortIsRefused)
{
    RUIContextData data;
    RBufferStream body;
    body << std::uint16_t(3);
    data.WriteRecord(kBrowserTag, body);
    // A tag other than the one the record was written with throws instead of handing over a body
    // meant for another reader.
    EXPECT_THROW(data.ReadRecord(MakeChunkTag("LINB")), YException);
    RBufferStream own = data.ReadRecord(kBrowserTag);
    std::uint32_t tooWide = 0;
    try
    {
        // The body holds two bytes and this asks for four, so the stream must refuse instead of
        // reading past its end.
        own >> tooWide;
        ADD_FAILURE();
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kDataFormatInvalid);
    }
    // With its last byte gone the record is incomplete, and reading it must fail even under the
    // right tag.
    std::vector<std::uint8_t> shortened = data.GetBytes();
    shortened.pop_back();
    data.SetBytes(shortened);
    EXPECT_THROW(data.ReadRecord(kBrowserTag), YException);
}

TEST(ComponentData, EffectRecordsRefuseValuesOutsideTheirRange)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Gives the four bytes of a float as they lie in memory, for building records by hand.
    const auto floatBytes = [](float value)
    {
        std::uint8_t b[4];
        std::memcpy(b, &value, 4);
        return std::vector<std::uint8_t>(b, b + 4);
    };
    std::vector<Case> cases;
    {
        // A record is one flag byte followed by a four-byte level. The level of 0.5 is valid here,
        // so the flag of 2 is the sole reason for refusal.
        std::vector<std::uint8_t> flag2{2};
        auto level = floatBytes(0.5f);
        flag2.insert(flag2.end(), level.begin(), level.end());
        cases.push_back({"on flag 2", flag2});
    }
    {
        // Now the flag is valid and the level of 1.5 lies above the upper limit of 1.
        std::vector<std::uint8_t> high{1};
        auto level = floatBytes(1.5f);
        high.insert(high.end(), level.begin(), level.end());
        cases.push_back({"level above 1", high});
    }
    // Three of the five bytes needed: the flag and half of the level.
    cases.push_back({"short", {1, 0, 0}});
    for (const Case& c : cases)
    {
        RBufferStream stream(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        // The target starts with values that none of the records contain, so a flag or level
        // stored before the error was found would show in the comparison below.
        RSoftVignetteSettings settings{true, 0.25f};
        EXPECT_THROW(stream >> settings, YException) << c.name;
        EXPECT_EQ(settings, (RSoftVignetteSettings{true, 0.25f})) << c.name;
    }
}

TEST(ComponentActions, DeleteAndNewComponentUndoToTheSamePlaces)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument document;
    RListSelection selection;
    for (float left : {0.0f, 100.0f, 200.0f})
        document.AddComponent(MakeSwatch(*manager, left, RSolidColor(1, 2, 3)));
    RComponentDocument* middle = document.GetComponentCollection().GetAt(1);
    RComponentDocument* back = document.GetComponentCollection().GetAt(0);
    // The two components at places 0 and 1 are selected, so undo has to restore two neighbouring
    // places and not simply append.
    selection.Select(back);
    selection.Select(middle);
    ASSERT_TRUE(document.SendAction(std::make_unique<RDeleteSelectionAction>(&selection)));
    EXPECT_EQ(document.GetComponentCollection().Count(), 1u);
    EXPECT_TRUE(selection.GetSelectedComponents().empty());
    // Undo must bring back the same objects, not copies. The pointers compared below stay usable
    // because the removed components are kept alive for undo.
    document.GetUndoManager().UndoAction();
    ASSERT_EQ(document.GetComponentCollection().Count(), 3u);
    EXPECT_EQ(document.GetComponentCollection().GetAt(0), back);
    EXPECT_EQ(document.GetComponentCollection().GetAt(1), middle);

    auto added = MakeSwatch(*manager, 400, RSolidColor(4, 5, 6));
    // Taken before the move, since added is empty once the action owns the component.
    RComponentDocument* addedPointer = added.get();
    ASSERT_TRUE(document.SendAction(
        std::make_unique<RNewComponentAction>(std::move(added), &document, &selection, 10208)));
    EXPECT_EQ(document.GetComponentCollection().GetAt(3), addedPointer);
    EXPECT_EQ(selection.GetSelectedComponents(), std::vector<RComponentDocument*>{addedPointer});
    document.GetUndoManager().UndoAction();
    EXPECT_EQ(document.GetComponentCollection().Count(), 3u);
    // Redo inserts the very same object at place 3 again, so the pointer taken at the start still
    // matches after an undo and a redo.
    document.GetUndoManager().RedoAction();
    EXPECT_EQ(document.GetComponentCollection().GetAt(3), addedPointer);
}

TEST(ComponentActions, ALockedComponentIsNotDeletedAndNothingIsRecorded)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument document;
    auto locked = MakeSwatch(*manager, 0, RSolidColor(1, 2, 3));
    RComponentAttributes attributes;
    attributes.SetLocked(true);
    // The lock is set on a separate attributes object and has no effect on the component until it
    // is handed over here.
    locked->SetComponentAttributes(attributes);
    RComponentDocument* pointer = locked.get();
    document.AddComponent(std::move(locked));
    RListSelection selection;
    // The refusal shows in the return value, and a refused action must not leave an undo step that
    // would have nothing to reverse.
    EXPECT_FALSE(document.SendAction(std::make_unique<RDeleteComponentAction>(&selection, pointer)));
    EXPECT_EQ(document.GetComponentCollection().Count(), 1u);
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 0);
}

TEST(ComponentActions, ReplaceKeepsTheZOrderAndUndoBringsTheOldOneBack)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument document;
    RListSelection selection;
    for (float left : {0.0f, 100.0f})
        document.AddComponent(MakeSwatch(*manager, left, RSolidColor(1, 2, 3)));
    RComponentDocument* old = document.GetComponentCollection().GetAt(0);
    // Made at left edge 500 on purpose: after the replacement its rectangle must be (0, 0, 50,
    // 40), which shows that it took over the old component's place.
    auto replacement = MakeSwatch(*manager, 500, RSolidColor(9, 9, 9));
    RComponentDocument* replacementPointer = replacement.get();
    ASSERT_TRUE(document.SendAction(std::make_unique<RReplaceComponentAction>(
        &selection, old, std::move(replacement), 10258, true, false)));
    EXPECT_EQ(document.GetComponentCollection().GetAt(0), replacementPointer);
    EXPECT_EQ(replacementPointer->GetBoundingRect(), RRealRect(0, 0, 50, 40));
    document.GetUndoManager().UndoAction();
    EXPECT_EQ(document.GetComponentCollection().GetAt(0), old);
    // Undo has to restore the link to the parent as well as the place in the order.
    EXPECT_EQ(old->GetParentDocument(), &document);
}

TEST(EffectActions, EachEffectActionUndoesEveryComponentToItsOwnSetting)
{
    ScopedComponentManager manager(true);
    RStandaloneDocument document;
    RListSelection selection;
    for (float left : {0.0f, 100.0f})
        document.AddComponent(MakeSwatch(*manager, left, RSolidColor(1, 2, 3)));
    RComponentDocument* a = document.GetComponentCollection().GetAt(0);
    RComponentDocument* b = document.GetComponentCollection().GetAt(1);
    // Only the first component gets a setting of its own, so undo has to return 0.13 to one and
    // the default to the other; remembering a single old value for the whole selection would fail.
    a->SetVignetteSettings({true, 0.13f});
    selection.Select(a);
    selection.Select(b);
    // The actions sent until EndMultiUndo form one undo step, so the single UndoAction below must
    // reverse all five.
    document.BeginMultiUndo();
    document.SendAction(
        std::make_unique<RComponentVignetteSelectionAction>(&selection, RSoftVignetteSettings{true, 0.88f}));
    document.SendAction(
        std::make_unique<RComponentShadowSelectionAction>(&selection, RSoftShadowSettings{true}));
    document.SendAction(std::make_unique<RComponentGlowSelectionAction>(&selection, RSoftGlowSettings{true}));
    document.SendAction(
        std::make_unique<RComponentEdgeOutlineSelectionAction>(&selection, REdgeOutlineSettings{true}));
    auto mask = std::make_shared<RBitmapImage>();
    mask->Initialize(2, 2, 8);
    document.SendAction(
        std::make_unique<RComponentSpecialEdgeAction>(&selection, RSpecialEdgeSettings{mask, 1, 0, 0}));
    document.EndMultiUndo(1, 1);
    // Exact comparison works here because the level is stored as given and not calculated.
    EXPECT_EQ(b->GetVignetteSettings().level, 0.88f);
    EXPECT_TRUE(a->GetShadowSettings().on && b->GetGlowSettings().on && a->GetEdgeOutlineSettings().on);
    EXPECT_TRUE(a->HasAlphaMask() && b->HasAlphaMask());
    document.GetUndoManager().UndoAction();
    // The vignettes are compared as whole settings, so the on flag must return to its old state
    // together with the level.
    EXPECT_EQ(a->GetVignetteSettings(), (RSoftVignetteSettings{true, 0.13f}));
    EXPECT_EQ(b->GetVignetteSettings(), RSoftVignetteSettings());
    EXPECT_FALSE(a->GetShadowSettings().on || b->GetGlowSettings().on || a->GetEdgeOutlineSettings().on);
    EXPECT_FALSE(a->HasAlphaMask() || b->HasAlphaMask());
}
