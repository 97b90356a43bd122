#include "Api/APIErrors.hpp"
#include "Log.hpp"

const char* GetErrorName(GSErrCode code)
{
    switch (static_cast<UInt32>(code)) {
#define API_ERROR(name, value) \
    case static_cast<UInt32>(value): return #name;
#include "Api/APIErrors.def"
#undef API_ERROR
        default: return "???";
    }
}
