// How a host function crosses the function table. A few kit types differ by host
// version (the attribute index is a number up to host 26 and a value class from 27
// on); every table entry takes them as their one ABI type instead, so the kit of
// any version and the simulated host call each entry through a pointer of the
// entry's own type. A kit type that differs by version specialises AbiParam next
// to its definition, for each form a host function takes it in (by value, by
// pointer, inside a template such as GS::Array<T>*); every other type crosses as
// it is. The simulated host, built without HOST_VERSION, sees the ABI types
// themselves, so its entries need no conversion. A form left without its
// specialisation still compiles, and only a clang build with
// -fsanitize=function (the clang pass of scripts/test) reports the mismatch.
#pragma once
#include <utility>

template <typename T>
struct AbiParam {
    using Type = T;
    static T&& Pass(T&& value) { return std::forward<T>(value); }
};

// The table entry's pointer type for a kit signature.
template <typename Signature>
struct AbiFunction;

template <typename R, typename... P>
struct AbiFunction<R(P...)> {
    using Pointer = R (*)(typename AbiParam<P>::Type...);
};

// Calls a table entry with the kit's own arguments, each passed as its ABI type.
template <typename Signature>
struct AbiCall;

template <typename R, typename... P>
struct AbiCall<R(P...)> {
    typename AbiFunction<R(P...)>::Pointer entry;
    R operator()(P... args) const { return entry(AbiParam<P>::Pass(std::forward<P>(args))...); }
};
