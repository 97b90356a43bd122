// The four entry points every add-on defines; the kit hands them to the host.
#pragma once
#include "ACAPI.hpp"

API_AddonType CheckEnvironment(API_EnvirParams* envir);
GSErrCode RegisterInterface();
GSErrCode Initialize();
GSErrCode FreeData();
