// The simulated host's implementation of every host function of the table.
#pragma once
#include "Api/ACAPI.hpp"

namespace Sim::Impl {
#define HOST_FN(name, params, args) GSErrCode name params;
#include "Api/HostFunctions.def"
#undef HOST_FN
}  // namespace Sim::Impl
