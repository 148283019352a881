/*
 * Exercises a circular, sentinel-based list template through its iterators, copies, index helpers
 * and element destruction. Fill turns a vector of ints into list elements and Values walks the
 * list from Start() to End() to turn it back, so that expectations can be written as plain
 * sequences. Tests on CountedValue also read its static destroyed log and live count, which are
 * shared by every list in a test; they clear the log right before the step they measure.
 */
#include "framework_templates/RList.h"

#include "tests/framework_templates/CountedValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

// Reads the value member through the iterator, so the walk itself makes no CountedValue and leaves
// the counters alone.
std::vector<int> Values(const RList<CountedValue>& list)
{
    std::vector<int> values;
    for (auto it = list.Start(); it != list.End(); ++it)
        values.push_back(it->value);
    return values;
}

// Ints have no value member to go through, hence the separate overload that dereferences the
// iterator itself.
std::vector<int> Values(const RList<int>& list)
{
    std::vector<int> values;
    for (auto it = list.Start(); it != list.End(); ++it)
        values.push_back(*it);
    return values;
}

// Appends to whatever the list already holds. T(v) makes a temporary per element, so tests that
// read CountedValue::destroyed clear it after filling, not before.
template <class T>
void Fill(RList<T>& list, const std::vector<int>& values)
{
    for (int v : values)
        list.Append(T(v));
}

class RListTest : public CountedTest
{
};

// With no elements the sentinel is its own neighbour in both directions, so one step forward or
// back from End() lands on End() again.
TEST_F(RListTest, NewListIsClosedOnItsSentinel)
{
    RList<int> list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Start() == list.End());
    RList<int>::RListIterator forward = list.End();
    forward += 1;
    RList<int>::RListIterator back = list.End();
    back += -1;
    EXPECT_TRUE(forward == list.End());
    EXPECT_TRUE(back == list.End());
}

TEST_F(RListTest, AppendAndInsertAtKeepOrder)
{
    RList<int> list;
    Fill(list, {1, 2, 3});
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    // InsertAt puts the new element in front of the one the iterator names, so inserting at
    // Start() gives a new first element.
    list.InsertAt(list.Start(), 9);
    EXPECT_EQ(Values(list), (std::vector<int>{9, 1, 2, 3}));
    // Two steps from the 9 in {9, 1, 2, 3} reach the 2, so the 8 goes between 1 and 2.
    RList<int>::RListIterator third = list.Start();
    third += 2;
    list.InsertAt(third, 8);
    EXPECT_EQ(Values(list), (std::vector<int>{9, 1, 8, 2, 3}));
    EXPECT_EQ(list.Count(), 5);
}

TEST_F(RListTest, IteratorsSurviveInsertsAndRemovalsElsewhere)
{
    RList<CountedValue> list;
    Fill(list, {1, 2, 3});
    RList<CountedValue>::RListIterator a = list.Start();
    RList<CountedValue>::RListIterator b = a;
    b += 1;
    RList<CountedValue>::RListIterator c = b;
    c += 1;

    // The list goes {1, 3}, {0, 1, 3}, {0, 1, 5, 3}, {0, 1, 5, 3, 7}, {0, 6, 1, 5, 3, 7}.
    // Iterators a and c stay on their own nodes throughout; b names the removed node and must not
    // be used after this call.
    list.RemoveAt(b);
    list.InsertAt(list.Start(), CountedValue(0));
    list.InsertAt(c, CountedValue(5));
    list.Append(CountedValue(7));
    list.InsertAt(a, CountedValue(6));

    EXPECT_EQ(a->value, 1);
    EXPECT_EQ(c->value, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 6, 1, 5, 3, 7}));
    RList<CountedValue>::RListIterator afterA = a;
    ++afterA;
    EXPECT_EQ(afterA->value, 5);
    EXPECT_EQ(list.Count(), 6);
}

// Three values and the sentinel make a ring of four positions, so steps count modulo 4: 9 steps
// equal 1 and reach the 2, while -5 equals -1 and reaches End().
TEST_F(RListTest, PlusEqualsWalksThroughTheSentinelBothWays)
{
    struct WalkCase
    {
        int steps;
        std::optional<int> reached; // nothing: End()
    };
    const WalkCase fromFirst[] = {
        {0, 1},
        {1, 2},
        {2, 3},
        {3, std::nullopt},
        {4, 1},
        {7, std::nullopt},
        {9, 2},
        {-1, std::nullopt},
        {-2, 3},
        {-4, 1},
        {-5, std::nullopt},
    };
    RList<int> list;
    Fill(list, {1, 2, 3});
    for (const WalkCase& c : fromFirst)
    {
        SCOPED_TRACE(testing::Message() << "+= " << c.steps);
        RList<int>::RListIterator it = list.Start();
        it += c.steps;
        if (c.reached)
            EXPECT_EQ(*it, *c.reached);
        else
            EXPECT_TRUE(it == list.End());
    }

    // Seen from End(), the first element is one step forward and the last one step back.
    RList<int>::RListIterator fromEnd = list.End();
    fromEnd += 1;
    EXPECT_EQ(*fromEnd, 1);
    fromEnd = list.End();
    fromEnd += -1;
    EXPECT_EQ(*fromEnd, 3);
}

TEST_F(RListTest, PostIncrementAnswersTheNodeBeforeTheStep)
{
    RList<int> list;
    Fill(list, {1, 2});
    RList<int>::RListIterator it = list.Start();
    // The old position is dereferenced although the iterator has already moved on to the 2.
    EXPECT_EQ(*it++, 1);
    EXPECT_EQ(*it, 2);
    EXPECT_TRUE(++it == list.End());
}

TEST_F(RListTest, RemovalDestroysValues)
{
    RList<CountedValue> list;
    Fill(list, {1, 2, 3});
    RList<CountedValue>::RListIterator middle = list.Start();
    middle += 1;
    // Drops what filling the list has logged, so that the log afterwards holds just the removed 2.
    CountedValue::destroyed.clear();

    list.RemoveAt(middle);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(CountedValue::destroyed, (std::vector<int>{2}));
    EXPECT_EQ(CountedValue::live, 2);
}

// Values go from the back to the front, both on Empty() and in the destructor. The list is filled
// again after Empty(), so it must still be usable then, and the inner scope ends its life before
// the last check.
TEST_F(RListTest, EmptyRemovesFromTheLastAndTheDestructorEmpties)
{
    {
        RList<CountedValue> list;
        Fill(list, {1, 2, 3});
        CountedValue::destroyed.clear();
        list.Empty();
        EXPECT_EQ(CountedValue::destroyed, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(list.Start() == list.End());

        Fill(list, {4, 5});
        CountedValue::destroyed.clear();
    }
    EXPECT_EQ(CountedValue::destroyed, (std::vector<int>{5, 4}));
}

TEST_F(RListTest, CopiesAreIndependentAndSelfAssignmentKeepsValues)
{
    RList<CountedValue> source;
    Fill(source, {1, 2, 3});
    RList<CountedValue> copy(source);
    RList<CountedValue> assigned;
    // Gives the target an old element, which the assignment has to replace rather than append to.
    Fill(assigned, {9});
    assigned = source;
    // Changing the source after both copies were made shows that neither shares nodes with it.
    source.RemoveAt(source.Start());

    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Values(assigned), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy.Count(), 3);

    // Through the alias the list is its own source. An assignment that emptied the target first
    // would lose the values before it could copy them.
    RList<CountedValue>& alias = copy;
    copy = alias;
    copy.Assign(alias);
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2, 3}));
}

// The plain form answers 0 both for the value 1 at index 0 and for the absent 7; the Try form
// gives nullopt for the latter. The 2 occurs at indexes 1 and 3, and the first match counts.
TEST_F(RListTest, FindListIndexTellsNotFoundApartOnlyInTheTryForm)
{
    struct FindCase
    {
        int value;
        int legacy;
        std::optional<int> found;
    };
    const FindCase cases[] = {
        {1, 0, 0},
        {3, 2, 2},
        {2, 1, 1},
        {7, 0, std::nullopt},
    };
    RList<int> list;
    Fill(list, {1, 2, 3, 2});
    for (const FindCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "find " << c.value);
        EXPECT_EQ(FindListIndex(list, &c.value), c.legacy);
        EXPECT_EQ(TryFindListIndex(list, &c.value), c.found);
    }
    const RList<int> empty;
    const int any = 1;
    EXPECT_EQ(TryFindListIndex(empty, &any), std::nullopt);
}

TEST_F(RListTest, GetListItemLeavesTheResultAloneOutsideTheList)
{
    struct ItemCase
    {
        int index;
        bool found;
        int result;
    };
    const ItemCase cases[] = {
        {0, true, 1}, {2, true, 3}, {3, false, -7}, {4, false, -7}, {-1, false, -7},
    };
    RList<int> list;
    Fill(list, {1, 2, 3});
    for (const ItemCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        // Set afresh for each case: a failed lookup must leave the -7 standing. Index 3, equal to
        // the count, is already outside.
        int result = -7;
        EXPECT_EQ(GetListItem(list, c.index, &result), c.found);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(RListTest, IndexedPointerAccessAnswersNullPastTheEnd)
{
    int p0 = 0, p1 = 1, p2 = 2;
    RList<int*> panels;
    for (int* panel : {&p0, &p1, &p2})
        panels.Append(panel);
    for (int index : {1, 3, 4})
    {
        SCOPED_TRACE(testing::Message() << "index " << index);
        // The return value is ignored here: a caller that starts with null still sees null when
        // the index lies outside the list.
        int* current = nullptr;
        GetListItem(panels, index, &current);
        EXPECT_EQ(current, index == 1 ? &p1 : nullptr);
    }
}

// The virtual destructor lets a delete through Item* reach the derived class.
struct Item
{
    virtual ~Item() = default;
};

// Logs its value on destruction. The log is held by reference and so has to outlive the item.
struct TrackedItem : Item
{
    TrackedItem(int v, std::vector<int>& log) : value(v), m_Log(log) {}
    ~TrackedItem() override { m_Log.push_back(value); }
    int value;
    std::vector<int>& m_Log;
};

// Items are deleted from front to back and the null entry adds nothing to the log. The list must
// end up empty too, or it would keep pointers to deleted objects.
TEST_F(RListTest, DeleteAllItemsSkipsNullAndEmpties)
{
    std::vector<int> deleted;
    RList<Item*> list;
    list.Append(new TrackedItem(1, deleted));
    list.Append(nullptr);
    list.Append(new TrackedItem(3, deleted));

    DeleteAllItems(list);
    EXPECT_EQ(deleted, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Start() == list.End());
}

#ifndef NDEBUG
// Compiled only without NDEBUG, as the check exists in debug builds. The threadsafe style runs the
// test binary anew for the dying child instead of continuing from a fork.
TEST_F(RListTest, RemovingTheSentinelIsCheckedInDebugBuilds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RList<int> list;
    Fill(list, {1});
    EXPECT_DEATH(list.RemoveAt(list.End()), "");
}
#endif

} // namespace
