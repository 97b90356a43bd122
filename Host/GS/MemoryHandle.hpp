// BM memory handles: relocatable blocks reached through a handle. The allocator
// counts live handles so tests can prove every handle was released.
#pragma once
#include "Types.hpp"

enum : Int32 { ALLOCATE_CLEAR = 1 };

TOLVANE_PLATFORM_API GSHandle BMAllocateHandle(GSSize size, Int32 flags, Int32 reserved);
TOLVANE_PLATFORM_API GSHandle BMReallocHandle(GSHandle handle, GSSize size, Int32 flags, Int32 reserved);
TOLVANE_PLATFORM_API GSSize BMGetHandleSize(GSHandle handle);
TOLVANE_PLATFORM_API void BMKillHandle(GSHandle* handle);
TOLVANE_PLATFORM_API GSErrCode BMError();
TOLVANE_PLATFORM_API Int64 BMGetLiveHandleCount();
// For tests: the nth allocation or resize from now (1: the next) fails as when
// memory is short; 0 turns it off.
TOLVANE_PLATFORM_API void BMFailAllocation(Int32 nth);
// For tests: the allocations and resizes this thread has asked for, the ones BMFailAllocation counts.
TOLVANE_PLATFORM_API Int64 BMGetAllocationCount();

namespace GS {

// Owns one BM handle for a scope.
class TOLVANE_PLATFORM_API HandleGuard {
public:
    explicit HandleGuard(GSHandle h = nullptr) : handle(h) {}
    ~HandleGuard() { BMKillHandle(&handle); }
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    GSHandle Get() const { return handle; }
    GSHandle* Address() { return &handle; }
    GSHandle Release() { GSHandle h = handle; handle = nullptr; return h; }

private:
    GSHandle handle;
};

}  // namespace GS
