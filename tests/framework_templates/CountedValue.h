// Test element types for the containers: CountedValue counts its live copies
// and logs every destruction, so a test sees what a container builds and
// destroys; ThrowingValue fails on a chosen copy.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

struct CountedValue
{
    CountedValue(int v) : value(v) { ++live; }
    CountedValue(const CountedValue& other) : value(other.value) { ++live; }
    CountedValue& operator=(const CountedValue&) = default;
    ~CountedValue()
    {
        --live;
        destroyed.push_back(value);
    }
    friend bool operator==(const CountedValue&, const CountedValue&) = default;

    int value;

    static inline int live = 0;
    static inline std::vector<int> destroyed;
};

struct ThrowingValue
{
    ThrowingValue(int v) : value(v) { ++live; }
    ThrowingValue(const ThrowingValue& other) : value(other.value)
    {
        if (--copiesLeft < 0)
            throw std::runtime_error("copy failed");
        ++live;
    }
    ThrowingValue& operator=(const ThrowingValue&) = default;
    ~ThrowingValue() { --live; }

    int value;

    static inline int live = 0;
    static inline int copiesLeft = 1 << 30;
};

// Every test that uses the counted types ends with nothing left alive.
class CountedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CountedValue::live = 0;
        CountedValue::destroyed.clear();
        ThrowingValue::live = 0;
        ThrowingValue::copiesLeft = 1 << 30;
    }
    void TearDown() override
    {
        EXPECT_EQ(CountedValue::live, 0) << "a container leaked or double-destroyed a value";
        EXPECT_EQ(ThrowingValue::live, 0) << "a container leaked or double-destroyed a value";
    }
};
