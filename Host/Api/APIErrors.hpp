// APIERR_* codes of the host API.
#pragma once
#include "GS/Types.hpp"

#define API_ERROR(name, value) constexpr GSErrCode name = static_cast<GSErrCode>(static_cast<UInt32>(value));
#include "APIErrors.def"
#undef API_ERROR
