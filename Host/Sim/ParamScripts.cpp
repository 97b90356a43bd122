/*
 * Answers the host's run-parameter-script service by recording the request in ParamScriptRuns; no
 * script is run here.
 */
#include "ParamScripts.hpp"

#include "Elements.hpp"
#include "Services.hpp"

#include "Api/Selectors.hpp"

namespace Sim {

ParamScriptRuns& GetParamScriptRuns() { return Current().Get<ParamScriptRuns>(); }

namespace {

// Takes the element in p1 and the flags in p2. A refused call, for a null pointer or an unknown
// element, leaves no entry.
ServiceRegistration runParamScript(ServiceGroup::Environment, APIAny_RunParamScriptID, [](void* p1, void* p2, void*) {
    if (p1 == nullptr || p2 == nullptr) return APIERR_BADPARS;
    const auto& element = *static_cast<const API_Element*>(p1);
    if (GetElements().Find(element.header.guid) == nullptr) return APIERR_BADID;
    GetParamScriptRuns().runs.push_back(ParamScriptRun{element.header.guid, *static_cast<const UInt32*>(p2)});
    return NoError;
});

}  // namespace

}  // namespace Sim
