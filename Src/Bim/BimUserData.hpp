// The add-on's element user data: version 1, platform sign 0x5757 and a 16-byte
// block holding the element's bimId exactly as the GUID lies in memory.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Guid.hpp"

bool HasBimUserData(const API_Elem_Head& head);
GSErrCode GetBimUserData(const API_Elem_Head& head, GS::Guid& bimId);
GSErrCode SetBimUserData(const API_Elem_Head& head, const GS::Guid& bimId);
GSErrCode DeleteBimUserData(const API_Elem_Head& head);
