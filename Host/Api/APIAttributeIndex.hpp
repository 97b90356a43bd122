// The attribute index type: a plain 32-bit number up to host 26, a small value
// class from host 27 on. Both have the same layout, so records match across builds.
// Code built for every version converts with ACAPI_MakeAttributeIndex / ACAPI_AttributeIndexValue.
#pragma once
#include "GS/Types.hpp"
#include "HostAbi.hpp"

#if defined(HOST_VERSION) && HOST_VERSION >= 27
class API_AttributeIndex {
public:
    constexpr API_AttributeIndex() = default;
    constexpr explicit API_AttributeIndex(Int32 v) : value(v) {}
    constexpr Int32 ToInt32_Deprecated() const { return value; }
    constexpr bool operator==(const API_AttributeIndex& o) const { return value == o.value; }
    constexpr bool operator!=(const API_AttributeIndex& o) const { return value != o.value; }
    constexpr bool operator<(const API_AttributeIndex& o) const { return value < o.value; }

private:
    Int32 value = 0;
};
constexpr API_AttributeIndex ACAPI_MakeAttributeIndex(Int32 v) { return API_AttributeIndex(v); }
constexpr Int32 ACAPI_AttributeIndexValue(API_AttributeIndex i) { return i.ToInt32_Deprecated(); }
#else
using API_AttributeIndex = Int32;
constexpr API_AttributeIndex ACAPI_MakeAttributeIndex(Int32 v) { return v; }
constexpr Int32 ACAPI_AttributeIndexValue(API_AttributeIndex i) { return i; }
#endif

static_assert(sizeof(API_AttributeIndex) == sizeof(Int32), "attribute indices keep one layout in every build");

#if defined(HOST_VERSION) && HOST_VERSION >= 27
#include <functional>
#include <type_traits>
template <>
struct std::hash<API_AttributeIndex> {
    size_t operator()(const API_AttributeIndex& i) const noexcept { return std::hash<Int32>()(i.ToInt32_Deprecated()); }
};

// The function table takes the index as the plain number of every other build. The
// class is standard-layout with the number as its only member, so a pointer to the
// one is a pointer to the other.
template <>
struct AbiParam<API_AttributeIndex> {
    using Type = Int32;
    static Int32 Pass(API_AttributeIndex i) { return i.ToInt32_Deprecated(); }
};
template <>
struct AbiParam<const API_AttributeIndex&> {
    using Type = const Int32&;
    static const Int32& Pass(const API_AttributeIndex& i) { return *reinterpret_cast<const Int32*>(&i); }
};
template <>
struct AbiParam<API_AttributeIndex*> {
    using Type = Int32*;
    static Int32* Pass(API_AttributeIndex* i) { return reinterpret_cast<Int32*>(i); }
};
template <>
struct AbiParam<const API_AttributeIndex*> {
    using Type = const Int32*;
    static const Int32* Pass(const API_AttributeIndex* i) { return reinterpret_cast<const Int32*>(i); }
};
static_assert(std::is_standard_layout<API_AttributeIndex>::value, "the index converts to its number in place");
#endif
