// For a scope whose allocations are left behind on purpose (a host release made to
// fail keeps its handles for good): the leak checker of a sanitizer build ignores them.
#pragma once

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

class LeaksIgnored {
public:
    explicit LeaksIgnored(bool ignore = true) : active(ignore && __lsan_disable != nullptr)
    {
        if (active) __lsan_disable();
    }
    ~LeaksIgnored()
    {
        if (active) __lsan_enable();
    }
    LeaksIgnored(const LeaksIgnored&) = delete;
    LeaksIgnored& operator=(const LeaksIgnored&) = delete;

private:
    bool active;
};
