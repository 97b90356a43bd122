// The parameter-script runs the add-on asks for after it wrote an element's
// parameters: one entry per call, with the element and the flags given.
#pragma once
#include "Host.hpp"

#include "Api/APIGuid.hpp"

#include <vector>

namespace Sim {

struct ParamScriptRun {
    API_Guid element;
    UInt32 flags;
};

class ParamScriptRuns : public Component {
public:
    std::vector<ParamScriptRun> runs;
};

ParamScriptRuns& GetParamScriptRuns();

}  // namespace Sim
