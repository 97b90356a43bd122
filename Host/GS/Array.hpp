// GS::Array: the host's growable array.
#pragma once
#include "Exception.hpp"
#include "Types.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace GS {

// The largest UInt32, 4294967295, which FindFirst returns when no item matches. Test for it before
// using the result as an index.
constexpr UIndex MaxUIndex = static_cast<UIndex>(-1);

// Wraps std::vector with 32-bit indexes and checks each index passed in, throwing
// OutOfRangeException instead of reading past the end.
template <typename T>
class Array {
public:
    Array() = default;
    Array(std::initializer_list<T> items) : items(items) {}

    UIndex GetSize() const { return static_cast<UIndex>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    void Clear() { items.clear(); }
    void Push(const T& item) { items.push_back(item); }
    void Push(T&& item) { items.push_back(std::move(item)); }
    // A position equal to the size is accepted and appends: with 3 items, Insert takes 0 to 3
    // while Delete takes 0 to 2.
    void Insert(UIndex at, const T& item) { CheckInsert(at); items.insert(items.begin() + at, item); }
    void Delete(UIndex at) { Check(at); items.erase(items.begin() + at); }
    // Growing appends value-initialized items, such as 0 for integers; shrinking drops items from
    // the end.
    void SetSize(UIndex size) { items.resize(size); }
    void Reserve(UIndex size) { items.reserve(size); }

    // The reference lasts only until the array next reallocates, for example in a Push beyond its
    // capacity.
    T& operator[](UIndex at) { Check(at); return items[at]; }
    const T& operator[](UIndex at) const { Check(at); return items[at]; }
    T& GetFirst() { Check(0); return items.front(); }
    T& GetLast() { Check(0); return items.back(); }
    const T& GetLast() const { Check(0); return items.back(); }

    UIndex FindFirst(const T& item) const
    {
        auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? MaxUIndex : static_cast<UIndex>(it - items.begin());
    }
    bool Contains(const T& item) const { return FindFirst(item) != MaxUIndex; }

    bool operator==(const Array& other) const { return items == other.items; }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    // UIndex is unsigned, so a negative index arrives as a huge one and fails this single test.
    void Check(UIndex at) const
    {
        if (at >= items.size()) throw OutOfRangeException("GS::Array index out of range");
    }
    void CheckInsert(UIndex at) const
    {
        if (at > items.size()) throw OutOfRangeException("GS::Array insert position out of range");
    }

    std::vector<T> items;
};

}  // namespace GS
