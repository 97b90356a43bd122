/*
 * Builds the function table through which the host is called, and keeps the one running host that
 * Current() returns. HostFunctions.def is included three times, each time with another HOST_FN: to
 * define the recording wrappers, to fill the table, and to find an entry by name in Withdraw.
 */
#include "Host.hpp"

#include "AddonSlot.hpp"
#include "HostFunctions.hpp"

#include <stdexcept>

namespace Sim {

namespace {

Host* currentHost = nullptr;

// Each table entry records the call, answers an injected fault, else runs the host's own code.
#define HOST_FN(name, params, args)                                   \
    GSErrCode Table_##name params                                     \
    {                                                                 \
        if (auto fault = Current().GetCalls().Enter(#name)) return *fault; \
        return Impl::name args;                                       \
    }
#include "Api/HostFunctions.def"
#undef HOST_FN

}  // namespace

Host::Host(Int32 v) : version(v), table{}
{
    // Both checks come before currentHost is set, so a constructor that throws leaves a running
    // host in place.
    if (!HostVersions::IsKnown(v)) throw std::invalid_argument("host version must be 24 to 27");
    if (currentHost != nullptr) throw std::logic_error("one simulated host per process");
    table.hostVersion = v;
#define HOST_FN(name, params, args) table.name = &Table_##name;
#include "Api/HostFunctions.def"
#undef HOST_FN
    currentHost = this;
}

Host::~Host()
{
    // Looked up directly, because Get would make a slot for a host that has none.
    auto slot = byType.find(typeid(AddonSlot));
    if (slot != byType.end()) static_cast<AddonSlot*>(slot->second)->Unload();
    while (!components.empty()) {
        std::unique_ptr<Component> last = std::move(components.back());
        components.pop_back();
        // The component leaves the type map before its destructor runs, so Get cannot return a
        // half-destroyed object. currentHost stays set until the end for destructors that call
        // Current().
        for (auto it = byType.begin(); it != byType.end(); ++it)
            if (it->second == last.get()) { byType.erase(it); break; }
        last.reset();
    }
    currentHost = nullptr;
}

bool Host::Withdraw(const std::string& functionName)
{
#define HOST_FN(name, params, args)   \
    if (functionName == #name) {      \
        table.name = nullptr;         \
        return true;                  \
    }
#include "Api/HostFunctions.def"
#undef HOST_FN
    return false;
}

Host& Current()
{
    if (currentHost == nullptr) throw std::logic_error("no simulated host is running");
    return *currentHost;
}

bool HasCurrent() { return currentHost != nullptr; }

}  // namespace Sim
