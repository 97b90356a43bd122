/*
 * Allocates, resizes and frees blocks reached through a handle, which is the address of the data
 * pointer inside a small control block. The other functions cast the handle back to that block, so
 * they accept only handles made here. The last error and the failure injection counters belong to
 * each thread, while the live count is shared by all threads.
 */
#include "MemoryHandle.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// The handle points at the first member, so *handle is the data pointer.
struct HandleBlock {
    // Must stay the first member, because BlockOf treats this field's address as the block's.
    char* data;
    GSSize size;
};

std::atomic<Int64> liveHandles{0};
thread_local GSErrCode lastError = NoError;
constexpr GSErrCode kMemFull = static_cast<GSErrCode>(0x81060002);

HandleBlock* BlockOf(GSHandle handle) { return reinterpret_cast<HandleBlock*>(handle); }

thread_local Int32 failCountdown = 0;
thread_local Int64 allocationCount = 0;

// True when an injected failure is due for this allocation or resize.
bool FailureDue()
{
    ++allocationCount;
    if (failCountdown <= 0) return false;
    // Set to 2, the first call counts down to 1 and passes, the second reaches 0 and fails, and
    // later calls pass again.
    return --failCountdown == 0;
}

}  // namespace

GSHandle BMAllocateHandle(GSSize size, Int32 flags, Int32)
{
    lastError = NoError;
    if (size < 0 || FailureDue()) { lastError = kMemFull; return nullptr; }
    auto* block = new HandleBlock{nullptr, size};
    // A zero-size handle still has a valid (empty) block behind it.
    block->data = static_cast<char*>((flags & ALLOCATE_CLEAR) ? std::calloc(size > 0 ? size : 1, 1)
                                                               : std::malloc(size > 0 ? size : 1));
    if (block->data == nullptr) { delete block; lastError = kMemFull; return nullptr; }
    ++liveHandles;
    return &block->data;
}

GSHandle BMReallocHandle(GSHandle handle, GSSize size, Int32 flags, Int32 reserved)
{
    if (handle == nullptr) return BMAllocateHandle(size, flags, reserved);
    lastError = NoError;
    HandleBlock* block = BlockOf(handle);
    if (size < 0 || FailureDue()) { lastError = kMemFull; return nullptr; }
    // When realloc fails the old data stays valid, so the caller still owns the unchanged handle
    // after a null return.
    char* grown = static_cast<char*>(std::realloc(block->data, size > 0 ? size : 1));
    if (grown == nullptr) { lastError = kMemFull; return nullptr; }
    // Clears only the added bytes, 8 to 11 when growing from 8 to 12, so it needs the old size and
    // must run before that is updated.
    if ((flags & ALLOCATE_CLEAR) && size > block->size) std::memset(grown + block->size, 0, size - block->size);
    block->data = grown;
    block->size = size;
    // The handle stays the same though the data may have moved; a data pointer saved earlier must
    // be read again from it.
    return handle;
}

GSSize BMGetHandleSize(GSHandle handle) { return handle == nullptr ? 0 : BlockOf(handle)->size; }

void BMKillHandle(GSHandle* handle)
{
    // The caller's variable is set to null at the end, so a second call through it does nothing.
    if (handle == nullptr || *handle == nullptr) return;
    HandleBlock* block = BlockOf(*handle);
    std::free(block->data);
    delete block;
    *handle = nullptr;
    --liveHandles;
}

GSErrCode BMError() { return lastError; }

void BMFailAllocation(Int32 nth) { failCountdown = nth > 0 ? nth : 0; }

Int64 BMGetAllocationCount() { return allocationCount; }

Int64 BMGetLiveHandleCount() { return liveHandles.load(); }
