// The handlers that Initialize installs with the host.
#pragma once
#include "Api/ACAPI.hpp"

GSErrCode MenuCommandHandler(const API_MenuParams* menuParams);
GSErrCode ElementEventHandlerProc(const API_NotifyElementType* elemType);
GSErrCode ProjectEventHandlerProc(GSFlags notifID, Int32 param);
