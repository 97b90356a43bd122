// A module loaded as an add-on, linked as every deliverable is, that meets the
// class library's exceptions at the boundary to its host. Its project-event
// handler takes the case in `param`:
//   1: calls a host function (the test makes it throw) and answers which type
//      caught it: 1 GS::OutOfRangeException, 2 GS::IllegalArgumentException,
//      3 GS::GSException only, 4 none of them, 0 nothing thrown;
//   2: an out-of-range GS::Array read here, in the module's own inline code;
//   3: a missing GS::HashTable key, likewise.
#include "Api/AddonEntryPoints.hpp"
#include "GS/Array.hpp"
#include "GS/Exception.hpp"
#include "GS/HashTable.hpp"

extern const char* const kAddonResourceText;
const char* const kAddonResourceText = "STR# 32000 \"Add-on Name and Description\"\n\"Probe\"\n\"Exception probe\"\nEND\n";

namespace {

GSErrCode CatchFromHost()
{
    try {
        ACAPI_KeepInMemory(true);
    } catch (const GS::OutOfRangeException&) {
        return 1;
    } catch (const GS::IllegalArgumentException&) {
        return 2;
    } catch (const GS::GSException&) {
        return 3;
    } catch (...) {
        return 4;
    }
    return 0;
}

GSErrCode OnProjectEvent(GSFlags, Int32 param)
{
    switch (param) {
        case 1: return CatchFromHost();
        case 2: return GS::Array<Int32>()[3];
        case 3: return GS::HashTable<Int32, Int32>().Get(7);
        default: return APIERR_BADPARS;
    }
}

}  // namespace

API_AddonType CheckEnvironment(API_EnvirParams* envir)
{
    envir->addOnInfo.name = "Probe";
    envir->addOnInfo.description = "Exception probe";
    return APIAddon_Normal;
}

GSErrCode RegisterInterface() { return NoError; }

GSErrCode Initialize() { return ACAPI_Notify_CatchProjectEvent(APINotify_Quit, &OnProjectEvent); }

GSErrCode FreeData() { return NoError; }
