// The environment and database services, named by four-character selectors.
// Each area registers its services in its own file with a ServiceRegistration;
// a selector of another host version than the running one is not offered.
#pragma once
#include "Host.hpp"

#include <functional>

namespace Sim {

enum class ServiceGroup { Environment, Database };

using ServiceHandler = std::function<GSErrCode(void* par1, void* par2, void* par3)>;

struct ServiceRegistration {
    // The same selector in every version.
    ServiceRegistration(ServiceGroup group, API_Selector selector, ServiceHandler handler);
    // A selector that depends on the host version.
    ServiceRegistration(ServiceGroup group, API_Selector (*selectorFor)(Int32 version), ServiceHandler handler);
};

std::string SelectorText(API_Selector selector);

}  // namespace Sim
