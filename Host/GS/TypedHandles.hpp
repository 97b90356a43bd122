// Memory handles that hold arrays of one record type, as memos and attribute
// definitions keep them.
#pragma once
#include "MemoryHandle.hpp"

#include <cstring>
#include <vector>

namespace GS {

// How many whole items the handle holds (0 for none).
template <typename T>
GSSize HandleItemCount(T** handle)
{
    return handle == nullptr ? 0 : BMGetHandleSize(reinterpret_cast<GSHandle>(handle)) / static_cast<GSSize>(sizeof(T));
}

// Whether the handle holds at least n items (no handle is enough for none).
template <typename T>
bool HandleHolds(T** handle, size_t n)
{
    return n == 0 || static_cast<size_t>(HandleItemCount(handle)) >= n;
}

// A new handle holding a copy of the items; null when memory is short.
template <typename T>
T** HandleFromItems(const std::vector<T>& items)
{
    GSHandle h = BMAllocateHandle(static_cast<GSSize>(items.size() * sizeof(T)), ALLOCATE_CLEAR, 0);
    if (h != nullptr && !items.empty()) std::memcpy(*h, items.data(), items.size() * sizeof(T));
    return reinterpret_cast<T**>(h);
}

// Copies the first n items out; false when the handle holds fewer.
template <typename T>
bool CopyHandleItems(T** handle, Int32 n, std::vector<T>& out)
{
    out.clear();
    if (n < 0 || !HandleHolds(handle, static_cast<size_t>(n))) return false;
    if (n > 0) out.assign(*handle, *handle + n);
    return true;
}

template <typename T>
void KillTypedHandle(T**& handle)
{
    GSHandle h = reinterpret_cast<GSHandle>(handle);
    BMKillHandle(&h);
    handle = nullptr;
}

}  // namespace GS
