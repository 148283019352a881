/*
 * Checks RArray and its free functions: growth, insertion, removal, copying, sorting and deletion
 * of pointed-to objects. Arrays are filled from ints and read back as ints, so one set of
 * expectations serves block-copied, element-wise and counted element types. The base fixture
 * resets the shared counters before a test and expects nothing alive after it, so arrays must be
 * gone by the end of the test body. The last tests depend on the build: debug builds expect bad
 * arguments to stop the program, release builds check the fallback for a bad step.
 */
#include "framework_templates/RArray.h"

#include "tests/framework_templates/CountedValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// The branch not taken is discarded at compile time, so a plain number never needs a value member
// and a class never needs a conversion to int.
template <class T>
int ValueOf(const T& element)
{
    if constexpr (std::is_class_v<T>)
        return element.value;
    else
        return static_cast<int>(element);
}

// The result holds ints alone, so reading an array leaves CountedValue::live unchanged.
template <class T>
std::vector<int> Values(const RArray<T>& array)
{
    std::vector<int> values;
    for (auto it = array.Start(); it != array.End(); ++it)
        values.push_back(ValueOf(*it));
    return values;
}

// Each T(v) is a temporary that dies after the append and logs its destruction. Tests that inspect
// the destroyed log therefore clear it after filling.
template <class T>
void Fill(RArray<T>& array, const std::vector<int>& values)
{
    for (int v : values)
        array.Append(T(v));
}

// Gives 0 to n - 1, and an empty vector for 0.
std::vector<int> Iota(int n)
{
    std::vector<int> values;
    for (int i = 0; i < n; ++i)
        values.push_back(i);
    return values;
}

class RArrayTest : public CountedTest
{
};

struct GrowthCase
{
    int growBy;
    int inserts;
    int capacity;
};

// Capacity is the smallest multiple of the step that holds the elements: 65 elements at step 64
// need 128, and 164 at step 163 need 326. The order check covers the move of elements into a
// larger block.
TEST_F(RArrayTest, GrowsByItsFixedStepAndKeepsOrder)
{
    const GrowthCase cases[] = {
        {64, 1, 64},     {64, 64, 64},    {64, 65, 128},       {64, 129, 192},
        {163, 163, 163}, {163, 164, 326}, {144000, 1, 144000},
    };
    for (const GrowthCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "grow-by " << c.growBy << ", inserts " << c.inserts);
        RArray<int> array(c.growBy);
        Fill(array, Iota(c.inserts));
        EXPECT_EQ(array.Count(), c.inserts);
        EXPECT_EQ(array.Capacity(), c.capacity);
        EXPECT_EQ(Values(array), Iota(c.inserts));
    }
}

TEST_F(RArrayTest, DefaultStepIs64)
{
    RArray<int> array;
    array.Append(1);
    EXPECT_EQ(array.Capacity(), 64);
}

// No memory is taken until the first element arrives, and Start and End must still compare equal
// without a block.
TEST_F(RArrayTest, NewArrayHasNoBlockAndEmptyKeepsItThatWay)
{
    RArray<CountedValue> array;
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.Capacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_TRUE(array.Start() == array.End());
    array.Empty();
    EXPECT_EQ(array.GetData(), nullptr);
}

// Used for removal as well, where position is the element to take out.
struct InsertCase
{
    int position;
    std::vector<int> expected;
};

TEST_F(RArrayTest, InsertAtPlacesValueBeforePositionWithAndWithoutFreeSlots)
{
    const InsertCase cases[] = {
        {0, {9, 1, 2, 3}},
        {1, {1, 9, 2, 3}},
        {2, {1, 2, 9, 3}},
        {3, {1, 2, 3, 9}},
    };
    for (int growBy : {64, 3}) // 3: the block is full, so the insertion reallocates
    {
        for (const InsertCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "grow-by " << growBy << ", position " << c.position);
            RArray<CountedValue> array(growBy);
            Fill(array, {1, 2, 3});
            // The temporary 9 is destroyed at the end of this statement, so the live count below
            // covers just the array's four elements.
            array.InsertAt(array.Start() + c.position, CountedValue(9));
            EXPECT_EQ(Values(array), c.expected);
            EXPECT_EQ(CountedValue::live, 4) << "reallocation must destroy the old copies";
        }
    }
}

// Existing pointers to elements stay usable when a free slot is filled at the end.
TEST_F(RArrayTest, InsertAtEndWithFreeSlotKeepsTheBlock)
{
    RArray<long> array;
    Fill(array, {1, 2, 3});
    const long* block = array.GetData();
    array.InsertAt(array.End(), 9);
    EXPECT_EQ(array.GetData(), block);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3, 9}));
}

// The inserted value is a reference into the array being changed. Step 64 leaves room, so elements
// shift within the block; step 4 is full and forces a reallocation. Reading the reference too late
// would go wrong: inserting element 2 of 10, 20, 30, 40 at the front moves 20 into slot 2, and the
// insertion would store 20 instead of 30.
TEST_F(RArrayTest, InsertAtAcceptsAnElementOfTheSameArray)
{
    for (int growBy : {64, 4})
    {
        for (int position = 0; position <= 4; ++position)
        {
            for (int source = 0; source < 4; ++source)
            {
                SCOPED_TRACE(testing::Message()
                             << "grow-by " << growBy << ", insert element " << source << " at " << position);
                std::vector<int> expected = {10, 20, 30, 40};
                // std::vector must itself cope with inserting one of its own elements, so it
                // serves as the reference result.
                expected.insert(expected.begin() + position, expected[source]);

                RArray<CountedValue> counted(growBy);
                Fill(counted, {10, 20, 30, 40});
                counted.InsertAt(counted.Start() + position, counted[source]);
                EXPECT_EQ(Values(counted), expected);

                RArray<long> block(growBy);
                Fill(block, {10, 20, 30, 40});
                block.InsertAt(block.Start() + position, block[source]);
                EXPECT_EQ(Values(block), expected);
            }
        }
    }
}

// One destruction is expected, but its value is not checked: when later elements are assigned down
// over the removed one, the object destroyed is the last slot. Removing 1 from 1, 2, 3 this way
// logs 3.
TEST_F(RArrayTest, RemoveAtDestroysTheElementAndKeepsTheBlock)
{
    const InsertCase cases[] = {
        {0, {2, 3}},
        {1, {1, 3}},
        {2, {1, 2}},
    };
    for (const InsertCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "remove " << c.position);
        RArray<CountedValue> array;
        Fill(array, {1, 2, 3});
        const CountedValue* block = array.GetData();
        CountedValue::destroyed.clear();
        array.RemoveAt(array.Start() + c.position);
        EXPECT_EQ(Values(array), c.expected);
        EXPECT_EQ(CountedValue::live, 2);
        EXPECT_EQ(CountedValue::destroyed.size(), 1u);
        EXPECT_EQ(array.GetData(), block);
        EXPECT_EQ(array.Capacity(), 64);
    }
}

// Four elements at step 4 fill the block completely. Empty destroys the elements but keeps the
// memory, so four new ones fit without a new block.
TEST_F(RArrayTest, EmptyDestroysFromTheLastAndRefillsWithoutAllocating)
{
    RArray<CountedValue> array(4);
    Fill(array, {1, 2, 3, 4});
    const CountedValue* block = array.GetData();
    CountedValue::destroyed.clear();

    array.Empty();
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(CountedValue::destroyed, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(CountedValue::live, 0);

    Fill(array, {5, 6, 7, 8});
    EXPECT_EQ(array.GetData(), block);
    EXPECT_EQ(array.Capacity(), 4);
}

// The inner scope ends the array's life while the test can still read the counters. Seventy
// elements exceed the first block of 64, and clearing the log drops the destructions caused by
// filling and growing.
TEST_F(RArrayTest, DestructorDestroysEveryElement)
{
    {
        RArray<CountedValue> array;
        Fill(array, Iota(70));
        EXPECT_EQ(CountedValue::live, 70);
        CountedValue::destroyed.clear();
    }
    EXPECT_EQ(CountedValue::live, 0);
    EXPECT_EQ(CountedValue::destroyed.size(), 70u);
}

// Three elements at step 3 leave no free slot, so the insertion has to copy into a new block. When
// a copy throws, the copies already made must be destroyed and the old block kept.
TEST_F(RArrayTest, FailedInsertionLeavesTheArrayAsItWas)
{
    RArray<ThrowingValue> array(3);
    Fill(array, {1, 2, 3});
    const ThrowingValue* block = array.GetData();
    // The counter goes 1, 0, -1, and the throw comes when it drops below zero. ThrowingValue(9) is
    // built from an int and uses up no copy.
    ThrowingValue::copiesLeft = 2; // the reallocation fails on its third copy
    EXPECT_THROW(array.InsertAt(array.Start() + 1, ThrowingValue(9)), std::runtime_error);
    ThrowingValue::copiesLeft = 1 << 30;
    EXPECT_EQ(array.GetData(), block);
    EXPECT_EQ(array.Capacity(), 3);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));
    // The copy that threw never added itself to live and its destructor does not run, so 3 means
    // that the finished copies were cleaned up.
    EXPECT_EQ(ThrowingValue::live, 3);
}

// The source holds two elements, so one step is enough for both targets: the copy gets the
// source's step as capacity, while the assigned array still grows by its own 10.
TEST_F(RArrayTest, CopyTakesTheSourceStepAssignmentKeepsItsOwn)
{
    for (int step : {64, 163, 144000})
    {
        SCOPED_TRACE(testing::Message() << "source step " << step);
        RArray<CountedValue> source(step);
        Fill(source, {1, 2});

        RArray<CountedValue> copy(source);
        EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));
        EXPECT_EQ(copy.Capacity(), step);

        RArray<CountedValue> assigned(10);
        assigned = source;
        EXPECT_EQ(Values(assigned), (std::vector<int>{1, 2}));
        EXPECT_EQ(assigned.Capacity(), 10);
    }
}

// Assigning through an alias reaches the same object. An assignment that first emptied its target
// would lose the elements it was about to copy.
TEST_F(RArrayTest, AssigningAnArrayToItselfKeepsItsElements)
{
    RArray<CountedValue> array;
    Fill(array, {1, 2, 3});
    RArray<CountedValue>& alias = array;
    array = alias;
    array.Assign(alias);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));
}

template <class T>
class RArrayKindTest : public CountedTest
{
};

// Block-copy kinds first, then element-wise ones.
using ArrayKinds = testing::Types<long, unsigned char, int, float, CountedValue>;
TYPED_TEST_SUITE(RArrayKindTest, ArrayKinds);

// Replacing one element by 100 exceeds capacity 64, and the next multiple of the step is 128. The
// values 0 to 99 also fit an unsigned char, so the same expectation holds for each kind.
TYPED_TEST(RArrayKindTest, AssignOfHundredIntoCapacity64EndsAt128)
{
    RArray<TypeParam> source;
    Fill(source, Iota(100));
    RArray<TypeParam> array;
    Fill(array, {7});
    ASSERT_EQ(array.Capacity(), 64);

    array.Assign(source);
    EXPECT_EQ(array.Count(), 100);
    EXPECT_EQ(array.Capacity(), 128);
    EXPECT_EQ(Values(array), Iota(100));
}

// Source and destination overlap, so the direction matters: shifting down must start at the front
// and shifting up at the back, or values are overwritten before they are read. The slot left
// behind keeps its old value, hence the doubled 5 and the doubled 1.
TYPED_TEST(RArrayKindTest, CopyRangeShiftsDownAndCopyBackwardShiftsUp)
{
    RArray<TypeParam> down;
    Fill(down, {1, 2, 3, 4, 5});
    CopyRange<TypeParam>(down.Start() + 1, down.End(), down.Start());
    EXPECT_EQ(Values(down), (std::vector<int>{2, 3, 4, 5, 5}));

    RArray<TypeParam> up;
    Fill(up, {1, 2, 3, 4, 5});
    // The arguments are the end of the source, the end of the destination and the start of the
    // source, in that order.
    CopyBackward<TypeParam>(up.End() - 1, up.End(), up.Start());
    EXPECT_EQ(Values(up), (std::vector<int>{1, 1, 2, 3, 4}));
}

// The buffer holds bytes and no objects, so elements must be constructed in place; assigning to
// them would use objects that do not exist. It is aligned for the element type for the same
// reason.
TYPED_TEST(RArrayKindTest, UninitializedCopyBuildsEachElementInRawSlots)
{
    RArray<TypeParam> source;
    Fill(source, {4, 5, 6});
    alignas(TypeParam) unsigned char raw[3 * sizeof(TypeParam)];
    TypeParam* slots = reinterpret_cast<TypeParam*>(raw);
    UninitializedCopy<TypeParam>(source.Start(), source.End(), RArrayIterator<TypeParam>(slots));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ValueOf(slots[i]), 4 + i);
        // Nothing destroys objects built in a raw buffer, so it is done by hand. Without it
        // CountedValue would fail the live check in TearDown; for plain numbers the call does
        // nothing.
        slots[i].~TypeParam();
    }
}

struct AppendCase
{
    int growBy;
    int initial;
    int appended;
    int capacity;
};

// The new size is reached however many steps it takes: 10 + 200 = 210 needs four steps of 64,
// which is 256, and 25 at step 10 needs 30. Appending nothing leaves the capacity alone, even at
// 0.
TEST_F(RArrayTest, AppendRangeGrowsToTheSmallestMultipleOfTheStep)
{
    const AppendCase cases[] = {
        {64, 10, 54, 64}, {64, 10, 55, 128}, {64, 10, 200, 256},
        {10, 0, 25, 30},  {64, 0, 0, 0},     {64, 10, 0, 64},
    };
    for (const AppendCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "grow-by " << c.growBy << ", " << c.initial << " + " << c.appended);
        RArray<long> source;
        Fill(source, Iota(c.appended));
        RArray<long> array(c.growBy);
        Fill(array, Iota(c.initial));

        array.AppendRange(source.Start(), source.End());
        EXPECT_EQ(array.Capacity(), c.capacity);
        std::vector<int> expected = Iota(c.initial);
        // Kept in a variable because begin and end must come from the same vector; two calls to
        // Iota would give two.
        const std::vector<int> tail = Iota(c.appended);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(Values(array), expected);
    }
}

// Both iterators come from an array that has no block, so an empty range must be accepted before
// any memory exists.
TEST_F(RArrayTest, AppendRangeOfNothingAllocatesNothing)
{
    RArray<unsigned char> source;
    RArray<unsigned char> array;
    array.AppendRange(source.Start(), source.End());
    EXPECT_EQ(array.GetData(), nullptr);
}

// A positive result means that the earlier element has to move behind the later one. 3 is compared
// with 1 and they swap places; 2 is then compared with 3, which shifts, and with 1, which ends the
// search.
TEST_F(RArrayTest, InsertionSortComparesEarlierElementFirst)
{
    RArray<int> array;
    Fill(array, {3, 1, 2});
    std::vector<std::pair<int, int>> calls;
    InsertionSort(array.Start(), array.End(),
                  [&](int a, int b)
                  {
                      calls.emplace_back(a, b);
                      return a - b;
                  });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {1, 2}}));
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));
}

// With n = 0 the array has no block, so the sort also has to accept an empty range.
TEST_F(RArrayTest, InsertionSortOfFewerThanTwoNeverCompares)
{
    for (int n : {0, 1})
    {
        RArray<int> array;
        Fill(array, Iota(n));
        int calls = 0;
        InsertionSort(array.Start(), array.End(), [&](int, int) { return ++calls; });
        EXPECT_EQ(calls, 0);
    }
}

// Elements with equal keys compare as 0 and must not pass each other. In 52, 41, 30, 51, 40 the
// keys 4 and 5 appear twice, and 41 stays before 40 and 52 before 51.
TEST_F(RArrayTest, InsertionSortIsStable)
{
    // Each value is key * 10 + tag; only the key is compared.
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{21, 10, 22, 11, 23}, {10, 11, 21, 22, 23}},
        {{30, 31, 32}, {30, 31, 32}},
        {{52, 41, 30, 51, 40}, {30, 41, 40, 52, 51}},
        {{10, 20, 30, 40}, {10, 20, 30, 40}},
    };
    for (const auto& [input, expected] : cases)
    {
        RArray<CountedValue> array;
        Fill(array, input);
        InsertionSort(array.Start(), array.End(),
                      [](const CountedValue& a, const CountedValue& b)
                      { return a.value / 10 - b.value / 10; });
        EXPECT_EQ(Values(array), expected);
    }
}

// The array stores Item pointers, so deleting a derived object through one needs the virtual
// destructor.
struct Item
{
    explicit Item(int v) : value(v) {}
    virtual ~Item() = default;
    int value;
};

// Writes its value to the log on destruction. It holds a reference, so the log must outlive the
// item.
struct TrackedItem : Item
{
    TrackedItem(int v, std::vector<int>& log) : Item(v), m_Log(log) {}
    ~TrackedItem() override { m_Log.push_back(value); }
    std::vector<int>& m_Log;
};

// The pointers are reordered and the objects stay where they are. The items are locals, so the
// array must not delete what its elements point to.
TEST_F(RArrayTest, InsertionSortOrdersPointersThroughTheCompare)
{
    Item a(3), b(1), c(2);
    RArray<Item*> array;
    for (Item* item : {&a, &b, &c})
        array.Append(item);
    InsertionSort(array.Start(), array.End(), [](Item* x, Item* y) { return x->value - y->value; });
    EXPECT_EQ(array[0], &b);
    EXPECT_EQ(array[1], &c);
    EXPECT_EQ(array[2], &a);
}

// Deletes the objects in array order and skips the null entry, then empties the array without
// giving up its block.
TEST_F(RArrayTest, DeleteAllItemsDeletesNonNullObjectsAndKeepsTheBlock)
{
    std::vector<int> deleted;
    RArray<Item*> array;
    array.Append(new TrackedItem(1, deleted));
    array.Append(nullptr);
    array.Append(new TrackedItem(3, deleted));
    const Item* const* block = array.GetData();

    DeleteAllItems(array);
    EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
    EXPECT_EQ(array.Count(), 0);
    EXPECT_EQ(array.GetData(), block);
}

// After *it++ the iterator is at index 1 and after ++it at index 2, so it - 2 is the first element
// and it + 1 the last. Differences count elements, not bytes.
TEST_F(RArrayTest, IteratorsStepAndMeasureInElements)
{
    RArray<int> array;
    Fill(array, {1, 2, 3, 4});
    RArray<int>::RArrayIterator it = array.Start();
    EXPECT_EQ(*it++, 1);
    EXPECT_EQ(*it, 2);
    EXPECT_EQ(*++it, 3);
    EXPECT_EQ(*(it - 2), 1);
    EXPECT_EQ(*(it + 1), 4);
    EXPECT_EQ(array.End() - array.Start(), 4);
    EXPECT_TRUE(array.Start() + 4 == array.End());
    EXPECT_TRUE(it != array.Start());

    const RArray<int>& reader = array;
    // A mutable iterator converts to the const one, and it compares equal to the start obtained
    // through a const reference.
    RArray<int>::RArrayConstIterator read = array.Start();
    EXPECT_TRUE(read == reader.Start());
}

#ifdef NDEBUG
// Built just with NDEBUG, because a step of 0 stops a debug build in the constructor. Here two
// appends grow the block twice by 1, giving capacity 2.
TEST_F(RArrayTest, StepBelowOneGrowsByOne)
{
    RArray<int> array(0);
    Fill(array, {1, 2});
    EXPECT_EQ(array.Capacity(), 2);
}
#else
TEST_F(RArrayTest, PositionsAndIndexesAreCheckedInDebugBuilds)
{
    // In this style GoogleTest runs the test program again for each death check instead of
    // continuing in a forked copy, which is more reliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RArray<int> array;
    Fill(array, {1, 2});
    // End is a valid place to insert but not an element to remove, so insertion fails one position
    // past End and removal fails at End itself.
    EXPECT_DEATH(array.InsertAt(array.End() + 1, 0), "");
    EXPECT_DEATH(array.RemoveAt(array.End()), "");
    EXPECT_DEATH((void)array[2], "");
    EXPECT_DEATH((void)array[-1], "");
    EXPECT_DEATH(RArray<int>(0), "");
}
#endif

} // namespace
