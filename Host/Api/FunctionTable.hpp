// The table of host functions, and what a deliverable exports to its host.
#pragma once
#include "ACAPI.hpp"
#include "HostAbi.hpp"

// Every entry has the same type in every build (see HostAbi.hpp).
struct API_HostFunctionTable {
    Int32 hostVersion;
#define HOST_FN(name, params, args) AbiFunction<GSErrCode params>::Pointer name;
#include "HostFunctions.def"
#undef HOST_FN
};

struct API_AddonExports {
    Int32 builtForHostVersion;
    Int32 interfaceVersion;
    const char* resourceText;   // the add-on's resources in their text form
    API_AddonType (*checkEnvironment)(API_EnvirParams* envir);
    GSErrCode (*registerInterface)();
    GSErrCode (*initialize)();
    GSErrCode (*freeData)();
};

extern "C" {
using GetExportedFuncAddrsProc = void(API_AddonExports* exports);
using SetImportedFuncAddrsProc = GSErrCode(const API_HostFunctionTable* table, GSResModule ownModule);
}
