// The host API kit linked into each deliverable: it keeps the host's function
// table, forwards every ACAPI_ call through it, and exports the entry points.
#include "AddonEntryPoints.hpp"
#include "FunctionTable.hpp"
#include "GS/TextHelpers.hpp"

#include <cstdarg>

extern const char* const kAddonResourceText;  // generated from Resources/

namespace {

const API_HostFunctionTable* hostTable = nullptr;
GSResModule ownModule = 0;

}  // namespace

#define HOST_FN(name, params, args)                         \
    GSErrCode name params                                   \
    {                                                       \
        if (hostTable == nullptr) return APIERR_NOTINIT;    \
        if (hostTable->name == nullptr) return APIERR_NOTSUPPORTED; \
        return hostTable->name args;                        \
    }
#include "HostFunctions.def"
#undef HOST_FN

// The kit's signature puts the variable arguments after a bool; the x86-64 calling
// convention passes it in a full register, so va_start after it finds the rest.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
GSErrCode ACAPI_WriteReport(const char* format, bool withAlert, ...)
{
    va_list args;
    va_start(args, withAlert);
    std::string text = GS::VFormatText(format, args);
    va_end(args);
    return ACAPI_Report_Write(text.c_str(), withAlert);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

GSResModule ACAPI_GetOwnResModule() { return ownModule; }

extern "C" __attribute__((visibility("default"))) void GetExportedFuncAddrs(API_AddonExports* exports)
{
    exports->builtForHostVersion = API_HostVersion;
    exports->interfaceVersion = API_InterfaceVersion;
    exports->resourceText = kAddonResourceText;
    exports->checkEnvironment = &CheckEnvironment;
    exports->registerInterface = &RegisterInterface;
    exports->initialize = &Initialize;
    exports->freeData = &FreeData;
}

extern "C" __attribute__((visibility("default"))) GSErrCode SetImportedFuncAddrs(const API_HostFunctionTable* table,
                                                                                 GSResModule module)
{
    if (table != nullptr && table->hostVersion != API_HostVersion) return APIERR_BADPARS;
    hostTable = table;
    ownModule = module;
    return NoError;
}
