/*
 * Routes the two selector-based host calls to handlers that are registered elsewhere. Each
 * ServiceRegistration constructor adds an entry to one shared registry, and Dispatch walks it in
 * the order of registration and runs the first entry whose group and selector match. A call goes
 * through the host's Enter before its handler runs, and a call that nothing matches is entered
 * too.
 */
#include "Services.hpp"

#include "HostFunctions.hpp"

#include <vector>

namespace Sim {

namespace {

struct Service {
    ServiceGroup group;
    API_Selector fixed;
    API_Selector (*selectorFor)(Int32);
    ServiceHandler handler;
};

std::vector<Service>& Registry()
{
    // Built on first use, so registrations made by static objects find it ready whatever order the
    // files are initialised in.
    static std::vector<Service> services;
    return services;
}

GSErrCode Dispatch(ServiceGroup group, const char* function, API_Selector selector, void* p1, void* p2, void* p3)
{
    Host& host = Current();
    for (const Service& s : Registry()) {
        if (s.group != group) continue;
        // Worked out anew at each call, because the current host and its version can differ from
        // one call to the next.
        API_Selector offered = s.selectorFor != nullptr ? s.selectorFor(host.Version()) : s.fixed;
        if (offered != selector) continue;
        // When Enter gives a fault, that becomes the result and the handler does not run.
        if (auto fault = host.GetCalls().Enter(std::string(function) + "/" + SelectorText(selector))) return *fault;
        return s.handler(p1, p2, p3);
    }
    host.GetCalls().Enter(std::string(function) + "/" + SelectorText(selector));
    return APIERR_NOTSUPPORTED;
}

}  // namespace

ServiceRegistration::ServiceRegistration(ServiceGroup group, API_Selector selector, ServiceHandler handler)
{
    Registry().push_back(Service{group, selector, nullptr, std::move(handler)});
}

ServiceRegistration::ServiceRegistration(ServiceGroup group, API_Selector (*selectorFor)(Int32), ServiceHandler handler)
{
    Registry().push_back(Service{group, 0, selectorFor, std::move(handler)});
}

std::string SelectorText(API_Selector selector)
{
    std::string s(4, ' ');
    // Takes the highest byte first, so 0x41424344 becomes "ABCD".
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((selector >> (8 * (3 - i))) & 0xFF);
    return s;
}

GSErrCode Impl::ACAPI_Environment(API_Selector selector, void* par1, void* par2, void* par3)
{
    return Dispatch(ServiceGroup::Environment, "ACAPI_Environment", selector, par1, par2, par3);
}

GSErrCode Impl::ACAPI_Database(API_Selector selector, void* par1, void* par2, void* par3)
{
    return Dispatch(ServiceGroup::Database, "ACAPI_Database", selector, par1, par2, par3);
}

}  // namespace Sim
