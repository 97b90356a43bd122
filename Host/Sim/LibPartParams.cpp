// A library part's default sizes and parameters, as a new placement starts from them.
#include "HostFunctions.hpp"
#include "LibraryParts.hpp"

namespace Sim {

GSErrCode Impl::ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars)
{
    if (a == nullptr || b == nullptr || addParNum == nullptr || addPars == nullptr) return APIERR_BADPARS;
    const SimLibPart* part = GetLibraryParts().At(libInd);
    if (part == nullptr) return APIERR_BADINDEX;
    *a = part->a;
    *b = part->b;
    *addParNum = static_cast<Int32>(part->defaults.params.size());
    *addPars = ParamsToHandle(part->defaults);
    return NoError;
}

}  // namespace Sim
