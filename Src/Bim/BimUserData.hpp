// The add-on's element user data: version 1, platform sign 0x5757 and a 16-byte
// block holding the element's bimId exactly as the GUID lies in memory.
#pragma once
#include "Api/ACAPI.hpp"
#include "GS/Guid.hpp"

bool HasBimUserData(const API_Elem_Head& head);
// One read of the element's record: present when it holds a non-empty block; the
// bimId when that block is ours (else null). 0, or the host's error (logged) other
// than "no user data".
GSErrCode ReadBimUserData(const API_Elem_Head& head, GS::Guid& bimId, bool& present);
GSErrCode GetBimUserData(const API_Elem_Head& head, GS::Guid& bimId);
GSErrCode SetBimUserData(const API_Elem_Head& head, const GS::Guid& bimId);
GSErrCode DeleteBimUserData(const API_Elem_Head& head);
